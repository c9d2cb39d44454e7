#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <vector>

namespace Torvane {

class Button;
class Graphic;
class InputField;
class Label;
class Selectable;
class TabController;

// The main menu proper: the player's name, the tabs and the start of matchmaking.
class MainMenuUI : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void StartBattleButtonClick();
    void CustomizationButtonClick();
    void SettingsButtonClick();
    void SavePlayerName();
    void StartButtonClick();
    void ExitButtonClick();

private:
    void WhenStarted() override;

    Ref<Label> playerNickName;
    Ref<SceneObject> busyIndicator;
    Ref<TabController> tabController;
};

// The name field. A name longer than 15 characters is cut to its first 15.
class NicknameChanger : public Component {
public:
    static constexpr size_t MaxLength = 15;

    void DescribeOperations(Operations& op) override;
    void UpdateNickname(const std::string& nickname);

private:
    void WhenStarted() override;

    Ref<InputField> inputField;
};

// The start button's text: "PLAY", or the time spent waiting for a match.
class MatchmakingTimerController : public Component {
public:
    void Describe(Fields& f) override;
    // "00 : 05"; the seconds are rounded up, so 59.5 s shows as "00 : 60".
    static std::string FormatTime(float seconds);
    float MatchmakingTime() const { return matchmakingTime; }

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;
    void OnStart();
    void OnStop();

    Ref<Label> timerText;
    float matchmakingTime = 0;
};

// Shows the selected preset, and offers a button for each valid one.
class SceneChangerMainMenu : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void ToggleDebugConsole();

private:
    void WhenStarted() override;
    void ShowSelected();

    Ref<Label> currentSceneText, currentGameModeText;
    Ref<Button> buttonPrefab;
    Ref<SceneObject> container;
};

// The gamepad's X button clicks the selected button, once for each press.
class JoystickUiInput : public Component {
private:
    void Update() override;
    bool isHeld = false;
};

namespace MainMenu {

// A hint that shows while its element is selected.
class Tooltip : public Component {
public:
    void Describe(Fields& f) override;
    virtual void Show();
    virtual void Hide();

protected:
    void WhenStarted() override;

private:
    void FadeTo(float alpha);

    std::vector<Ref<Graphic>> targetGraphics;
};

} // namespace MainMenu

// Shows its tooltip while it is selected.
class TooltipableElement : public Selectable {
public:
    void Describe(Fields& f) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    Ref<MainMenu::Tooltip> tooltip;
};

} // namespace Torvane
