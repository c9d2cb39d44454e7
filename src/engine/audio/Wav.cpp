/*
 * Turns WAV files into 16-bit samples and back. Both readers go through `ReadLayout`, which finds
 * the format and data chunks and refuses what the later steps can't handle; `FrameCount` and
 * `ToSample` rely on those checks and make none of their own. `DecodeWav` then reads the data
 * chunk whole, while `WavSeconds` needs only its size. The stream must be seekable, because chunks
 * are looked up by their position.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fmt/core.h>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Torvane {
namespace {

constexpr uint32_t IntegerCoding = 1, FloatCoding = 3, ExtensibleCoding = 0xFFFE;
constexpr size_t RiffHeaderSize = 12, ChunkHeaderSize = 8, FormatSize = 16, ExtensibleCodingAt = 24;

struct WavChunk {
    size_t start = 0, size = 0;
};

struct WavLayout {
    uint32_t coding = 0, channels = 0, rate = 0, bits = 0;
    WavChunk data;

    // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo make 10 / 4 =
    // 2 frames. The divisor is not zero once `ReadLayout` has accepted the format.
    size_t FrameCount() const { return data.size / (bits / 8 * channels); }
};

// Takes at most 4 bytes, and the caller makes sure they are there. The bytes 44 AC (hex) give
// 0xAC44, which is 44100. Without the cast to `uint8_t`, a byte from 0x80 up could extend its sign
// over the higher bits.
uint32_t LittleEndian(std::string_view bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value |= uint32_t{uint8_t(bytes[at + i])} << (8 * i);
    return value;
}

std::string ReadChunk(std::istream& file, WavChunk chunk) {
    std::string bytes(chunk.size, 0);
    if (!file.seekg(std::streamoff(chunk.start)).read(bytes.data(), std::streamsize(chunk.size)))
        throw std::runtime_error("the WAV file is cut short");
    return bytes;
}

WavChunk FindChunk(std::istream& file, std::string_view tag) {
    const size_t fileSize = size_t(file.seekg(0, std::ios::end).tellg());
    for (size_t at = RiffHeaderSize; at + ChunkHeaderSize <= fileSize;) {
        const std::string header = ReadChunk(file, {at, ChunkHeaderSize});
        const WavChunk chunk{at + ChunkHeaderSize, LittleEndian(header, 4, 4)};
        // The loop condition keeps `chunk.start` within the file, so the subtraction can't wrap
        // around. Checking here also means that a false size is refused before `ReadChunk`
        // reserves memory for it.
        if (chunk.size > fileSize - chunk.start) throw std::runtime_error("the WAV file is cut short");
        if (header.starts_with(tag)) return chunk;
        // Chunks begin at even offsets: one of 5 bytes that starts at 20 is followed by a filler
        // byte, and the next header is at 26.
        at = chunk.start + chunk.size + chunk.size % 2;
    }
    throw std::runtime_error(fmt::format("the WAV file has no '{0}' chunk", tag));
}

WavLayout ReadLayout(std::istream& file) {
    const std::string header = ReadChunk(file, {0, RiffHeaderSize});
    if (!header.starts_with("RIFF") || !header.ends_with("WAVE")) throw std::runtime_error("not a WAV file");
    const std::string format = ReadChunk(file, FindChunk(file, "fmt "));
    if (format.size() < FormatSize) throw std::runtime_error("the WAV format chunk is cut short");

    uint32_t coding = LittleEndian(format, 0, 2);
    // A chunk too short to hold the real coding keeps the extensible one, which is refused below.
    if (coding == ExtensibleCoding && format.size() >= ExtensibleCodingAt + 2)
        coding = LittleEndian(format, ExtensibleCodingAt, 2);
    const uint32_t channels = LittleEndian(format, 2, 2), rate = LittleEndian(format, 4, 4);
    const uint32_t bits = LittleEndian(format, 14, 2);
    const bool isInteger = coding == IntegerCoding && bits % 8 == 0 && bits >= 8 && bits <= 32;
    if (!isInteger && !(coding == FloatCoding && bits == 32))
        throw std::runtime_error(fmt::format("unsupported WAV coding {0} with {1} bits", coding, bits));
    if (channels < 1 || channels > 2 || rate < 4000 || rate > 192000)
        throw std::runtime_error(fmt::format("unsupported WAV layout of {0} channels at {1} Hz", channels, rate));
    // This search begins again at the first chunk, so the order of the two chunks doesn't matter.
    return {coding, channels, rate, bits, FindChunk(file, "data")};
}

int16_t ToSample(uint32_t stored, uint32_t coding, uint32_t bits) {
    if (coding == FloatCoding) {
        // NaN would pass through the clamp, and converting it to an integer is undefined.
        const float value = std::bit_cast<float>(stored);
        return std::isnan(value) ? 0 : static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * INT16_MAX);
    }
    // Only 8-bit samples are unsigned.
    return static_cast<int16_t>(bits == 8 ? (stored ^ 0x80) << 8 : stored >> (bits - 16));
}

} // namespace

Pcm DecodeWav(std::istream& file) {
    const WavLayout layout = ReadLayout(file);
    const std::string data = ReadChunk(file, layout.data);
    const size_t width = layout.bits / 8;
    Pcm pcm{int(layout.rate), int(layout.channels), std::vector<int16_t>(layout.FrameCount() * layout.channels)};
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] = ToSample(LittleEndian(data, i * width, width), layout.coding, layout.bits);
    return pcm;
}

float WavSeconds(std::istream& file) {
    const WavLayout layout = ReadLayout(file);
    return float(layout.FrameCount()) / layout.rate;
}

std::string EncodeWav(const Pcm& pcm) {
    std::string file;
    const auto tag = [&](std::string_view text) { file += text; };
    const auto number = [&](size_t value, int width) {
        for (int i = 0; i < width; ++i) file.push_back(char(value >> (8 * i)));
    };
    const size_t dataSize = pcm.samples.size() * 2, frameSize = pcm.channels * 2;

    tag("RIFF");
    // Counts what follows this field: the "WAVE" tag, two chunk headers, the format and the data.
    // Two samples give 36 + 4 = 40 in a file of 48 bytes.
    number(4 + 2 * ChunkHeaderSize + FormatSize + dataSize, 4);
    tag("WAVEfmt ");
    number(FormatSize, 4);
    number(IntegerCoding, 2);
    number(pcm.channels, 2);
    number(pcm.sampleRate, 4);
    number(pcm.sampleRate * frameSize, 4);
    number(frameSize, 2);
    number(16, 2);
    tag("data");
    number(dataSize, 4);
    for (int16_t sample : pcm.samples) number(static_cast<uint16_t>(sample), 2);
    return file;
}

} // namespace Torvane
