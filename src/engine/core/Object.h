#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Torvane {

class Object;

// What a handle checks. Slots are reused but never freed, so a stale handle can always read its slot.
struct LifeSlot {
    std::atomic<uint32_t> generation = 0;
    Object* object = nullptr;
};

// The base of everything that a `Ref` can point at and that can subscribe to an `Event`. A copy is a new identity.
class Object {
public:
    Object();
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // How many objects live now in the whole program, for watching that what a match makes it also ends.
    static size_t LiveCount();

protected:
    // Makes every handle read null now, ahead of the destructor.
    void Expire();

private:
    friend class RefBase;
    LifeSlot* slot;
};

} // namespace Torvane
