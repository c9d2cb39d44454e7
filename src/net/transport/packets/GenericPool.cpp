/*
 * Keeps idle elements on a locked stack and gives each out as a unique pointer, so it tracks only
 * those waiting. Picking pops the stack, growing it first if it is empty; returning runs the
 * subclass hook, then pushes.
 */
#include "net/transport/packets/GenericPool.h"

#include <algorithm>

namespace Torvane::NetworkLib {

int GenericPoolBase::MaxElements() const {
    std::scoped_lock lock(mutex);
    return maxElements;
}

int GenericPoolBase::FreeElements() const {
    std::scoped_lock lock(mutex);
    return int(freeElements.size());
}

bool GenericPoolBase::IsDisposed() const {
    std::scoped_lock lock(mutex);
    return isDisposed;
}

void GenericPoolBase::Dispose() {
    std::scoped_lock lock(mutex);
    isDisposed = true;
    maxElements = 0;
    freeElements.clear();
}

bool GenericPoolBase::ReturnToPool(std::unique_ptr<Element> element) {
    // Runs outside the lock and before the disposed test, so what the element wraps is released
    // even when the pool no longer keeps it.
    OnReturningToPool(*element);
    std::scoped_lock lock(mutex);
    if (isDisposed) return false;
    freeElements.push_back(std::move(element));
    return true;
}

void GenericPoolBase::AddElements(int count) {
    // Takes no lock, because PickElement calls this with the mutex already held.
    for (int i = 0; i < count; ++i) freeElements.push_back(CreateElement());
    maxElements += count;
}

std::unique_ptr<GenericPoolBase::Element> GenericPoolBase::PickElement() {
    std::scoped_lock lock(mutex);
    if (freeElements.empty()) {
        if (isDisposed || !autoGrow) return nullptr;
        // With 64 made and none waiting, 64 more are made; a pool begun with 0 grows by 1.
        AddElements(std::max(maxElements, 1));
    }
    std::unique_ptr<Element> element = std::move(freeElements.back());
    freeElements.pop_back();
    return element;
}

} // namespace Torvane::NetworkLib
