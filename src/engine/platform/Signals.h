#pragma once

namespace Torvane::Signals {

// Turns Ctrl-C, a hang-up and a request to terminate into `StopRequested`; the same signal again ends the program at
// once. Writing to a closed connection no longer ends it.
void Install();

bool StopRequested();

} // namespace Torvane::Signals
