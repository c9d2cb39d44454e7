#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Torvane {

// A latched event: whoever waits after it has happened is called at once, and is not kept. Whoever waited before
// is called at every raise. As with `Event`, a handler takes the argument or none.
template <class... Args> class GameEvent {
public:
    bool IsEventCaused() const { return isEventCaused; }

    template <class Owner, class Handler> Subscription WaitEvent(Owner* owner, Handler handler) {
        if (!isEventCaused) return OnEvent.Add(owner, std::move(handler));
        if constexpr (std::is_member_function_pointer_v<Handler>)
            CallNow(std::bind_front(handler, owner));
        else
            CallNow(std::move(handler));
        return Subscription::None;
    }
    template <class Owner, class Handler> Subscription WaitEvent(const Ref<Owner>& owner, Handler handler) {
        return WaitEvent(&*owner, std::move(handler));
    }

    // Removes the latest wait of this method.
    template <class Owner, class Method> void StopWaitEvent(const Owner& owner, Method method) {
        OnEvent.Remove(owner, method);
    }
    void StopWaitEvent(Subscription subscription) { OnEvent.Remove(subscription); }

    void InvokeEvent(Args... eventParameter) {
        isEventCaused = true;
        parameter = {eventParameter...};
        OnEvent(eventParameter...);
    }

    // Clears the mark alone: the handlers stay.
    void Reset() { isEventCaused = false; }

private:
    template <class Handler> void CallNow(Handler handler) const {
        if constexpr (std::is_invocable_v<Handler&, Args...>)
            std::apply(handler, decltype(parameter)(parameter));
        else
            handler();
    }

    Event<Args...> OnEvent;
    bool isEventCaused = false;
    std::tuple<std::remove_cvref_t<Args>...> parameter{};
};

} // namespace Torvane
