#pragma once

#include "foundation/tuning/RemoteSettableValue.h"
#include "match/conditions/GameModeCondition.h"
#include "match/modes/GameMode.h"

namespace Torvane {

class PlayerStatistic;
class SquadStatistic;

// A condition that decides the match once: a result repeated later would only be refused.
class DecidingCondition : public GameModeCondition {
public:
    void OnStart() override { decided = false; }

protected:
    bool decided = false;
};

// The first player to reach the point target wins, every other player loses.
class WinLoseOnPlayerPointCountReach : public DecidingCondition {
public:
    RemoteSettableInt pointCountLimit{"point_count_limit", 10};

    void Describe(Fields& f) override;
    void OnStart() override;
    void OnEnd() override;

private:
    void WhenDestroyed() override { OnEnd(); }
    void OnPointCountChanged(Ref<PlayerStatistic> statistic, float total);
};

// The first squad to reach the point target wins, every other squad loses.
class WinLoseOnSquadPointCountReach : public DecidingCondition {
public:
    RemoteSettableInt pointsCountLimit{"points_count_limit", 10};

    void Describe(Fields& f) override;
    void OnStart() override;
    void OnEnd() override;

private:
    void WhenDestroyed() override { OnEnd(); }
    void OnPointsChanged(Ref<SquadStatistic> statistic);
};

// When the match time runs out, the leader on points wins (more damage dealt breaks a tie); it also keeps the clock.
class TimeoutCondition : public DecidingCondition {
public:
    RemoteSettableFloat maxGameTime{"max_game_time", 600};

    void Describe(Fields& f) override;
    void OnUpdate() override;
    // Whole seconds of the limit minus the match time: the full time before the start, negative after the end.
    TimeSpan GameTimeLeft() const;

protected:
    virtual void Decide() = 0;
};

class WinLoseOnTimeoutPlayerPointCountReach : public TimeoutCondition {
protected:
    void Decide() override;
};

class WinLoseOnTimeoutSquadPointCountReach : public TimeoutCondition {
protected:
    void Decide() override;
};

} // namespace Torvane
