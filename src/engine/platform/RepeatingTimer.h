#pragma once

#include "engine/core/Clock.h"

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace Torvane {

// Calls a function at an interval, first after one interval, on a thread of its own. If it is made while the clock is
// stepped, the calls come from SteppedClock::Advance. Calls never overlap, missed ones are dropped, and one that
// throws is logged.
class RepeatingTimer {
public:
    RepeatingTimer(double intervalSeconds, std::function<void()> tick);
    // Ends by itself after the first call that returns true.
    struct UntilDone {};
    RepeatingTimer(double intervalSeconds, UntilDone, std::function<bool()> tick);
    // After a call that returns false, which left nothing to do, sleeps until Wake. The next call then comes at the
    // first of its times after the wake, as though the calls between had come and found nothing.
    struct UntilIdle {};
    RepeatingTimer(double intervalSeconds, UntilIdle, std::function<bool()> tick);
    ~RepeatingTimer() { Stop(); }

    // Waits for a running call, unless it comes from that call.
    void Stop();
    // From any thread: a timer held by an idle call goes on; one that is not held is not hastened.
    void Wake();

private:
    enum class After { Again, Hold, Done };
    struct Schedule;
    struct Each {};
    RepeatingTimer(double intervalSeconds, Each, std::function<After()> tick);

    std::shared_ptr<Schedule> schedule;
    std::optional<ClockStepper> stepper;
    std::thread thread;
};

} // namespace Torvane
