#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

namespace Torvane::NetworkLib {

// A view of bytes inside a packet. It is valid only while a handle to that packet is held.
struct MemBlockPtr {
    uint8_t* DataPtr = nullptr;
    uint32_t Length = 0;

    constexpr MemBlockPtr() = default;
    constexpr MemBlockPtr(uint8_t* dataPtr, uint32_t length) : DataPtr(dataPtr), Length(length) {}
    constexpr MemBlockPtr(MemBlockPtr other, uint32_t length)
        : DataPtr(other.DataPtr), Length(std::min(other.Length, length)) {}

    constexpr bool IsValid() const { return DataPtr != nullptr; }
    constexpr uint8_t* ToPointer() const { return DataPtr; }
    constexpr std::span<uint8_t> Bytes() const { return {DataPtr, Length}; }

    constexpr MemBlockPtr operator+(uint32_t offset) const {
        if (!IsValid()) return {};
        offset = std::min(offset, Length);
        return {DataPtr + offset, Length - offset};
    }
};

} // namespace Torvane::NetworkLib
