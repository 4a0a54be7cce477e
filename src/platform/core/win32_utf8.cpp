// UTF-8 to and from UTF-16 through the Windows API's own converters.
#include "win32_utf8.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace platform::win32 {
namespace {

bool convert(const std::string& utf8, std::wstring& wide, DWORD flags) {
    wide.clear();
    if (utf8.empty()) return true;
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

bool widenExactly(const std::string& utf8, std::wstring& wide) {
    return convert(utf8, wide, MB_ERR_INVALID_CHARS);
}

std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string text(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

} // namespace platform::win32
