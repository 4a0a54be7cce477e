// Reading a file the game is given by name (its pictures and sounds): outside input, so a
// special file, a huge file or one that changes under us can neither block nor flood the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The largest picture or sound file read at all: well above every file the game ships (the
// largest is under 1 MiB), far below what could hold up or exhaust the game.
constexpr std::uint64_t maxInputFileBytes = 16ULL * 1024 * 1024;

// One file opened for reading. Opening never blocks: a named pipe, a device, a socket or a
// folder is refused before anything is read, and so is a file above the size limit. Every
// failure leaves its reason in error(), e.g. "file not found", "not a regular file (a named
// pipe)", "file too large (…)".
class InputFile {
public:
    // `fileName` is UTF-8, relative to the working directory or absolute.
    InputFile(const std::string& fileName, std::uint64_t maxBytes = maxInputFileBytes);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    // The size the file had when it was opened.
    std::uint64_t size() const { return size_; }

    // Reads exactly `count` bytes from where the last read ended; false (with the reason in
    // error()) when the file ends first or cannot be read.
    bool read(void* into, std::size_t count);
    // Reads all that is left, appending it to `out`; refuses a file that grew past the limit.
    bool readRest(std::vector<std::uint8_t>& out);
    // Reads the whole file into `out`, its first `headBytes` (fewer in a shorter file) first:
    // `checkHead` gives the reason they are refused, or "", and a refused file is read no
    // further. The reason of any failure is in error().
    bool readAll(std::size_t headBytes,
                 const std::function<std::string(const std::uint8_t*, std::size_t)>& checkHead,
                 std::vector<std::uint8_t>& out);

private:
    bool fail(std::string reason);

    std::string error_;
    std::uint64_t size_ = 0;
    std::uint64_t maxBytes_ = 0;
    std::uint64_t position_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// The working directory as UTF-8 text, for messages that name where a file was looked for.
std::string workingDirectoryText();

} // namespace platform
