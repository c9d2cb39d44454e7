#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class EnrageEffect;
class GameMode;
class WinLoseOnTimeoutSquadPointCountReach;

// A timed event of the match on the mode's object: a warning on every tenth of a second of its last stretch, then it
// starts once, "delay_time_seconds" of match time after the start, and holds the players still for a moment.
class InGameEvent : public Component {
public:
    Event<> OnInGameEventStarted, OnInGameEventWarned;
    RemoteSettableFloat delayTime{"delay_time_seconds", 15};
    RemoteSettableFloat warningTime{"warning_time", 10};
    RemoteSettableFloat playersFreezeTime{"players_freeze_duration", 1};
    Ref<GameMode> gameMode;
    // Its time left is the event's clock.
    Ref<WinLoseOnTimeoutSquadPointCountReach> winLoseOnTimeoutSquadPointCountReach;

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
    double TimeLeft() const;

    // The time left when the timer started.
    double startingSpan = 0;
};

// Enrages every client's own player: spells cool down and the dead come back sooner. Bots and the master client's
// player are spared.
class EnrageInGameEvent : public InGameEvent {
public:
    Ref<EnrageEffect> enrageEffect;

    void Describe(Fields& f) override;

protected:
    void InitInGameEvent() override;
};

} // namespace Torvane
