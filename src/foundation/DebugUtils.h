/*
 * Wraps text in colour tags, whose hex digits leave out the alpha channel.
 */
#pragma once

#include "engine/maths/Color.h"

#include <fmt/core.h>
#include <string>
#include <string_view>

// Colour tags for log lines and labels.
namespace Torvane::DebugUtils {

// RRGGBB, each channel truncated.
inline std::string GetColorHexString(Color color) {
    // Clamping first keeps each channel to two digits: 0.5 gives 127.5, cut to 127 and written 7F,
    // while 1.2 gives FF.
    const auto byte = [](float channel) { return TruncateToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b));
}

template <class T> std::string AddColorTag(const T& message, Color color) {
    return fmt::format("<color=#{0}>{1}</color>", GetColorHexString(color), message);
}

inline std::string AddColorTag(Color color, std::string_view tag) { return AddColorTag(tag, color); }

} // namespace Torvane::DebugUtils
