#include "foundation/Timer.h"

#include "engine/scene/Time.h"

namespace Torvane {

void Timer::SetEnabled(bool value) {
    enabled = value;
    if (enabled) time = interval;
}

void Timer::Update() {
    if (!enabled) return;
    if (time <= 0) {
        // A copy, since the callback may replace this timer with a new one.
        if (const auto call = callback) call();
        time = interval;
    }
    time -= Torvane::Time::Delta();
}

} // namespace Torvane
