/*
 * Shows a score race and the remaining time in two separate families of HUD elements. The views
 * under PointsPanelViewBase share the clock label, the player connection and the means of hiding;
 * the derived ones add their score source and limit. PointPanelTeamBar stands outside that
 * hierarchy and follows the same pattern with fill images. In both, Init resolves the mode's
 * conditions, events write the scores, and Update writes the clock once isActive is set.
 */
#pragma once

#include "engine/maths/Color.h"
#include "match/modes/GameMode.h"
#include "ui/hud/modules/UIModule.h"

#include <vector>

namespace Torvane {

class EnrageInGameEvent;
class Graphic;
class Health;
class Image;
class Label;
class PlayerController;
class PlayerStatistic;
class SquadStatistic;
class WinLoseOnTimeoutPlayerPointCountReach;
class WinLoseOnTimeoutSquadPointCountReach;

// The score race and the time left of a point-limited mode.
class PointsPanelViewBase : public UIModuleElement {
public:
    Ref<Label> matchTime;
    // Null until the local player has spawned; the squad comparison needs it.
    Ref<PlayerController> localPlayer;
    std::vector<Ref<Image>> imageComponents;
    std::vector<Ref<Label>> textComponents;
    bool isActive = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void Init(Ref<PlayerUI> playerUi) override;

    virtual void ConnectToPlayer(Ref<PlayerController> player);
    virtual void SetMatchTime(TimeSpan timeLeft);
    // Goes through the virtual SetState, so an override of that also changes what disabling does.
    virtual void DisablePointPanel() { SetState(false); }
    virtual void SetState(bool state);
    virtual void Show(bool state);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
};

// Deathmatch: the local player's kills against the limit.
class PointsPanelViewDM : public PointsPanelViewBase {
public:
    Ref<Label> maxFrags, points;
    // Null until the game starts, and afterwards too if the mode has no such condition.
    Ref<WinLoseOnTimeoutPlayerPointCountReach> winLoseOnTimeoutPlayerPointCountReach;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

    void SetMaxFlag(int value);
    void SetPoint(int value);
    void UpdateStats(Ref<PlayerStatistic> statistic, Ref<Health> target);

private:
    void WhenDestroyed() override;
    void Update() override;
    void OnGameStarted();

    // Set at the game start and shared, so its Kill event can still be unsubscribed when the view
    // is destroyed.
    Shared<PlayerStatistic> localStatistic;
};

// Team deathmatch: both teams' points against the limit.
class PointsPanelViewTDM : public PointsPanelViewBase {
public:
    Ref<Label> maxFrags, team1Points, team2Points;
    Ref<WinLoseOnTimeoutSquadPointCountReach> winLoseOnTimeoutSquadPointCountReach;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

    void SetMaxFlag(int value);
    // The label is passed in because both teams share this method; a null one is ignored.
    void SetPoint(Ref<Label> text, int value);
    void UpdateStats(Ref<SquadStatistic> statistic);

private:
    void WhenDestroyed() override;
    void Update() override;
};

// Two bars, the own team's and the enemy's, with the time left; the clock takes the enrage colour when the mode's
// enrage starts.
class PointPanelTeamBar : public UIModuleElement {
public:
    enum class TargetPointBar : int { Ally = 0, Enemy = 1 };

    Ref<Image> allyBarImage, enemyBarImage;
    Ref<Label> allyBarText, enemyBarText, sessionTimeText;
    Color enrageColor = ColorFromBytes(0xF0, 0x28, 0x4E);
    bool isActive = false;
    // The score at which a bar is full. At 0 there is no limit and both bars stay empty.
    int maxValue = 0;
    Ref<PlayerController> localPlayer;
    Ref<WinLoseOnTimeoutSquadPointCountReach> winLoseOnTimeoutSquadPointCountReach;
    Ref<EnrageInGameEvent> enrageController;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

    void ResetPointBars();
    // Writes the number and the fill of one side; throws std::out_of_range for a target outside
    // the enum.
    void ChangePointValue(int value, TargetPointBar target);
    virtual void SetMatchTime(TimeSpan timeLeft);
    void UpdateStats(Ref<SquadStatistic> statistic);
    void ConnectToPlayer(Ref<PlayerController> player) { localPlayer = player; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnGameModeInstantiated();
    void OnEnrage();
};

} // namespace Torvane
