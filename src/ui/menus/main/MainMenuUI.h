#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class Button;
class InputField;
class Label;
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

} // namespace Torvane
