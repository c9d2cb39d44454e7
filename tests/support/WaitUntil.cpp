/*
 * Polls a condition until it holds or a scaled deadline passes, stepping the world's frames or
 * else sleeping between looks.
 */
#include "support/WaitUntil.h"

#include "engine/core/Clock.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cstdlib>
#include <fmt/core.h>
#include <stdexcept>
#include <string>

namespace Torvane {

double DeadlineScale() {
    // Read once per process. The scale never shortens a deadline: "3" gives 3, while "0.5" gives
    // 1.
    static const double scale = [] {
        const char* given = std::getenv("TORVANE_DEADLINE_SCALE");
        try {
            return given ? std::max(1.0, std::stod(given)) : 1.0;
        } catch (const std::exception&) {
            throw std::runtime_error(fmt::format("TORVANE_DEADLINE_SCALE must be a number, not '{0}'", given));
        }
    }();
    return scale;
}

void WaitUntil(const std::function<bool()>& condition, double seconds, std::source_location where) {
    const double deadline = Clock::Seconds() + seconds * DeadlineScale();
    bool holds = false;
    // The condition is asked before the clock, so it's checked at least once, even with zero
    // seconds, and wins over a deadline reached at the same moment.
    const auto isOver = [&] { return (holds = condition()) || Clock::Seconds() >= deadline; };
    if (World::Exists()) {
        // Unlimited frames would starve the other processes of a scenario.
        if (Time::TargetFrameRate() <= 0) Time::SetTargetFrameRate(50);
        World::Current().Run(isOver);
    } else {
        while (!isOver()) Clock::Sleep(0.002);
    }
    if (!holds && !condition())
        throw std::runtime_error(fmt::format("{0}:{1}: waited in vain", where.file_name(), where.line()));
}

} // namespace Torvane
