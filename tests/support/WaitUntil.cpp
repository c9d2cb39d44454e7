#include "support/WaitUntil.h"

#include "engine/core/Clock.h"
#include "engine/scene/World.h"

#include <fmt/core.h>
#include <stdexcept>

namespace Torvane {

void WaitUntil(const std::function<bool()>& condition, double seconds, std::source_location where) {
    const double deadline = Clock::Seconds() + seconds;
    bool holds = false;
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
