/*
 * Supplies time from the system or, while a SteppedClock lives, from a counter that moves only
 * through Advance. Both modes share one ClockState, whose `stepped` flag decides which source Now,
 * UtcTicks and Sleep use. Advance moves the counter and then runs the registered steppers one
 * after another on the calling thread.
 */
#include "engine/core/Clock.h"

#include <atomic>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Torvane {
namespace {

using UtcDuration = std::chrono::duration<std::int64_t, std::ratio<1, Clock::TicksPerSecond>>;

struct ClockState {
    // Set when the state is first used, and the zero point for real elapsed time.
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::atomic<bool> stepped = false;
    std::atomic<Clock::Duration> steppedNow{};
    // What stepped clocks have added, so that time never runs backwards when one ends.
    std::atomic<Clock::Duration> lead{};
    std::atomic<std::int64_t> steppedUtcOrigin = 0;

    std::mutex mutex;
    std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> steppers;
    std::uint64_t lastStepper = 0;
    bool stepping = false;
};

ClockState& TheClock() {
    // Never destroyed, so threads and static destructors can still ask for the time while the
    // program ends.
    static ClockState& state = *new ClockState;
    return state;
}

Clock::Duration RealElapsed() {
    const auto start = TheClock().start;
    return std::chrono::steady_clock::now() - start;
}

std::int64_t ToUtcTicks(Clock::Duration time) { return std::chrono::duration_cast<UtcDuration>(time).count(); }

// Steppers may add and remove steppers, so each is looked up afresh.
void RunClockSteppers(ClockState& clock) {
    // A step that sleeps or advances the clock comes back here; time moves on, but the steppers
    // are not run inside one another.
    if (clock.stepping) return;
    // Clears the flag even if a step throws.
    const std::unique_ptr<bool, void (*)(bool*)> reset(&clock.stepping, [](bool* flag) { *flag = false; });
    clock.stepping = true;
    for (std::uint64_t id = 0;;) {
        std::unique_lock lock(clock.mutex);
        // Numbers start at 1 and only grow, so a stepper added during the pass still gets its turn
        // in it.
        const auto next = clock.steppers.upper_bound(id);
        if (next == clock.steppers.end()) return;
        id = next->first;
        // The copy keeps the function alive if the step removes its own stepper, and the lock is
        // released so that it can do so without a deadlock.
        const auto step = next->second;
        lock.unlock();
        (*step)();
    }
}

} // namespace

Clock::Duration Clock::Now() {
    const ClockState& clock = TheClock();
    return clock.stepped ? clock.steppedNow.load() : RealElapsed() + clock.lead.load();
}

double Clock::Seconds() { return std::chrono::duration<double>(Now()).count(); }

std::int64_t Clock::Milliseconds() { return std::chrono::duration_cast<std::chrono::milliseconds>(Now()).count(); }

std::int64_t Clock::UtcTicks() {
    if (IsStepped()) return TheClock().steppedUtcOrigin + ToUtcTicks(Now());
    return UnixEpochTicks + ToUtcTicks(std::chrono::system_clock::now().time_since_epoch());
}

bool Clock::IsStepped() { return TheClock().stepped; }

void Clock::Sleep(double seconds) {
    if (IsStepped())
        SteppedClock::Advance(seconds);
    else
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

SteppedClock::SteppedClock() {
    ClockState& clock = TheClock();
    if (clock.stepped) throw std::logic_error("The clock is already stepped");
    // Starting on a whole second makes rounding the same in every run.
    const Clock::Duration now = std::chrono::ceil<std::chrono::seconds>(Clock::Now());
    clock.steppedNow = now;
    // The clock is not stepped yet, so this reads system time, cut to a whole second. Subtracting
    // `now` makes UtcTicks start at that second and then move with the stepped time.
    clock.steppedUtcOrigin = Clock::UtcTicks() / Clock::TicksPerSecond * Clock::TicksPerSecond - ToUtcTicks(now);
    clock.stepped = true;
}

SteppedClock::~SteppedClock() {
    ClockState& clock = TheClock();
    // If 10 real seconds have passed and the stepped clock shows 70, the lead is 60 and Now goes
    // on from 70. It must be set before `stepped` is cleared.
    clock.lead = clock.steppedNow.load() - RealElapsed();
    clock.stepped = false;
}

void SteppedClock::Advance(double seconds) {
    ClockState& clock = TheClock();
    // Zero or negative seconds leave the time alone but still run the steppers.
    if (!clock.stepped) return;
    // Whole microseconds, so that fifty steps of 0.02f are exactly one second.
    if (seconds > 0)
        clock.steppedNow = clock.steppedNow.load() + std::chrono::microseconds(std::llround(seconds * 1e6));
    RunClockSteppers(clock);
}

ClockStepper::ClockStepper(std::function<void()> step) {
    ClockState& clock = TheClock();
    const std::scoped_lock lock(clock.mutex);
    id = ++clock.lastStepper;
    clock.steppers[id] = std::make_shared<std::function<void()>>(std::move(step));
}

ClockStepper::~ClockStepper() {
    const std::scoped_lock lock(TheClock().mutex);
    TheClock().steppers.erase(id);
}

} // namespace Torvane
