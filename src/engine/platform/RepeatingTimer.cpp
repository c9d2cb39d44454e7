#include "engine/platform/RepeatingTimer.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>

namespace Torvane {

// Shared with the thread, since a call may destroy its own timer.
struct RepeatingTimer::Schedule {
    Clock::Duration interval, due;
    std::function<bool()> tick;
    bool done = false;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopped = false;

    void TickIfDue() {
        const Clock::Duration late = Clock::Now() - due;
        if (done || late < Clock::Duration::zero()) return;
        due += interval * (late / interval + 1);
        try {
            done = tick();
        } catch (const std::exception& error) {
            Log::Error("[RepeatingTimer] A tick failed: {0}", error.what());
        }
    }

    bool WaitUntilDue() {
        std::unique_lock lock(mutex);
        return !done && !wake.wait_for(lock, due - Clock::Now(), [this] { return stopped; });
    }
};

RepeatingTimer::RepeatingTimer(double intervalSeconds, std::function<void()> tick)
    : RepeatingTimer(intervalSeconds, UntilDone(), [tick = std::move(tick)] { return tick(), false; }) {}

RepeatingTimer::RepeatingTimer(double intervalSeconds, UntilDone, std::function<bool()> tick)
    : schedule(std::make_shared<Schedule>()) {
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

void RepeatingTimer::Stop() {
    std::unique_lock lock(schedule->mutex);
    schedule->stopped = true;
    stepper.reset();
    if (thread.get_id() == std::this_thread::get_id()) return thread.detach();
    std::thread ending = std::move(thread);
    lock.unlock();
    schedule->wake.notify_all();
    if (ending.joinable()) ending.join();
}

} // namespace Torvane
