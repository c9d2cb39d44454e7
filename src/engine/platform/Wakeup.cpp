#include "engine/platform/Wakeup.h"

#include <cstdint>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Torvane {

Wakeup::Wakeup() : handle(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (handle < 0) throw std::runtime_error("cannot make an event handle");
}

Wakeup::~Wakeup() { close(handle); }

void Wakeup::Raise() {
    if (raised.exchange(true)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(handle, &one, sizeof one);
}

void Wakeup::Wait(std::chrono::milliseconds upTo) { Sleep(int(upTo.count())); }
void Wakeup::Wait() { Sleep(-1); }

void Wakeup::Sleep(int timeoutMs) {
    pollfd ready{handle, POLLIN, 0};
    if (!raised) poll(&ready, 1, timeoutMs);
    Lower(ready.revents & POLLIN);
}

// A raise may have set the flag and not yet written: its write then wakes the next sleep early, which does no harm.
void Wakeup::Lower(bool seenReady) {
    if (!raised.exchange(false) && !seenReady) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(handle, &count, sizeof count);
}

} // namespace Torvane
