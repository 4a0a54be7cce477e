// Wave files made in the tests: a plain 44-byte header over a sawtooth, which a case then
// spoils at the header's known offsets, and the EXTENSIBLE layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

using Bytes = std::vector<std::uint8_t>;

// Where the fields sit in a plain header (waveBytes).
namespace waveAt {
constexpr std::size_t tag = 20, channels = 22, rate = 24, byteRate = 28, blockAlign = 32, bits = 34,
                      dataId = 36, dataLength = 40, samples = 44;
}

inline void put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    put16(b, at, v);
    put16(b, at + 2, v >> 16);
}

// A chunk: its id, length and body, padded to an even length.
inline void appendChunk(Bytes& b, const char* id, const Bytes& body) {
    const std::size_t at = b.size();
    b.resize(at + 8);
    std::memcpy(b.data() + at, id, 4);
    put32(b, at + 4, std::uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
}

// Samples that are no silence in any format: each byte steps on.
inline Bytes sawtooth(std::size_t bytes) {
    Bytes out(bytes);
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = std::uint8_t(i * 37 + 11);
    return out;
}

inline Bytes riffHead() {
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    return b;
}
inline void setRiffLength(Bytes& b) {
    put32(b, 4, std::uint32_t(b.size() - 8));
}

// The fmt body of a plain header: format tag 1 (PCM) or 3 (IEEE float).
inline Bytes formatBody(int channels, std::uint32_t rate, int bits, std::uint16_t tag) {
    Bytes f(16);
    const std::uint32_t frame = std::uint32_t(channels * bits / 8);
    put16(f, 0, tag);
    put16(f, 2, std::uint32_t(channels));
    put32(f, 4, rate);
    put32(f, 8, rate * frame);
    put16(f, 12, frame);
    put16(f, 14, std::uint32_t(bits));
    return f;
}

// A plain wave file of `frames` frames, fields at the offsets of waveAt.
inline Bytes waveBytes(int channels, std::uint32_t rate, int bits, std::size_t frames,
                       std::uint16_t tag = 1) {
    Bytes b = riffHead();
    appendChunk(b, "fmt ", formatBody(channels, rate, bits, tag));
    appendChunk(b, "data", sawtooth(frames * std::size_t(channels * bits / 8)));
    setRiffLength(b);
    return b;
}

// The same in the EXTENSIBLE layout: subformat PCM (1) or IEEE float (3).
inline Bytes extensibleWaveBytes(int channels, std::uint32_t rate, int bits, int validBits,
                                 std::size_t frames, std::uint16_t subformat = 1) {
    Bytes f = formatBody(channels, rate, bits, 0xFFFE);
    const Bytes tail = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    f.resize(40);
    put16(f, 16, 22);
    put16(f, 18, std::uint32_t(validBits));
    put32(f, 20, (1u << channels) - 1);
    put16(f, 24, subformat);
    std::memcpy(f.data() + 28, tail.data(), tail.size());
    Bytes b = riffHead();
    appendChunk(b, "fmt ", f);
    appendChunk(b, "data", sawtooth(frames * std::size_t(channels * bits / 8)));
    setRiffLength(b);
    return b;
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

} // namespace testing_support
