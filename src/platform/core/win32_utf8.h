// UTF-8 text, as the game and the platform core keep it, to the UTF-16 that the Windows API
// takes.
#pragma once

#include <string>

namespace platform::win32 {

// Invalid sequences become U+FFFD.
std::wstring widen(const std::string& utf8);
// False, leaving `wide` empty, when the text is not valid UTF-8 (for file names, which must
// not be guessed at).
bool widenExactly(const std::string& utf8, std::wstring& wide);

} // namespace platform::win32
