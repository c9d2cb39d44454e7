#pragma once

#include <functional>
#include <source_location>

namespace Torvane {

// Waits on whichever clock is in force, running the world's frames if there is a world. Throws at the deadline,
// which fails the test at once and names the caller's line.
void WaitUntil(const std::function<bool()>& condition, double seconds = 60,
               std::source_location where = std::source_location::current());

} // namespace Torvane
