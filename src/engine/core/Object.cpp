/*
 * Gives an object a slot when it is constructed and takes the slot back when it expires. Raising
 * the slot's generation first turns older handles null, even after another object moves in. One
 * mutex guards both slot lists.
 */
#include "engine/core/Object.h"

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

#include <deque>
#include <mutex>
#include <vector>

namespace Torvane {
namespace {

struct LifeSlots {
    std::mutex mutex;
    // A deque adds at its end without moving what it holds, so pointers to slots stay good.
    std::deque<LifeSlot> all;
    std::vector<LifeSlot*> free;
};

LifeSlots& TheLifeSlots() {
    static auto* slots = new LifeSlots; // Static objects still release their slots while the program exits.
    return *slots;
}

} // namespace

Object::Object() {
    LifeSlots& slots = TheLifeSlots();
    const std::lock_guard lock(slots.mutex);
    if (slots.free.empty()) slots.free.push_back(&slots.all.emplace_back());
    slot = slots.free.back();
    slots.free.pop_back();
    slot->object = this;
}

Object::~Object() { Expire(); }

size_t Object::LiveCount() {
    LifeSlots& slots = TheLifeSlots();
    const std::lock_guard lock(slots.mutex);
    return slots.all.size() - slots.free.size();
}

void Object::Expire() {
    // The destructor finds no slot here if a derived class expired the object earlier.
    if (!slot) return;
    LifeSlots& slots = TheLifeSlots();
    const std::lock_guard lock(slots.mutex);
    ++slot->generation;
    slots.free.push_back(std::exchange(slot, nullptr));
}

void RefBase::ThrowNull(const std::type_info& pointerType) const {
    std::string name = TypeName(pointerType);
    // Drops the star that ends a pointer type's name.
    name.pop_back();
    throw NullReference((slot ? "use of a destroyed " : "use of a missing ") + name);
}

} // namespace Torvane
