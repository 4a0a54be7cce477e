// Reading the game's files without trusting them: the kind and size are checked on the open
// handle before a byte is read, and no read goes past the size limit.
#include "input_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "win32_utf8.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {
namespace {

// The size is given in bytes but the limit in whole MiB: 16777216 prints as 16.
std::string tooLarge(std::uint64_t size, std::uint64_t limit) {
    return "file too large (" + std::to_string(size) + " bytes; the limit is " +
           std::to_string(limit / (1024 * 1024)) + " MiB)";
}

#ifndef _WIN32
std::string notRegular(mode_t mode) {
    if (S_ISDIR(mode)) return "is a directory";
    if (S_ISFIFO(mode)) return "not a regular file (a named pipe)";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
    if (S_ISSOCK(mode)) return "not a regular file (a socket)";
    return "not a regular file";
}
#endif

} // namespace

// Keeps the first reason, the one nearest the cause, and returns false so that callers can return
// its result directly. Since ok() tests for an empty error_, the reason must not be empty; once
// set, it makes every later read refuse.
bool InputFile::fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
}

#ifdef _WIN32

// Failures do not throw: the constructor returns early with error_ set, and the caller has to ask
// ok().
InputFile::InputFile(const std::string& fileName, std::uint64_t maxBytes) : maxBytes_(maxBytes) {
    std::wstring wide;
    if (fileName.empty() || !win32::widenExactly(fileName, wide)) {
        fail(fileName.empty() ? "file not found" : "file not found (the name is not valid UTF-8)");
        return;
    }
    // Asked before the open because CreateFileW, with the flags used here, refuses a folder with a
    // plain access error, which would hide the real reason.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        fail(code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                 ? std::string("file not found")
                 : "cannot open the file (error " + std::to_string(code) + ")");
        return;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        fail("is a directory");
        return;
    }
    // Full sharing lets other programs write to, rename or delete the file while it is open here,
    // so its length may still change after the size is taken.
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fail("cannot open the file (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    // Stored before the remaining checks, so that the destructor closes the handle whichever of
    // them fails.
    handle_ = h;
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        fail(type == FILE_TYPE_PIPE ? "not a regular file (a named pipe)" : "not a regular file (a device)");
        return;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart < 0) {
        fail("cannot read the file (error " + std::to_string(GetLastError()) + ")");
        return;
    }
    size_ = std::uint64_t(size.QuadPart);
    // A file of exactly maxBytes_ is accepted.
    if (size_ > maxBytes_) fail(tooLarge(size_, maxBytes_));
}

InputFile::~InputFile() {
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

// On failure `into` may already hold part of the data, and position_ counts the bytes that did
// arrive.
bool InputFile::read(void* into, std::size_t count) {
    if (!ok()) return false;
    auto* out = static_cast<std::uint8_t*>(into);
    while (count > 0) {
        DWORD got = 0;
        // ReadFile takes a 32-bit count, so a larger size_t is split into steps of at most 1 MiB;
        // 2.5 MiB takes at least three.
        const DWORD ask = DWORD(std::min<std::size_t>(count, 1u << 20));
        if (!ReadFile(static_cast<HANDLE>(handle_), out, ask, &got, nullptr))
            return fail("cannot read the file (error " + std::to_string(GetLastError()) + ")");
        // A successful ReadFile that delivers nothing means the end of the file; without this
        // check the loop would never finish.
        if (got == 0) return fail("the file ends early");
        out += got;
        count -= got;
        position_ += got;
    }
    return true;
}

#else

InputFile::InputFile(const std::string& fileName, std::uint64_t maxBytes) : maxBytes_(maxBytes) {
    struct stat st {};
    // The kind is checked before the open, which would block on a named pipe or could act on
    // a device, and again on the open handle, in case the name was swapped in between.
    if (fileName.empty() || ::stat(fileName.c_str(), &st) != 0) {
        // For an empty name stat was not called and errno is stale, so the code is set by hand.
        // ENOTDIR, where a file stands in the place of a folder in the path, also counts as not
        // found.
        const int code = fileName.empty() ? ENOENT : errno;
        fail(code == ENOENT || code == ENOTDIR ? std::string("file not found")
                                               : std::string("cannot open the file: ") + std::strerror(code));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        fail(notRegular(st.st_mode));
        return;
    }
    if (std::uint64_t(st.st_size) > maxBytes_) {
        fail(tooLarge(std::uint64_t(st.st_size), maxBytes_));
        return;
    }
    // O_NONBLOCK keeps the open from waiting if a pipe has taken the name since stat, O_NOCTTY
    // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started later.
    fd_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        fail(std::string("cannot open the file: ") + std::strerror(errno));
        return;
    }
    // Overwrites st, so the kind and size used from here on belong to the file actually opened,
    // not to the one stat saw.
    if (::fstat(fd_, &st) != 0) {
        fail(std::string("cannot read the file: ") + std::strerror(errno));
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        fail(notRegular(st.st_mode));
        return;
    }
    size_ = std::uint64_t(st.st_size);
    if (size_ > maxBytes_) fail(tooLarge(size_, maxBytes_));
}

InputFile::~InputFile() {
    // Zero is a valid descriptor, so only a negative value means nothing was opened.
    if (fd_ >= 0) ::close(fd_);
}

bool InputFile::read(void* into, std::size_t count) {
    if (!ok()) return false;
    auto* out = static_cast<std::uint8_t*>(into);
    while (count > 0) {
        // read may deliver fewer bytes than asked, so the loop goes on from where it stopped until
        // count is used up.
        const ssize_t got = ::read(fd_, out, count);
        // A signal arrived before any data did; nothing was consumed, so the same request is
        // repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::string("cannot read the file: ") + std::strerror(errno));
        if (got == 0) return fail("the file ends early");
        out += got;
        count -= std::size_t(got);
        position_ += std::uint64_t(got);
    }
    return true;
}

#endif

// Whatever `out` held before stays in front, and on failure it is cut back to that length. The
// remaining size falls to 0 if position_ has reached size_, as the unsigned subtraction would
// otherwise wrap.
bool InputFile::readRest(std::vector<std::uint8_t>& out) {
    if (!ok()) return false;
    // What the open handle said, then one byte more: a file that grew is seen, not read on.
    const std::uint64_t expected = size_ > position_ ? size_ - position_ : 0;
    const std::size_t start = out.size();
    out.resize(start + std::size_t(expected));
    if (expected > 0 && !read(out.data() + start, std::size_t(expected))) {
        out.resize(start);
        return false;
    }
    // The probe bypasses read(), which would record the end of the file as an error; here the end
    // is the wanted result.
    std::uint8_t extra = 0;
#ifdef _WIN32
    DWORD got = 0;
    const bool more = ReadFile(static_cast<HANDLE>(handle_), &extra, 1, &got, nullptr) && got == 1;
#else
    ssize_t got = 0;
    do {
        got = ::read(fd_, &extra, 1);
    } while (got < 0 && errno == EINTR);
    const bool more = got == 1;
#endif
    // With size_ 100 and a file now 101 bytes long, the probe gets the last byte and everything
    // appended is dropped.
    if (more) {
        out.resize(start);
        return fail("the file changed while it was read");
    }
    return true;
}

// Must be the first read on the object, since the head is taken from the current position. Unlike
// readRest it replaces what `out` held. With headBytes 8, a file of 5 bytes hands checkHead 5 and
// an empty one 0, so checkHead must test the length before looking at the data.
bool InputFile::readAll(std::size_t headBytes,
                        const std::function<std::string(const std::uint8_t*, std::size_t)>& checkHead,
                        std::vector<std::uint8_t>& out) {
    out.assign(std::size_t(std::min<std::uint64_t>(size_, headBytes)), 0);
    if (!read(out.data(), out.size())) return false;
    std::string reason = checkHead(out.data(), out.size());
    if (!reason.empty()) return fail(std::move(reason));
    return readRest(out);
}

// The error_code overload reports failure without throwing, so a message about a missing file can
// still be built when the directory itself is gone.
std::string workingDirectoryText() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return "an unknown directory";
    const std::u8string text = cwd.u8string();
    // Copies the UTF-8 bytes unchanged from char8_t to char.
    return std::string(text.begin(), text.end());
}

} // namespace platform
