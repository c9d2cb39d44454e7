/*
 * Runs the main menu's widgets: name display and tabs, the nickname field, the matchmaking timer
 * and the preset picker. They do not call one another but meet in shared state: the nickname lives
 * in `GameData`, the selected preset in `GamePresets()`, and the wait for a match is announced by
 * the master client's events. The start button sends the preset that the picker last switched to.
 */
#include "ui/menus/main/MainMenuUI.h"

#include "debug/DebugManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/NameGenerator.h"
#include "match/presets/GameModeLibrary.h"
#include "match/presets/GameModePresetSelector.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "ui/menus/tabs/TabController.h"

#include <cmath>

namespace Torvane {

REGISTER(MainMenuUI);
REGISTER(NicknameChanger);
REGISTER(MatchmakingTimerController);
REGISTER(SceneChangerMainMenu);

namespace {} // namespace

void MainMenuUI::Describe(Fields& f) {
    f("playerNickName", playerNickName);
    f("busyIndicator", busyIndicator);
    f("tabController", tabController);
}

void MainMenuUI::DescribeOperations(Operations& op) {
    op("StartBattleButtonClick", &MainMenuUI::StartBattleButtonClick);
    op("CustomizationButtonClick", &MainMenuUI::CustomizationButtonClick);
    op("SettingsButtonClick", &MainMenuUI::SettingsButtonClick);
    op("SavePlayerName", &MainMenuUI::SavePlayerName);
    op("StartButtonClick", &MainMenuUI::StartButtonClick);
    op("ExitButtonClick", &MainMenuUI::ExitButtonClick);
    // A second operation name for the same method, so both names work.
    op("ExitGame", &MainMenuUI::ExitButtonClick);
}

void MainMenuUI::WhenStarted() {
    const Ref<GameData> data = GameData::Current();
    // The generated name is stored before the label reads it, so a new player sees a name at once.
    if (data->UserNickname().empty()) data->SetUserNickname(NameGenerator::GenerateName());
    // A name is whatever a player typed, so it is never read as markup.
    if (playerNickName) playerNickName->SetPlainText(data->UserNickname());
    if (busyIndicator) busyIndicator->SetActive(false);
}

void MainMenuUI::StartBattleButtonClick() {
    // Debug mode opens the session search tab instead and sends no matchmaking request.
    if (DebugManager::DebugMode()) return tabController->SwitchTab(TabType::SessionSearch);
    GameMaster()->SendFindAndJoinToMatchMakingRoom(GamePresets()->SelectedGameModePreset());
}

void MainMenuUI::CustomizationButtonClick() { tabController->SwitchTab(TabType::Customization); }
void MainMenuUI::SettingsButtonClick() { tabController->SwitchTab(TabType::Settings); }
void MainMenuUI::SavePlayerName() { GameData::Current()->SetUserNickname(playerNickName->Text()); }

void MainMenuUI::StartButtonClick() {
    if (busyIndicator) busyIndicator->SetActive(true);
    GameNetwork()->ConnectToMasterServer();
}

void MainMenuUI::ExitButtonClick() { GameManager::instance->ExitGame(); }

void NicknameChanger::DescribeOperations(Operations& op) { op("UpdateNickname", &NicknameChanger::UpdateNickname); }

void NicknameChanger::WhenStarted() {
    inputField = FindComponent<InputField>();
    if (inputField) inputField->SetText(GameData::Current()->UserNickname());
}

// Counts characters of UTF-8 text rather than bytes, stores the cut name and corrects the field if
// it differs. An empty name passes through as empty.
void NicknameChanger::UpdateNickname(const std::string& nickname) {
    std::string cut = nickname;
    // Cut at a character, never inside one.
    size_t characters = 0, end = 0;
    // `end` is a byte offset and `characters` the limit. Sixteen "é" take 32 bytes; the loop stops
    // after 15 characters with `end` at 30.
    while (end < cut.size() && characters < MaxLength) {
        ++characters;
        // Steps over the lead byte, then over continuation bytes, which have the form 10xxxxxx.
        // For "é" (C3 A9) `end` moves by two.
        do ++end;
        while (end < cut.size() && (uint8_t(cut[end]) & 0xC0) == 0x80);
    }
    cut.resize(end);
    GameData::Current()->SetUserNickname(cut);
    // A name within the limit leaves the field untouched.
    if (inputField && inputField->Text() != cut) inputField->SetText(cut);
}

void MatchmakingTimerController::Describe(Fields& f) { f("timerText", timerText); }

std::string MatchmakingTimerController::FormatTime(float seconds) {
    // 125.2 s gives 2 whole minutes and a remainder of 5.2, rounded up to 6: "02 : 06". Exactly 60
    // s gives "01 : 00".
    const int minutes = int(std::floor(seconds / 60));
    const int rest = int(std::ceil(std::fmod(seconds, 60.f)));
    return fmt::format("{:02} : {:02}", minutes, rest);
}

void MatchmakingTimerController::WhenStarted() {
    GameMaster()->StartPendingRoomJoin.Add(this, &MatchmakingTimerController::OnStart);
    GameMaster()->StopPendingRoomJoin.Add(this, &MatchmakingTimerController::OnStop);
    // The wait may have begun before this component started and its event been missed, so the
    // present state is asked for once. The count then begins at zero from here.
    if (GameMaster()->IsRoomJoinPending()) return OnStart();
    OnStop();
}

void MatchmakingTimerController::WhenDestroyed() {
    // `GameMaster()` is called only while the manager's instance exists, since this may run as the
    // game is torn down.
    if (!GameManager::instance) return;
    GameMaster()->StartPendingRoomJoin.RemoveAll(this);
    GameMaster()->StopPendingRoomJoin.RemoveAll(this);
}

// Resets the time before enabling, so a second search does not continue the first one's count.
void MatchmakingTimerController::OnStart() {
    matchmakingTime = 0;
    timerText->SetText(FormatTime(0));
    SetEnabled(true);
}

// Disabling comes with the text: an `Update` after this would write the time over "PLAY".
void MatchmakingTimerController::OnStop() {
    SetEnabled(false);
    timerText->SetText("PLAY");
}

void MatchmakingTimerController::Update() {
    matchmakingTime += Time::Delta();
    timerText->SetText(FormatTime(matchmakingTime));
}

void SceneChangerMainMenu::Describe(Fields& f) {
    f("currentSceneText", currentSceneText);
    f("currentGameModeText", currentGameModeText);
    f("buttonPrefab", buttonPrefab);
    f("container", container);
}

void SceneChangerMainMenu::DescribeOperations(Operations& op) {
    op("ToggleDebugConsole", &SceneChangerMainMenu::ToggleDebugConsole);
}

// Shows the present selection first, as the event reports only later changes, then builds one
// button for each valid preset.
void SceneChangerMainMenu::WhenStarted() {
    ShowSelected();
    GamePresets()->GameModePresetChanged.Add(this, [this] { ShowSelected(); });
    for (const Ref<GameModePreset>& preset : GameData::Current()->gameModeLibrary->ValidPresets()) {
        const Ref<Button> button = Instantiate(buttonPrefab, container);
        button->Host()->SetActive(true);
        if (const Ref<Label> label = button->FindInChildren<Label>())
            label->SetText(FormatText("Map: [{0}] Game Mode: [{1}]", preset->mapInfo.MapSceneName(),
                                      EnumName(preset->gameModeType)));
        // The id is copied into the callback because the loop's `preset` reference does not
        // outlive its turn. The switch comes back through `GameModePresetChanged`, which refreshes
        // the labels.
        button->Clicked.Add(this, [id = preset->id] { GamePresets()->SwitchGameModePreset(id); });
    }
}

void SceneChangerMainMenu::ShowSelected() {
    const Ref<GameModePreset> preset = GamePresets()->SelectedGameModePreset();
    // With no preset selected the labels keep their former text.
    if (!preset) return;
    currentSceneText->SetText(FormatText("Current Map: {0}", preset->mapInfo.MapSceneName()));
    currentGameModeText->SetText(FormatText("Current GameMode: {0}", EnumName(preset->gameModeType)));
}

void SceneChangerMainMenu::ToggleDebugConsole() {
    if (const Ref<DebugManager> manager = GameDebug()) manager->enableConsole = !manager->enableConsole;
}

} // namespace Torvane
