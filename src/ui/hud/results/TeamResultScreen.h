/*
 * Presents a two-squad match during play and at its end. DeathMatchScoreTable follows the kills
 * live, while DeathMatchGameOverScreen clones memberInfoTemplate into one of two containers for
 * each player it lists and lets the clone fill itself through LoadInfo. StartOpen prepares the
 * content, Banner reveals it and AutoReturn ends in ExitGame.
 */
#pragma once

#include "engine/maths/Color.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "ui/hud/modules/UIModule.h"

namespace Torvane {

class Canvas;
class Health;
class Image;
class Label;
class PlayerController;
class SquadStatistic;

// The live score of a two-squad match: the squads' kills.
class DeathMatchScoreTable : public UIModuleElement {
public:
    Ref<Label> allyScore, enemyScore;

    void Describe(Fields& f) override;
    void Init(Ref<PlayerUI> playerUi) override;

private:
    void WhenDestroyed() override;
    void OnSquadKill(Ref<SquadStatistic> squad, Ref<Health> target);
};

// One player's row on the result screen.
class DeathMatchMemberInfoElement : public Component {
public:
    Ref<Label> nicknameText, killsText, assistsText, damageDealtText;
    Ref<Image> bgImage, avaImage;

    void Describe(Fields& f) override;
    void LoadInfo(Ref<PlayerController> player);
};

// The end of a two-squad match: a banner, then both squads' scores and players, and an exit that counts down.
class DeathMatchGameOverScreen : public UIModuleElement {
public:
    // Seconds the result stays up before the room is left; counting starts after the banner, not
    // at the match end.
    RemoteSettableFloat autoReturnDelay{"result_screen", "auto_return_delay", 10};
    // Used twice: it is handed to the label fade and added to the banner's waiting time.
    RemoteSettableFloat matchOverLabelDelay{"result_screen", "match_over_label_delay", 2};
    RemoteSettableFloat matchOverLabelDuration{"result_screen", "match_over_label_duration", 3};
    Ref<Label> allyTeamScoreText, enemyTeamScoreText, winLoseText;
    Ref<Image> winLoseBg;
    Ref<SceneObject> allyTeamContainer, enemyTeamContainer;
    // Its background colour serves for allies; enemy rows are recoloured.
    Ref<DeathMatchMemberInfoElement> memberInfoTemplate;
    Color allyColor = Colors::Blue, enemyColor = Colors::Red;
    Ref<Canvas> resultCanvas;
    Ref<Label> exitButtonText;
    std::string exitButtonMessage = "EXIT";
    Ref<Label> victoryLabel, victoryMatchOverLabel, matchOverLabel;
    // Each holds its routine while that runs and is emptied when it finishes, so stopping it early
    // or restarting the banner goes through these.
    RoutineHandle openRoutine, autoReturnRoutine;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void StartOpen(bool win);
    void ExitGame();

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnWin();
    void OnLose();
    void AddRow(Ref<SceneObject> container, Ref<PlayerController> player, bool enemy);
    Routine Banner(bool win);
    Routine AutoReturn();
};

} // namespace Torvane
