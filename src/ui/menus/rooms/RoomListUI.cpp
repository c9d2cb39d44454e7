/*
 * Lists the open rooms, lets the player join one, and gives testers a window for creating their
 * own. A timer asks the master server for rooms; the answer comes back through
 * `OnFreeRoomsFounded`, which filters it, rebuilds the rows and sets `isRoomListUpdated`. A click
 * on a row returns to `RoomListUI::JoinRoom`, which asks for a new list and waits on that flag
 * before it sends the join. The smaller components set the squad limit and mark the chosen mode
 * button.
 */
#include "ui/menus/rooms/RoomListUI.h"

#include "ai/managers/BotManager.h"
#include "debug/DebugManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Checkbox.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "match/presets/GameModeLibrary.h"
#include "match/presets/GameModePresetSelector.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "ui/menus/tabs/TabController.h"

#include <algorithm>
#include <optional>

namespace Torvane {

REGISTER(RoomListUI);
REGISTER(RoomContainer);
REGISTER(RoomCreateWindow);
REGISTER(RoomSquadLimit);
REGISTER(RoomSelecteModeUI);

namespace {

void ShowInfo(const std::string& message) {
    GameModals()->CreateModal(MakeShared<InfoModalParameters>("Info", message));
}

// Refuses with a word to the player while a join is pending.
bool RefusedWhilePending() {
    if (!GameMaster()->IsRoomJoinPending()) return false;
    Log::Warning("[NetworkManager] Room joining is already pending!");
    ShowInfo("Room joining is already pending!");
    return true;
}

// Empty unless the text parses to 0 through 255. The range is tested before the cast, which would
// otherwise wrap: "300" would become 44, but here it gives nothing.
std::optional<uint8_t> ParseByte(const std::string& text) {
    const std::optional<int> value = ParseInt(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return uint8_t(*value);
}

} // namespace

void RoomListUI::Describe(Fields& f) {
    f("tabController", tabController);
    f("roomContainerPrefab", roomContainerPrefab);
    f("roomContainersParent", roomContainersParent);
    f("roomCreateButton", roomCreateButton);
    f("emptyListNote", emptyListNote);
    f("autoRefreshInterval", autoRefreshInterval);
}

void RoomListUI::DescribeOperations(Operations& op) {
    op("UpdateRooms", &RoomListUI::UpdateRooms);
    op("FindMatchButtonClick", &RoomListUI::FindMatchButtonClick);
    op("CreateButtonClick", &RoomListUI::CreateButtonClick);
    op("BackButtonClick", &RoomListUI::BackButtonClick);
}

// The create button is set once by hand, because the subscription covers just the switches that
// come later. The note starts visible, as no rooms have been received yet.
void RoomListUI::WhenStarted() {
    StartRoutine(AutoRefresh(autoRefreshInterval));
    GameMaster()->OnFreeRoomsFounded.Add(this, &RoomListUI::OnFreeRoomsFounded);
    DebugManager::DebugModeSwitched.Add(this, &RoomListUI::ShowCreateButton);
    ShowCreateButton(DebugManager::DebugMode());
    if (emptyListNote) emptyListNote->SetActive(true);
}

// Both events belong to others and can outlive this tab, so its handlers must be taken off. The
// master client may be gone by now, hence the check.
void RoomListUI::WhenDestroyed() {
    DebugManager::DebugModeSwitched.RemoveAll(this);
    if (const Ref<MasterServerClient> master = GameMaster()) master->OnFreeRoomsFounded.RemoveAll(this);
}

void RoomListUI::ShowCreateButton(bool debugMode) {
    if (roomCreateButton) roomCreateButton->Host()->SetActive(debugMode);
}

Routine RoomListUI::AutoRefresh(float interval) {
    while (true) {
        UpdateRooms();
        co_await Seconds(interval);
        // Read again after each wait, so a changed interval takes hold from the next wait on.
        interval = autoRefreshInterval;
    }
}

void RoomListUI::UpdateRooms() {
    if (!GameMaster()->IsConnected()) return Log::Info("Not connected to server!");
    // Cleared before the request goes out. Cleared afterwards, it could wipe out an answer that
    // arrived during the send, and `CheckRoomAvailability` would go on waiting.
    isRoomListUpdated = false;
    GameMaster()->SendFindFreeRooms();
}

// Replaces the whole list with each answer; rows are not matched up with the previous ones. Of
// five rooms, one with an unknown preset and one with an invalid preset, three rows are made.
void RoomListUI::OnFreeRoomsFounded(const std::vector<AvailableRoomInfo>& rooms) {
    const Ref<GameModeLibrary> library = GameData::Current()->gameModeLibrary;
    availableRooms.clear();
    std::ranges::copy_if(rooms, std::back_inserter(availableRooms), [&](const AvailableRoomInfo& room) {
        // The order matters: the lookup is dereferenced only once the library is known to contain
        // the preset.
        return library->ContainGameModePreset(room.gameModePresetId) &&
               library->FindGameModePreset(room.gameModePresetId)->isValid;
    });
    // Set once `availableRooms` is complete, since the waiting join check searches that list.
    isRoomListUpdated = true;
    // The rows are scene objects of their own, so clearing the vector alone would leave them on
    // screen.
    for (const Ref<RoomContainer>& entry : roomContainers)
        if (entry) entry->Host()->Destroy();
    roomContainers.clear();
    for (const AvailableRoomInfo& room : availableRooms) {
        const Ref<RoomContainer> entry = Instantiate(roomContainerPrefab, roomContainersParent);
        // A copy of a template that is kept inactive would otherwise stay hidden.
        entry->Host()->SetActive(true);
        entry->Init(room, this);
        roomContainers.push_back(entry);
    }
    if (emptyListNote) emptyListNote->SetActive(availableRooms.empty());
}

void RoomListUI::FindMatchButtonClick() {
    GameMaster()->SendFindAndJoinToMatchMakingRoom(GamePresets()->SelectedGameModePreset());
}

void RoomListUI::CreateButtonClick() {
    // Hiding the button does not keep the registered operation from being called, so the mode is
    // tested here too.
    if (!DebugManager::DebugMode()) return Log::Warning("Room creation is not allowed!");
    if (RefusedWhilePending()) return;
    GameModals()->CreateModal(MakeShared<RoomCreateModalParameters>());
}

void RoomListUI::BackButtonClick() { tabController->SwitchTab(TabType::MainMenu); }

void RoomListUI::JoinRoom(const AvailableRoomInfo& room) {
    if (RefusedWhilePending()) return;
    // Passes the id by value, not the room. The reference usually points into a `RoomContainer`,
    // and the coming answer destroys that row while the routine is still suspended.
    StartRoutine(CheckRoomAvailability(room.roomId));
}

// The first list to arrive after the request ends the wait, whether this call or the timer asked
// for it. The room must have passed the preset filter to count as found.
Routine RoomListUI::CheckRoomAvailability(int roomId) {
    UpdateRooms();
    co_await Until([this] { return isRoomListUpdated; });
    const bool found =
        std::ranges::any_of(availableRooms, [&](const AvailableRoomInfo& room) { return room.roomId == roomId; });
    if (found) {
        GameMaster()->SendJoinRoom(roomId);
    } else {
        ShowInfo("Room not available any more. Find other room to join!");
    }
}

void RoomContainer::Describe(Fields& f) {
    f("roomNameText", roomNameText);
    f("playersCountText", playersCountText);
    f("roomModeText", roomModeText);
}

void RoomContainer::DescribeOperations(Operations& op) { op("JoinButtonClick", &RoomContainer::JoinButtonClick); }

void RoomContainer::Init(const AvailableRoomInfo& room, Ref<RoomListUI> list) {
    // A copy, because the list's own vector is cleared with the next answer while a row may still
    // be clicked.
    roomInfo = room;
    roomList = list;
    // A room's name is whatever its maker typed.
    roomNameText->SetPlainText(room.roomName);
    // With 3 players in a room for 8 this reads "3/8".
    playersCountText->SetText(FormatText("{0}/{1}", room.currentPlayers, room.maxPlayers));
    if (roomModeText)
        roomModeText->SetText(FormatText("{0}  ·  {1}", EnumName(room.gameMode), EnumName(room.mapScene)));
}

void RoomContainer::JoinButtonClick() {
    Log::Info("JoinButtonClick");
    if (roomList) roomList->JoinRoom(roomInfo);
}

void RoomCreateWindow::Describe(Fields& f) {
    // The base adds its own fields first; without this call the window's type and its opening and
    // closing flags would go undescribed.
    ModalWindow::Describe(f);
    f("roomNameInputField", roomNameInputField);
    f("maxPlayersCountInputField", maxPlayersCountInputField);
    f("botsToggle", botsToggle);
}

void RoomCreateWindow::DescribeOperations(Operations& op) {
    ModalWindow::DescribeOperations(op);
    op("CreateButtonClick", &RoomCreateWindow::CreateButtonClick);
    op("BotsToggle", &RoomCreateWindow::BotsToggle);
}

void RoomCreateWindow::Init(Shared<ModalParameters> parameters) {
    // It reads nothing of them, so it opens all the same.
    Expect<RoomCreateModalParameters>(parameters);
    // The fields are filled before the base `Init`, which raises `Initiated` and lets the window
    // open, so listeners and the player find the defaults in place.
    roomNameInputField->SetText(GameData::Current()->UserNickname() + "'s room");
    maxPlayersCountInputField->SetText(std::to_string(GameNetwork()->defaultMaxPlayers));
    botsToggle->SetOn(BotManager::EnableBots());
    ModalWindow::Init(parameters);
}

// Sends the request and closes without waiting for the server's answer. While a join is pending,
// or when the player count is not a byte, nothing is sent and the window stays open with its text.
void RoomCreateWindow::CreateButtonClick() {
    if (RefusedWhilePending()) return;
    const std::optional<uint8_t> maxPlayers = ParseByte(maxPlayersCountInputField->Text());
    if (!maxPlayers) return;
    GameMaster()->SendCreateRoom(roomNameInputField->Text(), GamePresets()->SelectedGameModePreset(), *maxPlayers);
    CloseWindow();
}

// Takes effect on the click, not on creation, so closing the window without creating a room keeps
// the new setting.
void RoomCreateWindow::BotsToggle() { BotSettings::Current().enableBots = botsToggle->IsOn(); }

void RoomSquadLimit::Describe(Fields& f) { f("dropdownComponent", dropdownComponent); }

void RoomSquadLimit::DescribeOperations(Operations& op) { op("UpdateValue", &RoomSquadLimit::UpdateValue); }

// The dropdown counts from 0 and the limit from 1: a limit of 4 selects option 3, and
// `UpdateValue` turns option 3 back into 4.
void RoomSquadLimit::WhenStarted() { dropdownComponent->SetValue(GameData::Current()->squadLimit - 1); }

void RoomSquadLimit::UpdateValue() { GameData::Current()->squadLimit = uint8_t(dropdownComponent->Value() + 1); }

void RoomSelecteModeUI::Describe(Fields& f) {
    f("idleSprite", idleSprite);
    f("selecteSprite", selecteSprite);
    f("buttonImages", buttonImages);
}

void RoomSelecteModeUI::DescribeOperations(Operations& op) { op("SelectMode", &RoomSelecteModeUI::SelectMode); }

// Every listed button is repainted in one pass, so the previous choice needs no remembering. Null
// entries and buttons without an image are skipped, and a button outside the list leaves them all
// idle.
void RoomSelecteModeUI::SelectMode(Ref<Button> button) {
    for (const Ref<Button>& each : buttonImages)
        if (const Ref<Image> image = each ? each->FindComponent<Image>() : nullptr)
            image->sprite = each == button ? selecteSprite : idleSprite;
}

} // namespace Torvane
