#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class GameMode;

// A timed event of the match on the mode's object: a warning on every tenth of a second of its last stretch, then it
// starts once, "delay_time_seconds" of match time after the start, and holds the players still for a moment.
class InGameEvent : public Component {
public:
    Event<> OnInGameEventStarted, OnInGameEventWarned;
    RemoteSettableFloat delayTime{"delay_time_seconds", 15};
    RemoteSettableFloat warningTime{"warning_time", 10};
    RemoteSettableFloat playersFreezeTime{"players_freeze_duration", 1};
    Ref<GameMode> gameMode;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    virtual void StartTimer();
    virtual Routine Timer();
    // What the event does.
    virtual void InitInGameEvent() = 0;

private:
    // Seconds of match time since the timer started.
    float Elapsed() const;

    double startingSpan = 0;
};

} // namespace Torvane
