#pragma once

#include "ui/menus/modals/ModalWindow.h"

#include <vector>

namespace Torvane {

class Label;
class WeaponChooser;

// The pause menu of a battle: leaving the match, switching the HUD and post-processing, and testers' functions.
class CoreMenuModal : public ModalWindow {
public:
    Ref<SceneObject> debugPanel, debugButton, exitConfirmWindow;
    Ref<Label> postButtonText, uiStateText, graphicTierText;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void ExitClick();
    void ToggleExitConfirm();
    void ToggleUi();
    void TogglePostProcessing();
    void ToggleDebugPanel();
    void RefreshClick();
    void StartGame();
    // Asks the master client to switch on the bots of a mode that keeps its room full.
    void SpawnBot();
    void DebugFillCharge();
    void SetScreenSize();
    void ToggleDebugWindow();
    // Everyone's way out of a place where the player is stuck, through the battle hub's health methods.
    void StackResolve();
    // The weapon choosers of the scene, found on first use, come and go together.
    void SwitchChoosers();
    // The testers' squad window and spell-crafting panel, where the battle hub's first child carries them.
    void ToggleSquadsWindow();
    void ToggleDebugSpellPanel();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void Update() override;

    std::vector<Ref<WeaponChooser>> choosers;
    bool choosersFound = false;
    void ShowDebugControls(bool shown);
};

// The help window of a battle; its content is its template's.
class HelpModal : public ModalWindow {};

} // namespace Torvane
