#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace Torvane {

// The source of all time, safe on any thread. It follows the system unless a SteppedClock has taken its place.
class Clock {
public:
    using Duration = std::chrono::nanoseconds;

    // A UTC tick is 100 ns; they are counted from the first of January of the year 1.
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // Monotonic time since the program started, in three units.
    static Duration Now();
    static double Seconds();
    static std::int64_t Milliseconds();

    static std::int64_t UtcTicks();

    static bool IsStepped();

    // Blocks the thread, or advances the stepped clock.
    static void Sleep(double seconds);
};

// Stops the Clock while it lives, so that time passes only through Advance. Only one exists at a time.
class SteppedClock {
public:
    SteppedClock();
    ~SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    // Moves time on, then calls every ClockStepper. Does nothing while the Clock follows the system.
    static void Advance(double seconds);
};

// Work that would have a thread of its own: called after each advance of the stepped clock, in order of creation.
class ClockStepper {
public:
    explicit ClockStepper(std::function<void()> step);
    ~ClockStepper();
    ClockStepper(const ClockStepper&) = delete;
    ClockStepper& operator=(const ClockStepper&) = delete;

private:
    std::uint64_t id;
};

} // namespace Torvane
