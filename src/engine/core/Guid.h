#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

namespace Torvane {

// A random 128-bit identifier. It comes from the system's entropy, whatever the game's generator is seeded with.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    static Guid New();

    // Lower-case hexadecimal digits in groups of 8-4-4-4-12.
    std::string ToString() const;

    auto operator<=>(const Guid&) const = default;
};

} // namespace Torvane
