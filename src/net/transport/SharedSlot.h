#pragma once

#include "engine/core/Shared.h"
#include <mutex>

namespace Torvane {

// A shared pointer that one thread may replace while others read it. The standard atomic one upsets the thread
// sanitizer of g++ 12.
template <class T> class SharedSlot {
public:
    Shared<T> Get() const {
        std::scoped_lock lock(mutex);
        return value;
    }

    // What it held before is released outside the lock.
    void Set(Shared<T> replacement) {
        std::scoped_lock lock(mutex);
        value.swap(replacement);
    }

private:
    mutable std::mutex mutex;
    Shared<T> value;
};

} // namespace Torvane
