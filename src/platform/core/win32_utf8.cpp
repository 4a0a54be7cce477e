// UTF-8 to UTF-16 through the Windows API's own converter.
#include "win32_utf8.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform::win32 {
namespace {

bool convert(const std::string& utf8, std::wstring& wide, DWORD flags) {
    wide.clear();
    if (utf8.empty()) return true;
    // The first call, with no buffer, only measures; the second fills exactly that many units. The
    // explicit length keeps a terminator out of the count: the two bytes C3 A9 give n = 1.
    const int n = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), int(utf8.size()), nullptr, 0);
    if (n <= 0) return false;
    wide.resize(std::size_t(n));
    MultiByteToWideChar(CP_UTF8, flags, utf8.data(), int(utf8.size()), wide.data(), n);
    return true;
}

} // namespace

std::wstring widen(const std::string& utf8) {
    std::wstring wide;
    convert(utf8, wide, 0);
    return wide;
}

// The flag makes the measuring call fail on malformed input, after `wide` was cleared.
bool widenExactly(const std::string& utf8, std::wstring& wide) {
    return convert(utf8, wide, MB_ERR_INVALID_CHARS);
}

} // namespace platform::win32
