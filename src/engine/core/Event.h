#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Shared.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace Torvane {

// Names one handler of an event, so that a lambda can be removed again.
enum class Subscription : uint64_t { None };

// An ordered list of handlers, raised over a snapshot: a handler may add, remove, or destroy the event itself.
// A handler takes all of the event's arguments or none, and drops out by itself when its owner is destroyed.
template <class... Args> class Event {
public:
    template <class Owner, class Handler> Subscription Add(Owner* owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            return Append({Ref(owner), true, KeyOf(handler), Adapt(std::bind_front(handler, owner))});
        else
            return Append({Ref(owner), true, {}, Adapt(std::move(handler))});
    }
    template <class Owner, class Handler> Subscription Add(const Ref<Owner>& owner, Handler handler) {
        return Add(&*owner, std::move(handler));
    }
    // Without an owner: whatever the handler captures must outlive the event.
    template <class Handler> Subscription Add(Handler handler) {
        return Append({Ref<Object>(), false, {}, Adapt(std::move(handler))});
    }

    // Removes the latest subscription of this method.
    template <class Owner, class Method> void Remove(Owner* owner, Method method) {
        if (!entries) return;
        const auto found = std::find_if(entries->rbegin(), entries->rend(), [&](const Entry& entry) {
            return entry.BelongsTo(Ref(owner)) && entry.method == KeyOf(method);
        });
        if (found != entries->rend()) Remove(found->id);
    }
    template <class Owner, class Method> void Remove(const Ref<Owner>& owner, Method method) {
        Remove(owner.Get(), method);
    }
    void Remove(Subscription id) {
        if (entries) std::erase_if(Writable(), [&](const Entry& entry) { return entry.id == id; });
    }
    template <class Owner> void RemoveAll(Owner* owner) {
        if (entries) std::erase_if(Writable(), [&](const Entry& entry) { return entry.BelongsTo(Ref(owner)); });
    }
    void Clear() { entries.reset(); }
    bool IsEmpty() const { return !entries || std::ranges::none_of(*entries, &Entry::IsLive); }

    void operator()(Args... args) const {
        const Shared<const std::vector<Entry>> snapshot = entries;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot)
            if (entry.IsLive()) entry.call(args...);
    }

    // The handlers of one class: this is how the listeners that data has bound are copied with their object.
    template <class Handler> std::vector<Handler> HandlersOfType() const {
        std::vector<Handler> found;
        for (size_t i = 0; entries && i < entries->size(); ++i)
            if (const Handler* handler = (*entries)[i].call.template target<Handler>()) found.push_back(*handler);
        return found;
    }

private:
    using MethodKey = std::array<uintptr_t, 2>;

    struct Entry {
        RefBase owner = Ref<Object>();
        bool hasOwner = false;
        MethodKey method;
        std::function<void(Args...)> call;
        Subscription id = Subscription::None;

        bool IsLive() const { return !hasOwner || owner; }
        bool BelongsTo(const RefBase& other) const { return hasOwner && owner == other; }
    };

    template <class Method> static MethodKey KeyOf(Method method) {
        static_assert(sizeof method == sizeof(MethodKey));
        MethodKey key;
        std::memcpy(key.data(), &method, sizeof method);
        return key;
    }

    template <class Handler> static std::function<void(Args...)> Adapt(Handler handler) {
        if constexpr (std::is_invocable_v<Handler&, Args...>)
            return handler;
        else
            return [handler = std::move(handler)](Args...) mutable { handler(); };
    }

    Subscription Append(Entry entry) {
        entry.id = Subscription(++added);
        std::erase_if(Writable(), [](const Entry& old) { return !old.IsLive(); });
        return entries->emplace_back(std::move(entry)).id;
    }

    std::vector<Entry>& Writable() {
        if (!entries)
            entries = MakeShared<std::vector<Entry>>();
        else if (entries.use_count() > 1)
            entries = MakeShared<std::vector<Entry>>(*entries);
        return *entries;
    }

    Shared<std::vector<Entry>> entries;
    uint64_t added = 0;
};

} // namespace Torvane
