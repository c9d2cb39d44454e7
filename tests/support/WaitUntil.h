#pragma once

#include <functional>
#include <source_location>

namespace Torvane {

// How many times longer than usual a deadline of the tests is: TORVANE_DEADLINE_SCALE, for a build that runs slower
// than this machine's own, as under an emulator; 1 without it.
double DeadlineScale();

// Waits on whichever clock is in force, running the world's frames if there is a world. Throws at the deadline, scaled
// by DeadlineScale(), which fails the test at once and names the caller's line.
void WaitUntil(const std::function<bool()>& condition, double seconds = 60,
               std::source_location where = std::source_location::current());

} // namespace Torvane
