// Hostile picture files through the real load call, each in a child process with a deadline:
// whatever a file holds, the game gets a message naming it within a second, in bounded
// memory, and nothing on its output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "picture.h"
#include "png_fixture.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds deadline{1000};
constexpr long peakMemoryBoundKiB = 200 * 1024;

struct Outcome {
    bool intime = false; // the child ended by itself before the deadline
    bool raised = false; // with the platform's error, its text in `message`
    bool loaded = false; // with a picture, its size in `message`
    std::string message;
    std::string output; // what the child wrote on standard output and error
    double seconds = 0;
    long peakKiB = 0;
};

// Reads both pipes until the child closes them or the deadline passes; false on the deadline.
bool collect(int messageFd, int outputFd, Outcome& outcome) {
    const auto start = std::chrono::steady_clock::now();
    pollfd fds[2] = {{messageFd, POLLIN, 0}, {outputFd, POLLIN, 0}};
    std::string* into[2] = {&outcome.message, &outcome.output};
    int open = 2;
    while (open > 0) {
        const auto left = deadline - (std::chrono::steady_clock::now() - start);
        const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(left).count());
        if (ms <= 0 || ::poll(fds, 2, ms) == 0) return false;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
            if (got > 0 && into[i]->size() < 65536) into[i]->append(buffer, std::size_t(got));
            if (got <= 0) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

// Loads `name` with TPicture::LoadFromFile in a child process, killed at the deadline.
Outcome loadInChild(const std::string& name) {
    int message[2], output[2];
    if (::pipe(message) != 0 || ::pipe(output) != 0) throw std::runtime_error("no pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(message[0]);
        ::close(output[0]);
        ::dup2(output[1], 1);
        ::dup2(output[1], 2);
        std::string text;
        int status = 3;
        try {
            TPicture picture;
            picture.LoadFromFile(name);
            text = std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
            status = 2;
        } catch (const EPlatformError& e) {
            text = e.what();
            status = 0;
        } catch (const std::exception& e) {
            text = e.what();
        }
        if (::write(message[1], text.data(), text.size()) < 0) status = 4;
        ::_exit(status);
    }
    ::close(message[1]);
    ::close(output[1]);
    Outcome outcome;
    outcome.intime = pid > 0 && collect(message[0], output[0], outcome);
    if (pid > 0 && !outcome.intime) ::kill(pid, SIGKILL);
    ::close(message[0]);
    ::close(output[0]);
    int status = 0;
    rusage usage{};
    if (pid > 0 && ::wait4(pid, &status, 0, &usage) == pid) {
        outcome.peakKiB = usage.ru_maxrss;
        outcome.raised = outcome.intime && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        outcome.loaded = outcome.intime && WIFEXITED(status) && WEXITSTATUS(status) == 2;
    }
    return outcome;
}

// Makes a file in a child process, so that the memory making it takes (a bomb is megabytes,
// a sanitizer keeps what is freed) is not held by the children that load it.
bool madeInChild(void (*make)(const char* name), const char* name) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            make(name);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            ::_exit(1);
        }
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same checks for every file: in time, in bounded memory, silent; and the record of it.
void expectCalm(const Outcome& got, const std::string& label) {
    EXPECT_TRUE(got.intime) << "killed after " << deadline.count() << " ms";
    EXPECT_LT(got.peakKiB, peakMemoryBoundKiB);
    EXPECT_TRUE(got.output.empty()) << got.output.size() << " bytes of output: " << got.output.substr(0, 160);
    ::testing::Test::RecordProperty(label + "_ms", std::to_string(int(got.seconds * 1000 + 0.5)));
    ::testing::Test::RecordProperty(label + "_peak_kib", std::to_string(got.peakKiB));
}

std::vector<std::uint8_t> operator+(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The chunks of a picture after its header: its image data and its end.
std::vector<std::uint8_t> imageChunks(const TBitmap& bitmap) {
    const auto bytes = encodePng(bitmap);
    return {bytes.begin() + pngHeaderOnly(1, 1).size(), bytes.end()};
}

// A chunk header that promises `length` bytes, then only "abc".
std::vector<std::uint8_t> textPromising(std::uint32_t length) {
    return {std::uint8_t(length >> 24),
            std::uint8_t(length >> 16),
            std::uint8_t(length >> 8),
            std::uint8_t(length),
            't',
            'E',
            'X',
            't',
            'a',
            'b',
            'c'};
}

std::vector<std::uint8_t> textChunk() {
    std::vector<std::uint8_t> body = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    body.resize(100, 'x');
    return pngChunk("tEXt", body);
}

// A picture whose image data, all zeros, inflates to a gigabyte.
std::vector<std::uint8_t> bomb(std::uint32_t width, std::uint32_t height) {
    return pngHeaderOnly(width, height) + pngChunk("IDAT", zlibOfZeros(1ULL << 30)) + pngChunk("IEND", {});
}

struct Hostile {
    const char* label;
    const char* name;
    void (*make)(const char* name);
    // Part of the message; empty for a file that is a picture and loads.
    const char* reason;
};

const Hostile hostileFiles[] = {
    {"ancillary_chunk_past_the_end", "text.png",
     [](const char* n) { writeFile(n, pngHeaderOnly(128, 256) + textPromising(1000)); },
     "truncated or corrupt picture (the tEXt chunk runs past the end of the file)"},
    {"ancillary_chunk_promising_2_gb", "text2g.png",
     [](const char* n) { writeFile(n, pngHeaderOnly(128, 256) + textPromising(0x7FFFFFF0u)); },
     "truncated or corrupt picture (the tEXt chunk runs past the end of the file)"},
    {"ancillary_chunk_cut_short", "textcut.png",
     [](const char* n) {
         auto bytes = pngHeaderOnly(40, 40) + textChunk();
         bytes.resize(bytes.size() - 50);
         writeFile(n, bytes);
     },
     "truncated or corrupt picture (the tEXt chunk runs past the end of the file)"},
    {"ancillary_chunk_shorter_than_it_says", "textshort.png",
     [](const char* n) {
         auto text = textChunk();
         text.erase(text.begin() + 40, text.end() - 4); // its length still says 100
         writeFile(n, pngHeaderOnly(40, 40) + text + imageChunks(TBitmap(40, 40, 0xFF336699)));
     },
     "truncated or corrupt picture ("},
    {"image_data_cut_short", "idatcut.png",
     [](const char* n) {
         auto bytes = encodePng(TBitmap(40, 40, 0xFF336699));
         bytes.resize(bytes.size() / 2);
         writeFile(n, bytes);
     },
     "truncated or corrupt picture (the IDAT chunk runs past the end of the file)"},
    {"zlib_bomb", "bomb.png", [](const char* n) { writeFile(n, bomb(16, 16)); },
     "truncated or corrupt picture (more image data than 16 x 16 pixels need)"},
    // Its first 8 MiB are a whole transparent picture; the rest is never inflated.
    {"zlib_bomb_behind_a_large_header", "bigbomb.png", [](const char* n) { writeFile(n, bomb(2048, 1024)); },
     ""},
    {"compressed_text_inflating_to_256_mb", "ztxt.png",
     [](const char* n) {
         std::vector<std::uint8_t> body = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
         writeFile(n, pngHeaderOnly(16, 16) + pngChunk("zTXt", body + zlibOfZeros(256ULL << 20)) +
                          imageChunks(TBitmap(16, 16)));
     },
     "more metadata beside the image than allowed"},
    {"header_over_the_limits", "huge.png", [](const char* n) { writeFile(n, pngHeaderOnly(8193, 16)); },
     "picture too large: 8193 x 16"},
    {"named_pipe", "pipe.png", [](const char* n) { ASSERT_EQ(::mkfifo(n, 0600), 0); },
     "not a regular file (a named pipe)"},
    {"link_to_dev_zero", "x.png", [](const char* n) { fs::create_symlink("/dev/zero", n); },
     "not a regular file (a device)"},
    {"sparse_2_gb_file", "sparse.png",
     [](const char* n) {
         writeFile(n, pngHeaderOnly(128, 256));
         fs::resize_file(n, 2ULL << 30);
     },
     "file too large (2147483648 bytes; the limit is 16 MiB)"},
    {"empty_file", "empty.png", [](const char* n) { writeFile(n, {}); }, "empty file"},
    {"directory", "folder.png", [](const char* n) { fs::create_directory(n); }, "is a directory"},
};

class PictureHostile : public ::testing::Test {
protected:
    ScopedWorkDir dir;
};

TEST_F(PictureHostile, EveryFileGetsAMessageNamingItWithinTheDeadline) {
    for (const Hostile& hostile : hostileFiles) {
        SCOPED_TRACE(hostile.label);
        ASSERT_TRUE(madeInChild(hostile.make, hostile.name));
        const Outcome got = loadInChild(hostile.name);
        expectCalm(got, hostile.label);
        if (*hostile.reason == '\0') {
            EXPECT_TRUE(got.loaded) << got.message;
            continue;
        }
        EXPECT_TRUE(got.raised) << got.message;
        const std::string start = "cannot load picture \"" + std::string(hostile.name) + "\" (in " +
                                  fs::current_path().string() + "): ";
        EXPECT_EQ(got.message.rfind(start, 0), 0u) << got.message;
        EXPECT_NE(got.message.find(hostile.reason), std::string::npos) << got.message;
    }
}

// Every input that once upset the fuzzer: a picture or the platform's error, nothing else.
TEST_F(PictureHostile, InputsTheFuzzerFoundLoadOrRaise) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(PELLORIN_PICTURE_REGRESSIONS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        fs::copy_file(entry.path(), "case.png", fs::copy_options::overwrite_existing);
        const Outcome got = loadInChild("case.png");
        expectCalm(got, "regression_" + std::to_string(count++));
        EXPECT_TRUE(got.loaded ||
                    (got.raised && got.message.rfind("cannot load picture \"case.png\"", 0) == 0))
            << got.message;
    }
    EXPECT_GT(count, 0);
}

} // namespace
