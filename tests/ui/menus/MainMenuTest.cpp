/*
 * Loads the main menu scene in a test game and works its name field, room list, room creation
 * window and skin list; the matchmaking clock's text is checked without a scene. Widgets are
 * reached by their path under the tab controller's object, while modal windows are opened through
 * the modal manager and looked up by type after a step. A reply of the master server is played by
 * calling its handler. The results are read from the shared game data and bot settings as well as
 * from the widgets.
 */
#include "ai/managers/BotManager.h"
#include "debug/DebugManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Checkbox.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/menus/main/MainMenuUI.h"
#include "ui/menus/rooms/RoomListUI.h"
#include "ui/menus/tabs/TabController.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

TEST(MatchmakingTimer, RoundsTheSecondsUpAndWidensTheMinutes) {
    // The minutes are split off first and the rest is then rounded up, with no carry: 59.5 is 0
    // minutes and 59.5 seconds, shown as "00 : 60". 6000.5 is 100 minutes and half a second, and
    // the minutes simply grow past two digits.
    const std::vector<std::pair<float, std::string>> shown{
        {0, "00 : 00"},  {0.2f, "00 : 01"},  {59.5f, "00 : 60"},
        {60, "01 : 00"}, {60.2f, "01 : 01"}, {6000.5f, "100 : 01"},
    };
    for (const auto& [seconds, text] : shown) EXPECT_EQ(MatchmakingTimerController::FormatTime(seconds), text);
}

struct MainMenu : testing::Test {
    MainMenu() {
        SceneDirector::Current().LoadNow("MainMenu");
        // The step lets the scene's objects start before a test reads or works them.
        game.Step(0.1f);
    }

    Ref<SceneObject> Find(const std::string& path) const {
        return SceneObject::FindInScenes<TabController>()->Host()->Child(path);
    }
    Ref<MasterServerClient> Master() const { return game.Hub().networkManager->masterServerClient; }

    TestGame game;
};

TEST_F(MainMenu, CutsALongNameToFifteenCharacters) {
    const Ref<InputField> field = Find("Main/Name/Field")->FindComponent<InputField>();
    EXPECT_EQ(field->Text(), GameData::Current()->UserNickname());
    // The first letter takes two bytes in UTF-8, so the fifteen characters kept are sixteen bytes.
    // A cut that counted bytes would lose the "o" at the end.
    Find("Main/Name/Field")->FindComponent<NicknameChanger>()->UpdateNickname("Ąbcdefghijklmnopqrst");
    EXPECT_EQ(GameData::Current()->UserNickname(), "Ąbcdefghijklmno");
    EXPECT_EQ(field->Text(), "Ąbcdefghijklmno");

    // An empty name keeps the stored one.
    Find("Main/Name/Field")->FindComponent<NicknameChanger>()->UpdateNickname("");
    EXPECT_EQ(GameData::Current()->UserNickname(), "Ąbcdefghijklmno");
    EXPECT_EQ(CountLogged("Try to set empty user name!"), 1);
}

TEST_F(MainMenu, TheRoomListKeepsPlayableRoomsAndShowsTheirNamesAsTyped) {
    const Ref<RoomListUI> list = Find("Rooms")->FindComponent<RoomListUI>();
    const auto room = [](int id, std::string name, uint8_t preset) {
        return AvailableRoomInfo{.roomId = id,
                                 .roomName = std::move(name),
                                 .gameModePresetId = preset,
                                 .maxPlayers = 6,
                                 .currentPlayers = 2};
    };
    // What their makers typed, tags and the label's own escape among it.
    const std::vector<std::string> typed{"<color=#FF0000>Red</color> room", "Fox<lt>3", "Fox's room"};
    // Preset 7 is the one that cannot be played, so "Lost" is left out and rooms 1, 3 and 4 stay
    // in the order they were sent.
    Master()->OnFreeRoomsFounded(
        {room(1, typed[0], 100), room(2, "Lost", 7), room(3, typed[1], 100), room(4, typed[2], 100)});
    game.Step(0.1f);
    ASSERT_EQ(list->RoomContainers().size(), 3u);
    EXPECT_EQ(list->RoomContainers()[0]->Room().roomId, 1);
    for (size_t i = 0; i < typed.size(); ++i) {
        const Ref<Label> name = list->RoomContainers()[i]->Host()->Child("Name")->FindComponent<Label>();
        // The text alone does not show whether a tag was drawn or obeyed, so the width is compared
        // too; it has to be measured before the label is given the escaped form.
        EXPECT_EQ(name->Text(), typed[i]);
        // As wide as the same characters written out as markup that shows each one.
        const float shown = name->PreferredSize().x;
        name->SetText(RichText::Escape(typed[i]));
        EXPECT_FLOAT_EQ(shown, name->PreferredSize().x) << typed[i];
    }
    EXPECT_EQ(list->RoomContainers()[1]->Host()->Child("Players")->FindComponent<Label>()->Text(), "2/6");

    // The list is rebuilt whole from each reply.
    Master()->OnFreeRoomsFounded({});
    game.Step(0.1f);
    EXPECT_TRUE(list->RoomContainers().empty());
    EXPECT_TRUE(Find("Rooms/Window/Empty")->IsActive());
}

TEST_F(MainMenu, RoomCreationAsksForASizeThatFitsAByte) {
    // The name comes first, because the window builds its default room name, "Fox's room", from it
    // on opening.
    GameData::Current()->SetUserNickname("Fox");
    game.Hub().modalManager->CreateModal(MakeShared<RoomCreateModalParameters>());
    game.Step(0.1f);
    const Ref<RoomCreateWindow> window = SceneObject::FindAllInScenes<RoomCreateWindow>().at(0);
    const Ref<InputField> name = window->Host()->Child("Body/Window/Fields/Name/Field")->FindComponent<InputField>();
    const Ref<InputField> size = window->Host()->Child("Body/Window/Fields/Size/Field")->FindComponent<InputField>();
    EXPECT_EQ(name->Text(), "Fox's room");
    EXPECT_EQ(size->Text(), "16");
    // 300 is more than the 255 that a byte holds, and the others are not positive numbers. Each
    // must leave the window open and ask for no room.
    for (const char* refused : {"300", "ten", "-1", ""}) {
        size->SetText(refused);
        window->CreateButtonClick();
        game.Step(0.1f);
        // The reference is tested first, since a window that had closed could already be
        // destroyed.
        EXPECT_TRUE(window && window->IsOpened()) << refused;
        EXPECT_FALSE(Master()->IsRoomJoinPending());
    }
}

TEST_F(MainMenu, TheSquadDropdownSetsTheSquadLimit) {
    game.Hub().modalManager->CreateModal(MakeShared<RoomCreateModalParameters>());
    game.Step(0.1f);
    const Ref<SceneObject> squad = SceneObject::FindAllInScenes<RoomSquadLimit>().at(0)->Host();
    EXPECT_EQ(squad->Child("Field")->FindComponent<Dropdown>()->Value(), 3);
    squad->Child("Field")->FindComponent<Dropdown>()->SetValue(0);
    // The dropdown's value is an index and not the limit itself: entry 0 sets a limit of 1.
    EXPECT_EQ(GameData::Current()->squadLimit, 1);
}

// The box starts as the flag stands, and a tap on its row turns the flag.
TEST_F(MainMenu, TheBotsBoxShowsAndSetsWhetherBotsFillTheRoom) {
    // Both starts are tried, so a box that always opens the same way, or a click that only
    // switches on, would fail in one of the rounds.
    for (const bool before : {false, true}) {
        // Set before the window is made, because the box takes its state from the flag on opening.
        BotSettings::Current().enableBots = before;
        game.Hub().modalManager->CreateModal(MakeShared<RoomCreateModalParameters>());
        game.Step(0.1f);
        const Ref<RoomCreateWindow> window = SceneObject::FindAllInScenes<RoomCreateWindow>().at(0);
        const Ref<Checkbox> bots = window->Host()->Child("Body/Window/Fields/Bots")->FindComponent<Checkbox>();
        EXPECT_EQ(bots->IsOn(), before);
        bots->OnPointerClick({});
        EXPECT_EQ(BotSettings::Current().enableBots, !before);
        window->CloseWindow();
        // A full second lets the closed window go, so that the next round's lookup of the first
        // window finds the new one.
        game.Step(1);
    }
}

// A player's, not a tester's: it stands in the menu whether or not debug mode is on.
TEST_F(MainMenu, TheSkinListDressesThePlayerWithoutDebugMode) {
    ASSERT_FALSE(DebugManager::DebugMode());
    UiDriver ui;
    ui.Frames(2);
    // Skin 1 goes first, so the tap on skin 0 has to change the choice even if the preset began
    // with skin 0.
    for (const size_t index : {1, 0}) {
        const SkinType skin = GameData::Current()->skinLibrary->skins.at(index)->type;
        // The list's entries carry the enum names of the skins, and the driver finds the one to
        // tap by that text.
        ui.TapGui(EnumName(skin));
        EXPECT_EQ(GameData::Current()->playerPreset.skin, skin);
    }
}

} // namespace
} // namespace Torvane
