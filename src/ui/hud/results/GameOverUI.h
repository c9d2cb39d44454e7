#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Animator;
class BaseController;
class Graphic;
class Label;
class PlayerStatistic;

// The statistics block of the result panel.
class GameOverUIStat : public Component {
public:
    Ref<Animator> animator;
    bool toggled = false;
    Ref<Label> killsNumText, assistsNumText, damageDealedNumText, damageTakenNumText, itemsGatheredNumText,
        itemsUsedNumText, spellsGatheredNumText, spellsUsedNumText, accuracyNumText, runDistanceNumText,
        chestsOpenedNumText;

    void Describe(Fields& f) override;

    void LoadStat(const PlayerStatistic& playerStatistic);
    void Toggle();
};

// The result panel of the HUD: the place, and who killed the player.
class GameOverUI : public Component {
public:
    Ref<Label> winText, killerText, killerCountText;
    Ref<SceneObject> killerInfo;
    Ref<GameOverUIStat> gameOverUiStat;
    Ref<Animator> animator;
    bool statisticOpened = false;
    std::vector<Ref<Graphic>> childsImages, childsTexts;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Open(int placement, Ref<BaseController> dealerController, bool isWin);
    void UpdateKillerInfo(const std::string& dealerName, int dealerKills);
    void OpenStat();
    void ExitGame();
    bool IsOpen() const { return isOpen; }

    // A bot counts one kill; a player his own.
    static int KillsOf(const Ref<BaseController>& dealer);

private:
    void WhenStarted() override;
    void Show(bool shown);

    bool isOpen = false;
};

} // namespace Torvane
