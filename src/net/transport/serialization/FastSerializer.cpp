/*
 * Implements the codings that need more than a memory copy: tolerant UTF-8 reading and three
 * fixed-point formats. The fixed-point writers scale, then clamp and round through ToFixed, so
 * values out of range saturate instead of wrapping.
 */
#include "net/transport/serialization/FastSerializer.h"

#include "net/transport/protocol/ProtocolError.h"

#include <cmath>

namespace Torvane::NetworkLib::FastSerializer {
namespace {

// Rounds halves to even.
int32_t ToFixed(float scaled, float min, float max) {
    // Clamping comes before the conversion, which could not represent a huge float or infinity.
    return std::isnan(scaled) ? 0 : int32_t(std::lrint(std::clamp(scaled, min, max)));
}

struct Utf8Sequence {
    size_t length;
    bool valid;
};

// The character at the start of the block, or the bytes that one replacement character stands for.
Utf8Sequence MeasureUtf8(Block block) {
    // The block must not be empty.
    const uint8_t lead = block[0];
    if (lead < 0x80) return {1, true};
    if (lead < 0xC2 || lead > 0xF4) return {1, false};
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The second byte's range rules out overlong forms, surrogates and values beyond U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // Stops at the first byte that does not fit, which then starts the next sequence; i is at
    // least 1, so ReadString always advances. A text ending in E2 82 gives one replacement for
    // both bytes.
    for (size_t i = 1; i < length; ++i, low = 0x80, high = 0xBF)
        if (i == block.size() || block[i] < low || block[i] > high) return {i, false};
    return {length, true};
}

} // namespace

std::string ReadString(Block block) {
    std::string text;
    text.reserve(block.size());
    while (!block.empty()) {
        const auto [length, valid] = MeasureUtf8(block);
        if (valid)
            text.append(reinterpret_cast<const char*>(block.data()), length);
        else
            text += "\uFFFD";
        block = block.subspan(length);
    }
    return text;
}

float ReadFloatAsFixed4f11(Block block) { return ReadShort(block) / 2048.f; }
Coded<2> WriteFloatAsFixed4f11(float value) { return WriteShort(int16_t(ToFixed(value * 2048, INT16_MIN, INT16_MAX))); }

float ReadFloatAsFixedU9f7(Block block) { return ReadUShort(block) / 128.f; }
// 90 degrees is stored as 11520; a negative angle is stored as 0.
Coded<2> WriteFloatAsFixedU9f7(float value) { return WriteUShort(uint16_t(ToFixed(value * 128, 0, UINT16_MAX))); }

float ReadFloatAsFixed11f12(Block block) {
    if (block.size() < SizeOfFloatAsFixed11f12) return 0;
    const int32_t magnitude = (block[2] & 0x7F) << 16 | block[1] << 8 | block[0];
    return float(block[2] & 0x80 ? -magnitude : magnitude) / 4096;
}

Coded<3> WriteFloatAsFixed11f12(float value) {
    if (std::isnan(value)) throw NetworkBase::ProtocolError("NaN has no sign to write as a fixed-point number");
    // Sign and magnitude, not two's complement: -1.5 has magnitude 6144 (0x1800) and is written as
    // 00 18 80.
    const int32_t magnitude = ToFixed(std::abs(value) * 4096, 0, 0x7FFFFF);
    return {uint8_t(magnitude), uint8_t(magnitude >> 8), uint8_t(magnitude >> 16 | (value < 0 ? 0x80 : 0))};
}

} // namespace Torvane::NetworkLib::FastSerializer
