// Wave files checked by our own rules before anything plays them: a bounded walk over the
// RIFF chunks, a format in sane ranges, samples that are whole frames inside the file.
#include "wave.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <new>

#include "input_file.h"

namespace platform {
namespace {

constexpr std::size_t riffHeaderBytes = 12;
constexpr std::size_t chunkHeaderBytes = 8;
// Real files have a handful of chunks before their samples; a file of thousands of empty
// chunks is a file made to keep us walking.
constexpr int maxChunks = 1024;

constexpr std::uint16_t tagPcm = 1;
constexpr std::uint16_t tagFloat = 3;
constexpr std::uint16_t tagExtensible = 0xFFFE;
// What follows the format tag in an EXTENSIBLE subformat GUID that stands for a plain tag.
constexpr std::uint8_t subformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

bool isRiffWave(const std::uint8_t* data, std::size_t size) {
    return size >= riffHeaderBytes && std::memcmp(data, "RIFF", 4) == 0 &&
           std::memcmp(data + 8, "WAVE", 4) == 0;
}
const char notWave[] = "not a wave file (no RIFF WAVE header)";

std::string hex16(std::uint16_t v) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(v >> shift) & 0xF];
    return out;
}

// Reads the format tag, from the subformat of an EXTENSIBLE chunk; "" or the reason.
std::string readTag(const std::uint8_t* body, std::uint32_t size, std::uint16_t& tag, WaveFormat& f) {
    tag = le16(body);
    if (tag != tagExtensible) return "";
    if (size < 40 || le16(body + 16) < 22)
        return "the fmt chunk is too short for its EXTENSIBLE layout (" + std::to_string(size) + " bytes)";
    f.extensible = true;
    f.validBits = le16(body + 18);
    f.channelMask = le32(body + 20);
    if (std::memcmp(body + 26, subformatTail, sizeof subformatTail) != 0)
        return "unsupported sample format (an EXTENSIBLE subformat that is not PCM or IEEE float)";
    tag = le16(body + 24);
    return "";
}

// The fields of a fmt chunk, each in the range we play; "" or the reason.
std::string readFormat(const std::uint8_t* body, std::uint32_t size, WaveFormat& f) {
    if (size < 16) return "the fmt chunk is too short (" + std::to_string(size) + " bytes)";
    std::uint16_t tag = 0;
    if (std::string reason = readTag(body, size, tag, f); !reason.empty()) return reason;
    f.channels = le16(body + 2);
    f.rate = le32(body + 4);
    const std::uint32_t byteRate = le32(body + 8);
    const int blockAlign = le16(body + 12);
    f.bits = le16(body + 14);
    if (tag != tagPcm && tag != tagFloat)
        return "unsupported sample format (format tag " + hex16(tag) + "; PCM and IEEE float play)";
    if (f.channels < 1 || f.channels > maxWaveChannels)
        return "unsupported channel count (" + std::to_string(f.channels) + "; 1 to 8 play)";
    if (f.rate < minWaveRate || f.rate > maxWaveRate)
        return "unsupported sample rate (" + std::to_string(f.rate) + " Hz; " + std::to_string(minWaveRate) +
               " to " + std::to_string(maxWaveRate) + " Hz play)";
    if (tag == tagFloat && f.bits != 32)
        return "unsupported sample size (" + std::to_string(f.bits) + " bits of IEEE float; 32 play)";
    if (tag == tagPcm && f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32)
        return "unsupported sample size (" + std::to_string(f.bits) + " bits of PCM; 8, 16, 24 and 32 play)";
    if (f.extensible && f.validBits > f.bits)
        return "more valid bits (" + std::to_string(f.validBits) + ") than bits per sample";
    f.kind = tag == tagFloat ? SampleKind::Float32
             : f.bits == 8   ? SampleKind::Unsigned8
             : f.bits == 16  ? SampleKind::Signed16
             : f.bits == 24  ? SampleKind::Signed24
                             : SampleKind::Signed32;
    f.frameBytes = f.channels * f.bits / 8;
    if (blockAlign != f.frameBytes)
        return "inconsistent block align (" + std::to_string(blockAlign) + " bytes; a frame here is " +
               std::to_string(f.frameBytes) + ")";
    if (byteRate != f.rate * std::uint32_t(f.frameBytes))
        return "inconsistent byte rate (" + std::to_string(byteRate) + " bytes a second; the format makes " +
               std::to_string(f.rate * std::uint32_t(f.frameBytes)) + ")";
    return "";
}

// A plain header of the checked format right before the samples. It fits: the fmt chunk the
// file had there is at least as long as the one written.
std::size_t writeHeader(std::vector<std::uint8_t>& bytes, std::size_t dataOffset, std::size_t dataBytes,
                        std::uint32_t fmtBytesInFile, const WaveFormat& f) {
    const std::uint32_t fmtBytes = f.extensible ? 40 : fmtBytesInFile >= 18 ? 18 : 16;
    const std::size_t header = riffHeaderBytes + chunkHeaderBytes + fmtBytes + chunkHeaderBytes;
    std::uint8_t* p = bytes.data() + dataOffset - header;
    std::memcpy(p, "RIFF", 4);
    put32(p + 4, std::uint32_t(header - 8 + dataBytes));
    std::memcpy(p + 8, "WAVEfmt ", 8);
    put32(p + 16, fmtBytes);
    std::uint8_t* fmt = p + 20;
    const std::uint16_t tag = f.kind == SampleKind::Float32 ? tagFloat : tagPcm;
    put16(fmt, f.extensible ? tagExtensible : tag);
    put16(fmt + 2, std::uint32_t(f.channels));
    put32(fmt + 4, f.rate);
    put32(fmt + 8, f.rate * std::uint32_t(f.frameBytes));
    put16(fmt + 12, std::uint32_t(f.frameBytes));
    put16(fmt + 14, std::uint32_t(f.bits));
    if (fmtBytes >= 18) put16(fmt + 16, f.extensible ? 22 : 0);
    if (f.extensible) {
        put16(fmt + 18, std::uint32_t(f.validBits));
        put32(fmt + 20, f.channelMask);
        put16(fmt + 24, tag);
        std::memcpy(fmt + 26, subformatTail, sizeof subformatTail);
    }
    std::memcpy(fmt + fmtBytes, "data", 4);
    put32(fmt + fmtBytes + 4, std::uint32_t(dataBytes));
    return dataOffset - header;
}

} // namespace

std::unique_ptr<Wave> parseWave(std::vector<std::uint8_t> bytes, std::string& error) {
    const auto refuse = [&error](std::string reason) {
        error = std::move(reason);
        return nullptr;
    };
    const std::size_t size = bytes.size();
    if (!isRiffWave(bytes.data(), size)) return refuse(notWave);
    if (size > 0xFFFFFFFFu) return refuse("file too large for a wave file");
    // The RIFF length is not trusted (writers that stream often leave it 0): the file's own
    // end bounds the walk, and it stops at the samples.
    auto wave = std::make_unique<Wave>();
    std::uint32_t fmtBytes = 0;
    bool haveFormat = false, haveData = false, dataFirst = false;
    std::size_t at = riffHeaderBytes;
    for (int chunk = 0; !haveData && at + chunkHeaderBytes <= size; ++chunk) {
        if (chunk == maxChunks)
            return refuse("more than " + std::to_string(maxChunks) + " chunks before the samples");
        const std::uint8_t* head = bytes.data() + at;
        const std::uint32_t length = le32(head + 4);
        const std::size_t body = at + chunkHeaderBytes;
        const bool isData = std::memcmp(head, "data", 4) == 0;
        if (length > size - body)
            return refuse(std::string(isData ? "the data chunk" : "a chunk") +
                          " runs past the end of the file (" + std::to_string(length) + " bytes stated, " +
                          std::to_string(size - body) + " there): the file is cut off or damaged");
        if (std::memcmp(head, "fmt ", 4) == 0 && !haveFormat) {
            if (std::string reason = readFormat(bytes.data() + body, length, wave->format_); !reason.empty())
                return refuse(reason);
            haveFormat = true;
            fmtBytes = length;
        } else if (isData && !haveFormat) {
            dataFirst = true; // said only if a fmt chunk follows: else the fmt chunk is missing
        } else if (isData) {
            haveData = true;
            wave->dataOffset_ = body;
            wave->dataBytes_ = length;
        }
        at = body + length + (length & 1u);
    }
    if (!haveFormat) return refuse("no fmt chunk");
    if (!haveData) return refuse(dataFirst ? "the data chunk comes before the fmt chunk" : "no data chunk");
    const std::size_t frame = std::size_t(wave->format_.frameBytes);
    if (wave->dataBytes_ % frame != 0)
        return refuse("the samples are not whole frames (" + std::to_string(wave->dataBytes_) +
                      " bytes; a frame is " + std::to_string(frame) + ")");
    wave->imageOffset_ = writeHeader(bytes, wave->dataOffset_, wave->dataBytes_, fmtBytes, wave->format_);
    wave->bytes_ = std::move(bytes);
    return wave;
}

std::unique_ptr<Wave> loadWaveFile(const std::string& fileName, std::string& error) {
    InputFile file(fileName);
    // The header first: a file that is no wave is refused before the rest is read.
    std::vector<std::uint8_t> bytes;
    const auto checkHead = [](const std::uint8_t* head, std::size_t size) {
        return isRiffWave(head, size) ? std::string() : std::string(notWave);
    };
    if (!file.readAll(riffHeaderBytes, checkHead, bytes)) {
        error = file.error();
        return nullptr;
    }
    return parseWave(std::move(bytes), error);
}

std::shared_ptr<const Wave> SoundBank::find(const std::string& fileName) {
    const auto known = sounds_.find(fileName);
    if (known != sounds_.end()) return known->second;
    std::string error;
    std::shared_ptr<const Wave> wave;
    try {
        wave = loadWaveFile(fileName, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory";
    }
    if (!wave) {
        refuse(fileName, error);
        return nullptr;
    }
    sounds_.emplace(fileName, wave);
    return wave;
}

void SoundBank::refuse(const std::string& fileName, const std::string& reason) {
    std::cerr << "cannot play sound \"" << fileName << "\" (working directory " << workingDirectoryText()
              << "): " << reason << std::endl;
    sounds_[fileName] = nullptr;
}

} // namespace platform
