#pragma once

#include "engine/maths/Vector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane {

// An sRGB colour with straight alpha; channels run from 0 to 1, and beyond for glowing things.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

namespace Colors {
inline constexpr Color White{1, 1, 1}, Black{0, 0, 0}, Grey{0.5f, 0.5f, 0.5f}, Clear{0, 0, 0, 0};
inline constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};
inline constexpr Color Yellow{1, 1, 0}, Cyan{0, 1, 1}, Magenta{1, 0, 1};
} // namespace Colors

// Arithmetic covers all four channels.
constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
constexpr Color Lerp(Color from, Color to, float t) { return t >= 1 ? to : from + (to - from) * Clamp01(t); }

inline Vector4 ToVector(Color color) { return {color.r, color.g, color.b, color.a}; }
constexpr Color ColorFromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}
std::array<std::uint8_t, 4> ToBytes(Color color);

// Reads "#RRGGBB", "#RRGGBBAA" or a common colour's lower-case name.
std::optional<Color> ParseColor(std::string_view text);
// "#RRGGBBAA"
std::string ToHex(Color color);

} // namespace Torvane
