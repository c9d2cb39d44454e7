#include "match/modules/InGameEvent.h"

#include "match/modes/GameMode.h"

#include <chrono>

namespace Torvane {

void InGameEvent::Describe(Fields& f) {
    f("delayTime", delayTime);
    f("warningTime", warningTime);
    f("playersFreezeTime", playersFreezeTime);
    f("gameMode", gameMode);
}

void InGameEvent::OnValidate() {
    if (!gameMode) gameMode = FindComponent<GameMode>();
}

void InGameEvent::WhenCreated() {
    if (gameMode) gameMode->onGameStarted.WaitEvent(this, &InGameEvent::StartTimer);
}

void InGameEvent::WhenDestroyed() {
    if (gameMode) gameMode->onGameStarted.StopWaitEvent(this, &InGameEvent::StartTimer);
}

void InGameEvent::StartTimer() {
    WhenDestroyed();
    startingSpan = std::chrono::duration<double>(gameMode->GameSessionTime()).count();
    StartRoutine(Timer());
}

float InGameEvent::Elapsed() const {
    return float(std::chrono::duration<double>(gameMode->GameSessionTime()).count() - startingSpan);
}

Routine InGameEvent::Timer() {
    for (float t = delayTime; t >= 0;) {
        co_await Seconds(0.1f);
        t -= 0.1f;
        const float elapsed = Elapsed();
        if (elapsed > delayTime - warningTime) OnInGameEventWarned();
        if (elapsed >= delayTime) break;
    }
    OnInGameEventStarted();
    InitInGameEvent();
}

} // namespace Torvane
