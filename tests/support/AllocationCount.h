#pragma once

#include <cstddef>

// Whether this test program counts allocations: not under the sanitizers, which keep the allocator to themselves.
// Tests of allocation exist only where it does.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define TORVANE_COUNTS_ALLOCATIONS 1
#else
#define TORVANE_COUNTS_ALLOCATIONS 0
#endif

namespace Torvane {

// How many times this thread has allocated with `new` so far.
std::size_t AllocationsSoFar();

} // namespace Torvane
