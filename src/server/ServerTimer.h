#pragma once

#include "engine/platform/RepeatingTimer.h"
#include "net/transport/SharedEvent.h"

#include <memory>
#include <mutex>
#include <optional>

namespace Torvane::InstanceServer {

// The tick that drives session time-outs, the room's periodic work and the expiry of votes.
class ServerTimer {
public:
    // Every tick runs under the given lock.
    void StartMainTimer(float rate, std::mutex& locker) {
        aTimer.emplace(rate, [this, &locker] {
            const std::scoped_lock lock(locker);
            OnTimedEvent();
        });
    }

    // Calls every subscriber, over the list as it stood.
    void OnTimedEvent() const { OnTimerTick(); }

    void Stop() { aTimer.reset(); }

    // The timer does not keep its subscribers alive.
    template <class T> void Subscribe(const Shared<T>& subscriber) {
        OnTimerTick.Add(subscriber.get(), [weak = std::weak_ptr(subscriber)] {
            if (const Shared<T> alive = weak.lock()) alive->OnTimerTick();
        });
    }

    void Unsubscribe(const void* subscriber) { OnTimerTick.Remove(subscriber); }

private:
    SharedEvent<> OnTimerTick;
    std::optional<RepeatingTimer> aTimer;
};

} // namespace Torvane::InstanceServer
