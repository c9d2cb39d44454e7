/*
 * Counts heap allocations so that a test can read the total before and after a piece of code and
 * take the difference. The physics library's allocations are always counted, those of the replaced
 * operator new only where TORVANE_COUNTS_ALLOCATIONS is set.
 */
#include "support/AllocationCount.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstdlib>
#include <new>

namespace {

// One count for each thread, so other threads do not disturb a measurement and no lock is needed.
// It only grows: freeing takes nothing off.
thread_local std::size_t allocations = 0;

// The physics library allocates through functions of its own.
void* CountedAlloc(std::size_t size) {
    ++allocations;
    return std::malloc(size);
}

// The variable exists for its initialiser, which installs the hooks at program start. Both are set
// together because memory from malloc must go back through free.
[[maybe_unused]] const bool physicsCounted = (btAlignedAllocSetCustom(CountedAlloc, std::free), true);

} // namespace

#if TORVANE_COUNTS_ALLOCATIONS

// These allocate with malloc, so freeing with free is right wherever the compiler inlines them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

// Forwards to the single form, which does the counting, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

#endif

namespace Torvane {

std::size_t AllocationsSoFar() { return allocations; }

} // namespace Torvane
