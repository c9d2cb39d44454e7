/*
 * Declares two rules built on player deaths, one that rewards a sole survivor and one that hands a
 * loss to whoever dies; both send destruction through OnEnd, so the same cleanup serves either way
 * out.
 */
#pragma once

#include "combat/impacts/Impact.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/conditions/GameModeCondition.h"

namespace Torvane {

class Health;

// The last player alive wins; with `checkWinOnOnlyOnePlayer`, also a player who is alone.
class WinOnLastAlivePlayer : public GameModeCondition {
public:
    // Matters only for starting the timer: a death or a removal triggers a check whatever its
    // value.
    bool checkWinOnOnlyOnePlayer = false;
    RemoteSettableFloat winCheckInterval{"win_check_interval", 5};

    void Describe(Fields& f) override;
    void OnStart() override;
    void OnEnd() override;

private:
    void WhenDestroyed() override { OnEnd(); }
    void OnPlayerDied(Ref<Health> target, ImpactSourceRef source);
    void OnPlayerRemoved(Ref<BaseController> player);
    void OnPlayerSpawned(Ref<BaseController> player);
    void Check();
    Routine PeriodicCheck();

    // Stays empty when OnStart starts no timer; OnEnd passes it to StopRoutine either way.
    RoutineHandle checkRoutine;
};

// A player who dies loses.
class LoseOnPlayerDeath : public GameModeCondition {
public:
    void OnStart() override;
    void OnEnd() override;

private:
    void WhenDestroyed() override { OnEnd(); }
    void OnPlayerDied(Ref<Health> target, ImpactSourceRef source);
    void OnPlayerSpawned(Ref<BaseController> player);
};

} // namespace Torvane
