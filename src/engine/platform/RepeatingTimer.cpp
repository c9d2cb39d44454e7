/*
 * Calls a function at a steady interval, from a thread of its own or, when the clock is stepped,
 * through the stepper. Both ways lead to Schedule::TickIfDue, and the thread sleeps in
 * WaitUntilDue between calls. The public variants turn their function's result into an After,
 * which says whether to go on, finish, or hold until Wake.
 */
#include "engine/platform/RepeatingTimer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace Torvane {

// Shared with the thread, since a call may destroy its own timer.
struct RepeatingTimer::Schedule {
    Clock::Duration interval, due;
    std::function<After()> tick;
    bool done = false;
    // Guards `stopped`, `held`, `woken` and `wokenAt`. It is free while the tick runs, so a tick
    // may call Wake or Stop.
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;
    // Held by an idle call; woken since the last call began, and when first.
    bool held = false, woken = false;
    Clock::Duration wokenAt{};

    void TickIfDue() {
        const Clock::Duration now = Clock::Now();
        {
            std::scoped_lock lock(mutex);
            if (held) {
                if (!woken) return;
                // Keeps to the old rhythm: with interval 10, due 20 and a wake at 37, the next
                // call is due at 40.
                held = false;
                // The next call is the one that would have come first after the wake.
                if (wokenAt >= due) due += interval * ((wokenAt - due) / interval + 1);
            }
            // Cleared before the tick, so a Wake that arrives during it is noticed at the end and
            // prevents the hold.
            woken = false;
        }
        const Clock::Duration late = now - due;
        if (done || late < Clock::Duration::zero()) return;
        // Missed calls are merged into one: with interval 10, due 20 and now 45, this call runs
        // and the next is due at 50.
        due += interval * (late / interval + 1);
        After after = After::Again;
        try {
            // If this throws, `after` stays Again and the timer goes on.
            after = tick();
        } catch (const std::exception& error) {
            Log::Error("[RepeatingTimer] A tick failed: {0}", error.what());
        }
        done = after == After::Done;
        if (after != After::Hold) return;
        std::scoped_lock lock(mutex);
        held = !woken;
    }

    bool WaitUntilDue() {
        std::unique_lock lock(mutex);
        // An idle timer waits without a time limit. `held` stays set after a wake, for TickIfDue
        // to clear.
        if (held) wake.wait(lock, [this] { return stopped || woken; });
        if (held) return !stopped;
        return !done && !wake.wait_for(lock, due - Clock::Now(), [this] { return stopped; });
    }
};

RepeatingTimer::RepeatingTimer(double intervalSeconds, std::function<void()> tick)
    : RepeatingTimer(intervalSeconds, Each(), [tick = std::move(tick)] { return tick(), After::Again; }) {}

RepeatingTimer::RepeatingTimer(double intervalSeconds, UntilDone, std::function<bool()> tick)
    : RepeatingTimer(intervalSeconds, Each(),
                     [tick = std::move(tick)] { return tick() ? After::Done : After::Again; }) {}

RepeatingTimer::RepeatingTimer(double intervalSeconds, UntilIdle, std::function<bool()> tick)
    : RepeatingTimer(intervalSeconds, Each(),
                     [tick = std::move(tick)] { return tick() ? After::Again : After::Hold; }) {}

RepeatingTimer::RepeatingTimer(double intervalSeconds, Each, std::function<After()> tick)
    : schedule(std::make_shared<Schedule>()) {
    // At least one microsecond, since TickIfDue divides by the interval.
    schedule->interval = std::chrono::microseconds(std::max(std::llround(intervalSeconds * 1e6), 1ll));
    schedule->due = Clock::Now() + schedule->interval;
    schedule->tick = std::move(tick);
    if (Clock::IsStepped()) {
        stepper.emplace([schedule = schedule] { schedule->TickIfDue(); });
        return;
    }
    // The first call waits for this lock, so it finds `thread` set if it stops the timer.
    const std::scoped_lock lock(schedule->mutex);
    thread = std::thread([schedule = schedule] {
        while (schedule->WaitUntilDue()) schedule->TickIfDue();
    });
}

void RepeatingTimer::Wake() {
    const Clock::Duration now = Clock::Now();
    {
        std::scoped_lock lock(schedule->mutex);
        // Only the first wake since the last call sets the time.
        if (!std::exchange(schedule->woken, true)) schedule->wokenAt = now;
    }
    schedule->wake.notify_all();
}

void RepeatingTimer::Stop() {
    std::unique_lock lock(schedule->mutex);
    schedule->stopped = true;
    stepper.reset();
    // A tick that stops its own timer cannot join its own thread. The detached thread shares the
    // schedule and ends when it next sees `stopped`.
    if (thread.get_id() == std::this_thread::get_id()) return thread.detach();
    // Joins without the lock, which the thread needs in order to see `stopped`. A second Stop
    // finds no thread left to join.
    std::thread ending = std::move(thread);
    lock.unlock();
    schedule->wake.notify_all();
    if (ending.joinable()) ending.join();
}

} // namespace Torvane
