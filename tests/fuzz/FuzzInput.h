#pragma once

#include "net/transport/ConsoleLogger.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Torvane::Fuzzing {

// Takes a fuzz input apart, a field at a time; past its end every read gives zeros.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : bytes(data, size) {}

    bool IsEmpty() const { return bytes.empty(); }
    uint8_t Byte() {
        if (bytes.empty()) return 0;
        const uint8_t value = bytes.front();
        bytes = bytes.subspan(1);
        return value;
    }
    int32_t Int() {
        return int32_t(uint32_t(Byte()) | uint32_t(Byte()) << 8 | uint32_t(Byte()) << 16 | uint32_t(Byte()) << 24);
    }
    float Float() { return float(Int()) / 256.f; }
    std::span<const uint8_t> Bytes(size_t count) {
        const std::span<const uint8_t> taken = bytes.first(std::min(count, bytes.size()));
        bytes = bytes.subspan(taken.size());
        return taken;
    }

private:
    std::span<const uint8_t> bytes;
};

// The network code logs every bad message, which would drown the fuzzer's own lines.
inline void SilenceLogs() {
    NetworkBase::ConsoleLogger::SetOutput(+[](std::string_view) {});
}

} // namespace Torvane::Fuzzing
