#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/core/OrderedMap.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class BaseController;
class CapturablePoint;
class CapturablePointsManager;
class Health;
class PlayerStatistic;
class Squad;

// A player's efficiency: points for kills in quick succession, for streaks, for kills just after the own death and
// for assists. The whole part of every award also goes into the player statistic's efficiency.
class PlayerEfficiencyStatistic : public ActorComponent {
public:
    RemoteSettableFloat pointsBaseValue{"points_base_value", 12};
    RemoteSettableFloat delayBetweenKills{"delay_between_kills", 7};
    // These two keys say streak, though both are about kills in quick succession.
    RemoteSettableInt maxMultipleKill{"max_kill_streak", 5};
    RemoteSettableString multipleKillAdditionalPointsPattern{"kill_streak_additional_points_pattern", "0/0.5/1/2/4"};
    RemoteSettableInt killStreakStart{"kill_streak_start", 3};
    RemoteSettableFloat killStreakCoefficient{"kill_streak_coefficient", 0.5f};
    RemoteSettableFloat killAfterDeathDelay{"kill_after_death", 1};
    RemoteSettableFloat killAfterDeathCoefficient{"kill_after_death_coefficient", 0.2f};
    RemoteSettableFloat assistCoefficient{"assist_coefficient", 0.2f};
    RemoteSettableFloat criticalAssistCoefficient{"critical_assist_coefficient", 0.5f};

    int currentMultipleKill = 0;
    int killStreak = 0;
    float points = 0;
    float lastKillTime = 0;
    float lastDeathTime = 0;
    // Entry i: the cumulative extra factor of an (i+1)-fold kill.
    std::vector<float> killStreakAdditionalPoints;

    Event<int, float> OnKill;
    Event<float> OnKillStreak, OnAssist, OnCriticalAssist, OnKillAfterDeath;

    void Describe(Fields& f) override;

    float PointsBaseValue() const { return pointsBaseValue; }
    bool IsKillStreak() const { return killStreak >= killStreakStart; }
    Shared<PlayerStatistic> Statistic() const { return playerStatistic; }

    void AddEfficiencyPoints(float value);
    // Parts that do not read as numbers count 0.
    void LoadPattern(const std::string& text);

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    static float MatchTime();
    // Missing entries of a short pattern count 0.
    float PatternAt(int index) const;
    void CountPointsOnKill(Ref<PlayerStatistic> statistic, Ref<Health> target);
    void CountPointsOnAssist(Ref<PlayerStatistic> statistic, Ref<Health> target);
    void CountPointsOnCriticalAssist(Ref<PlayerStatistic> statistic, Ref<Health> target);
    void OnDeath(Ref<Health> target, ImpactSourceRef source);

    Shared<PlayerStatistic> playerStatistic;
    Ref<Health> playerHealth;
};

// Lists the players' efficiency while the match runs.
class GameModeEfficiencyStatistic : public Component {
public:
    RemoteSettableBool isActive{"is_active", true};
    OrderedMap<int, Ref<PlayerEfficiencyStatistic>> playersEfficiencyStatistic;

    void Describe(Fields& f) override;

    bool IsActive() const { return isActive; }

    virtual void StartCollect();
    virtual void StopCollect();
    virtual void StartListenPlayer(Ref<BaseController> player);
    virtual void StopListenPlayer(Ref<BaseController>) {}

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    bool active = false;
};

// In the point modes, also rewards the players who stand on a point when their squad takes it or neutralises it.
class CaptureThePointEfficiencyStatisticModule : public GameModeEfficiencyStatistic {
public:
    RemoteSettableFloat capturePointCoefficient{"capture_point_coefficient", 1};
    RemoteSettableFloat neutralizePointCoefficient{"neutralize_point_coefficient", 2};
    Ref<CapturablePointsManager> capturablePointsManager;

    Event<int, float> OnCapture, OnNeutralize;

    void Describe(Fields& f) override;
    void OnValidate() override;

    void StartCollect() override;
    void StopCollect() override;

private:
    void PointCapture(Ref<Squad> squad, Ref<CapturablePoint> point);
    void PointNeutralize(Ref<Squad> squad, Ref<CapturablePoint> point);
    void Award(Ref<CapturablePoint> point, Ref<Squad> squad, bool ofSquad, float coefficient, Event<int, float>& event);
};

} // namespace Torvane
