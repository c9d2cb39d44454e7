#pragma once

#include <cstdint>
#include <string_view>

namespace Torvane {

// FNV-1a: the same in every run and on every machine, so it may be stored or sent. Not for secrets.
constexpr std::uint32_t StableHash(std::string_view bytes) {
    std::uint32_t hash = 0x811C9DC5;
    for (const char byte : bytes) hash = (hash ^ std::uint8_t(byte)) * 0x01000193;
    return hash;
}

// Pass an earlier result as `hash` to go on hashing.
constexpr std::uint64_t StableHash64(std::string_view bytes, std::uint64_t hash = 0xCBF29CE484222325) {
    for (const char byte : bytes) hash = (hash ^ std::uint8_t(byte)) * 0x100000001B3;
    return hash;
}

} // namespace Torvane
