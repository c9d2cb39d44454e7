#pragma once

#include "engine/core/Clock.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Torvane {

// A moment in UTC. Patterns are made of yyyy, MM, dd, HH, mm, ss and one to seven f for the fraction of a second;
// any other character stands for itself.
struct DateTime {
    std::int64_t ticks = 0;

    static DateTime UtcNow() { return {Clock::UtcTicks()}; }
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern);

    std::string ToString(std::string_view pattern = "yyyy-MM-dd HH:mm:ss") const;
    DateTime AddSeconds(double seconds) const;

    auto operator<=>(const DateTime&) const = default;
};

} // namespace Torvane
