#pragma once

#include "net/transport/SharedSlot.h"
#include <functional>
#include <mutex>
#include <vector>

namespace Torvane {

// An event that any thread may raise or subscribe to. It is raised over the list as it stood, so a handler may
// still be called just after its removal.
template <class... Args> class SharedEvent {
public:
    void Add(const void* owner, std::function<void(Args...)> handler) {
        Change([&](Handlers& list) { list.push_back({owner, std::move(handler)}); });
    }

    void Remove(const void* owner) {
        Change([&](Handlers& list) { std::erase_if(list, [&](const Entry& entry) { return entry.owner == owner; }); });
    }

    // Subscribes the handlers that another event has now, all under one owner.
    void AddAll(const void* owner, const SharedEvent& other) {
        if (const auto list = other.handlers.Get())
            for (const Entry& entry : *list) Add(owner, entry.handler);
    }

    void operator()(Args... args) const {
        if (const auto list = handlers.Get())
            for (const Entry& entry : *list) entry.handler(args...);
    }

private:
    struct Entry {
        const void* owner;
        std::function<void(Args...)> handler;
    };
    using Handlers = std::vector<Entry>;

    template <class Edit> void Change(Edit edit) {
        std::scoped_lock lock(changing);
        const auto old = handlers.Get();
        const auto list = old ? MakeShared<Handlers>(*old) : MakeShared<Handlers>();
        edit(*list);
        handlers.Set(list);
    }

    std::mutex changing;
    SharedSlot<const Handlers> handlers;
};

} // namespace Torvane
