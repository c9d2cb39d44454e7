#pragma once

#include <functional>
#include <utility>

namespace Torvane {

// A repeating countdown in game time, which its owner advances once per frame. It calls back in the frame after the
// one in which the interval ran out.
class Timer {
public:
    Timer() = default;
    Timer(float interval, std::function<void()> callback) : interval(interval), callback(std::move(callback)) {}

    bool Enabled() const { return enabled; }
    // Enabling starts the countdown afresh.
    void SetEnabled(bool value);
    // Seconds left.
    float Time() const { return time; }

    void Update();

private:
    float interval = 0, time = 0;
    std::function<void()> callback;
    bool enabled = false;
};

} // namespace Torvane
