#pragma once

#include "ui/menus/modals/ModalWindow.h"

#include <vector>

namespace Torvane {

class Label;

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
    void DebugFillCharge();
    void SetScreenSize();
    void ToggleDebugWindow();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void Update() override;
    void ShowDebugControls(bool shown);
};

// The help window of a battle; its content is its template's.
class HelpModal : public ModalWindow {};

} // namespace Torvane
