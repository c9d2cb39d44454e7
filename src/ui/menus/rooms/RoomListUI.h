#pragma once

#include "engine/scene/Component.h"
#include "shell/online/MasterRooms.h"
#include "ui/menus/modals/ModalWindow.h"

#include <vector>

namespace Torvane {

class Button;
class Checkbox;
class Dropdown;
class InputField;
class Label;
class RoomContainer;
class Texture;
class TabController;

// The session-search tab: the open rooms, refreshed every two seconds, matchmaking, and for testers room creation.
class RoomListUI : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void UpdateRooms();
    void FindMatchButtonClick();
    void CreateButtonClick();
    void BackButtonClick();
    // Checks that the room is still open before it asks to join.
    void JoinRoom(const AvailableRoomInfo& room);

    const std::vector<AvailableRoomInfo>& AvailableRooms() const { return availableRooms; }
    const std::vector<Ref<RoomContainer>>& RoomContainers() const { return roomContainers; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    Routine AutoRefresh(float interval);
    Routine CheckRoomAvailability(int roomId);
    void OnFreeRoomsFounded(const std::vector<AvailableRoomInfo>& rooms);
    void ShowCreateButton(bool debugMode);

    Ref<TabController> tabController;
    Ref<RoomContainer> roomContainerPrefab;
    Ref<SceneObject> roomContainersParent;
    Ref<Button> roomCreateButton;
    // Shown while the list is empty.
    Ref<SceneObject> emptyListNote;
    float autoRefreshInterval = 2;

    bool isRoomListUpdated = false;
    std::vector<Ref<RoomContainer>> roomContainers;
    std::vector<AvailableRoomInfo> availableRooms;
};

// One room of the list.
class RoomContainer : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(const AvailableRoomInfo& room, Ref<RoomListUI> list);
    void JoinButtonClick();
    const AvailableRoomInfo& Room() const { return roomInfo; }

private:
    Ref<Label> roomNameText, playersCountText, roomModeText;
    AvailableRoomInfo roomInfo;
    Ref<RoomListUI> roomList;
};

// Where a tester names a room, sizes it, and asks the master server for it.
class RoomCreateWindow : public ModalWindow {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init(Shared<ModalParameters> parameters) override;
    void CreateButtonClick();
    // Whether the bot managers of this process fill the rooms it starts.
    void BotsToggle();

private:
    Ref<InputField> roomNameInputField, maxPlayersCountInputField;
    Ref<Checkbox> botsToggle;
};

// The squad size of a room that this client creates: option n is n + 1 members.
class RoomSquadLimit : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void UpdateValue();

private:
    void WhenStarted() override;
    Ref<Dropdown> dropdownComponent;
};

// Marks one of its buttons as the chosen one.
class RoomSelecteModeUI : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void SelectMode(Ref<Button> button);

private:
    Ref<Texture> idleSprite, selecteSprite;
    std::vector<Ref<Button>> buttonImages;
};

} // namespace Torvane
