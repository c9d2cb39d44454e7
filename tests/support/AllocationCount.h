#pragma once

#include <cstddef>

namespace Torvane {

// Whether this test program counts allocations: not under the sanitizers, which keep the allocator to themselves.
bool CountsAllocations();

// How many times this thread has allocated with `new` so far.
std::size_t AllocationsSoFar();

} // namespace Torvane
