#pragma once

#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "ui/hud/modules/UIModule.h"

namespace Torvane {

class Health;
class Label;
class PlayerStatistic;
class TextSizeUpdateController;
class SquadStatistic;
class WinLoseOnTimeoutSquadPointCountReach;

// The match clock: the wait before the start, then the time played.
class BattleTimeUi : public Component, public IUpdateable {
public:
    Ref<Label> battleTimeText;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsEnabled(); }
    void UpdateComponent() override;

private:
    void Update() override;
};

// The local player's kill count.
class FragsCounterUi : public Component {
public:
    Ref<Label> fragsText;
    // Pops the number at each change, where the HUD has one.
    Ref<TextSizeUpdateController> textSizeUpdateController;

    void Describe(Fields& f) override;

    void LinkToPlayer(Shared<PlayerStatistic> statistic);
    void UnlinkFromPlayer();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameStarted();
    void OnKill(Ref<PlayerStatistic> dealer, Ref<Health> target);
    void Show(int kills);

    Shared<PlayerStatistic> playerStatistic;
};

// Near the end of a timed team match: a warning before the time runs out, one when a squad nears the point limit,
// and a pulsing countdown over the last seconds. Each shows once.
class GameEndTimer : public Component {
public:
    Ref<Label> secondsWarning, pointsWarning, endTimer;
    float timerOriginalFontSize = 90;
    RemoteSettableFloat secondsToWarningRemote{"seconds_warning", 10};
    RemoteSettableInt pointsToWarningRemote{"points_warning", 10};
    RemoteSettableFloat warningDurationRemote{"warning_duration", 2};
    RemoteSettableFloat secondsToTimerRemote{"seconds_timer", 3};
    RemoteSettableFloat timerScaleRemote{"timer_scale", 1.5f};
    RemoteSettableFloat timerScaleStepRemote{"timer_scale_step", 0.2f};
    // Read by nothing.
    RemoteSettableFloat scaleDurationRemote{"scale_duration", 0.3f};

    Ref<WinLoseOnTimeoutSquadPointCountReach> winLoseOnTimeoutSquadPointCountReach;
    int maxPointsValue = 0;
    float totalGameSeconds = 0;
    bool isSecondsWarningDisplayed = false, isSecondsWarningCheckLocked = false;
    float secondsDisplayTime = 0;
    bool isPointsWarningDisplayed = false, isPointsWarningCheckLocked = false;
    float pointsDisplayTime = 0;
    bool isTimerDisplayed = false, isTimerCheckLocked = false;
    float timerDisplayTime = 0;
    int timerTime = 0;
    float timerScale = 1;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnGameModeInstantiated();
    void OnPointsChanged(Ref<SquadStatistic> statistic);
};

} // namespace Torvane
