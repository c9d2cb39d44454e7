#pragma once

#include <atomic>
#include <chrono>

namespace Torvane {

// A flag that one thread raises to wake another from its sleep. It stays raised until the sleeper lowers it, so a
// raise just before the sleep is not lost. Its handle reads as ready while it is raised, for a wait on several.
class Wakeup {
public:
    Wakeup();
    ~Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;

    // From any thread; cheap while it is raised already.
    void Raise();
    // Sleeps until it is raised or the time is up, and lowers it.
    void Wait(std::chrono::milliseconds upTo);
    // Sleeps until it is raised, however long that takes, and lowers it.
    void Wait();
    // Empties the handle only if it was raised or a wait saw it ready: a raise's write that comes just after the flag
    // was lowered shows at the next wait.
    void Lower(bool seenReady);
    int Handle() const { return handle; }

private:
    // A negative time has no end.
    void Sleep(int timeoutMs);

    int handle;
    std::atomic<bool> raised = false;
};

} // namespace Torvane
