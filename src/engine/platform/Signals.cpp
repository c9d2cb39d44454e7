/*
 * Records a request to stop in an atomic flag, which the program has to poll through
 * StopRequested.
 */
#include "engine/platform/Signals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace Torvane::Signals {
namespace {

std::atomic<bool> stopRequested = false;

} // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = [](int) { stopRequested = true; };
    // The reset restores the default action after the first signal, which lets a second one end
    // the program.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

bool StopRequested() { return stopRequested; }

} // namespace Torvane::Signals
