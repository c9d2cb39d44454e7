#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Torvane {

// Thrown by `->` on a null handle. The frame loop logs it and goes on; it always marks a bug.
struct NullReference : std::logic_error {
    using std::logic_error::logic_error;
};

// The part of a handle that does not depend on its type.
class RefBase {
public:
    explicit operator bool() const { return slot && slot->generation.load(std::memory_order_relaxed) == generation; }
    bool operator==(std::nullptr_t) const { return !bool(*this); }
    // Identity outlasts the object, so that a handle stays usable as a key.
    bool operator==(const RefBase& other) const { return slot == other.slot && generation == other.generation; }
    size_t Hash() const { return std::hash<const void*>()(slot); }
    Object* GetObject() const { return *this ? slot->object : nullptr; }
    // Asks the processor to fetch what telling whether the object lives reads, ahead of a long walk's later step.
    void Prefetch() const { __builtin_prefetch(slot); }

protected:
    RefBase() = default;
    explicit RefBase(const Object* object)
        : slot(object ? object->slot : nullptr), generation(slot ? slot->generation.load() : 0) {}
    [[noreturn]] void ThrowNull(const std::type_info& pointerType) const;

private:
    const LifeSlot* slot = nullptr;
    uint32_t generation = 0;
};

// A weak handle, which reads null once its object is destroyed. `T` may be forward-declared, or an interface.
template <class T> class Ref : public RefBase {
    template <class U> using IfConvertible = decltype(std::declval<T*&>() = std::declval<U*>());

public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, class = IfConvertible<U>> Ref(U* target) : RefBase(ObjectOf(target)), pointer(target) {}
    template <class U, class = IfConvertible<U>> Ref(const Ref<U>& other) : RefBase(other), pointer(other.Get()) {}
    // For look-ups that already know where in `object` the `T` lies.
    Ref(const Object* object, T* target) : RefBase(object), pointer(target) {}

    // For immediate use only; null once the object is gone.
    T* Get() const { return *this ? pointer : nullptr; }
    // The same for the object too, which may be gone by then: the fetch reads nothing.
    void Prefetch() const {
        RefBase::Prefetch();
        __builtin_prefetch(pointer);
    }
    T* operator->() const {
        if (!*this) ThrowNull(typeid(T*));
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    // The same object as another class or interface, or null if it is none.
    template <class U> Ref<U> As() const {
        U* target = dynamic_cast<U*>(GetObject());
        return target ? Ref<U>(GetObject(), target) : nullptr;
    }

    using RefBase::operator==;
    bool operator==(const Ref& other) const { return RefBase::operator==(other); }
    template <class U> bool operator==(const Ref<U>& other) const { return RefBase::operator==(other); }
    template <class U> bool operator==(const U* other) const { return GetObject() == ObjectOf(other); }

private:
    template <class U> static const Object* ObjectOf(const U* target) {
        if constexpr (std::is_base_of_v<Object, U>)
            return target;
        else
            return dynamic_cast<const Object*>(target);
    }

    T* pointer = nullptr;
};

template <class T> Ref(T*) -> Ref<T>;

template <class T> constexpr bool IsRef = false;
template <class T> constexpr bool IsRef<Ref<T>> = true;

} // namespace Torvane

template <class T> struct std::hash<Torvane::Ref<T>> {
    size_t operator()(const Torvane::Ref<T>& ref) const { return ref.Hash(); }
};
