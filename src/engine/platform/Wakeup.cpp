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

// The flag goes up only after the write: a sleeper that finds it up has a count to read.
void Wakeup::Raise() {
    if (raised) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(handle, &one, sizeof one);
    raised = true;
}

void Wakeup::Wait(std::chrono::milliseconds upTo) {
    pollfd ready{handle, POLLIN, 0};
    if (!raised) poll(&ready, 1, int(upTo.count()));
    Lower();
}

// A sleeper lowers the flag after every sleep, most often woken by something else: it reads the handle only when the
// flag is up. A raise that has written and not yet set the flag leaves the handle ready, and its flag then lets the
// next sleep's lowering read it; it wakes that sleep early, which does no harm.
void Wakeup::Lower() {
    if (!raised) return;
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(handle, &count, sizeof count);
    raised = false;
}

} // namespace Torvane
