#include "support/MenuTour.h"
#include "debug/DebugManager.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Graphic.h"
#include "foundation/PreferenceKeys.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/Pictures.h"
#include "ui/menus/modals/ModalWindow.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using NetworkBase::EventKey;

class PlayerTour : public MenuTour {};

class TesterTour : public MenuTour {
protected:
    TesterTour() : MenuTour(true) {}
};

TEST_F(PlayerTour, LogsInToAGeneratedNameAndWaitsForAMatch) {
    Boot();
    Shoot("login");
    EXPECT_EQ(ui.TextOf("Password/Field"), "");

    // The loading screen stands between the two, however short the load.
    ui.Tap("Email/Field");
    ui.Type("fox@example.com");
    ui.Tap("Password/Field");
    ui.Type("hunter2");
    ui.Tap("LogIn");
    ASSERT_TRUE(
        world.StepUntil([] { return GameManager::instance->loadingManager->CurrentScene() == Scenes::Loading; }));
    ASSERT_TRUE(ReachScene("MainMenu"));
    ui.Frames(3);

    const std::string name = ui.TextOf("Name/Field");
    EXPECT_THAT(name, testing::MatchesRegex("[A-Z][a-z]+ [A-Z][a-z]+"));
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::UserNickname), name);
    EXPECT_EQ(master->Received(Code::Connect).at(0)[26], TaggedValue(name));
    // Neither the e-mail nor the password goes anywhere, nor is the password kept in the clear.
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::Password).find("hunter2"), std::string::npos);
    EXPECT_EQ(CountLogged("hunter2"), 0);
    EXPECT_TRUE(ui.Sees("GAME MODE") || ui.Sees("Modes"));
    Shoot("main_menu");

    // The hint shows while its sign is selected.
    ui.Tap("Modes/Hint");
    ui.Frames(2);
    const Ref<Graphic> tip = ui.Get("Modes/Hint/Tip")->FindComponent<Graphic>();
    EXPECT_EQ(tip->Fade().a, 1);
    Shoot("main_menu_hint");
    ui.TapAt(ui.PointOn("Modes", Vector2(0.05f, 0.9f)));
    ui.Frames(2);
    EXPECT_EQ(tip->Fade().a, 0);

    // Only a tester's key opens the debug tools.
    ui.Press(KeyCode::Keypad1);
    EXPECT_FALSE(GameManager::instance->debugManager->DrawGui());

    ui.Tap("Play");
    world.Step(0.3f);
    EXPECT_EQ(master->Received(Code::FindAndJoinToMatchMakingRoom).size(), 1u);
    EXPECT_EQ(ui.TextOf("Play"), "00 : 01");
    Shoot("matchmaking");
}

// The power button ends the game; at the next start the form holds the e-mail that the player signed in with, and
// never the password.
TEST_F(PlayerTour, TheNextStartsFormHoldsTheEmailLastSignedInWith) {
    Boot();
    LogIn("fox@example.com", "hunter2");
    ui.Tap("Exit");
    EXPECT_TRUE(GameManager::isGameExit);
    // As the game writes them when it quits, and reads them at its next start.
    Preferences::Save();
    Preferences::Reload();
    GameData::Current()->LoadPreferences();
    SceneDirector::Current().LoadNow("Login");
    ASSERT_TRUE(ReachScene("Login"));
    ui.Frames(2);
    EXPECT_EQ(ui.TextOf("Email/Field"), "fox@example.com");
    EXPECT_EQ(ui.TextOf("Password/Field"), "");
    Screenshot().Save("login_again");
    EXPECT_EQ(Preferences::GetString(PreferenceKeys::Password).find("hunter2"), std::string::npos);
}

// A master that never answers the login: the form says so once three tries of ten seconds have come to nothing, and
// the next try gets in.
TEST_F(PlayerTour, TellsWhyALoginCameToNothingAndLetsThePlayerTryAgain) {
    Boot();
    master->greets = false;
    ui.Tap("LogIn");
    ASSERT_TRUE(world.StepUntil([] { return !GameManager::instance->modalManager->ActiveModalWindows().empty(); }, 32));
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Window/Message"), "The game server does not answer. Check the connection and log in again!");
    Shoot("login_no_answer");

    master->greets = true;
    // Its one button closes it.
    ui.Tap("Window/Buttons");
    ASSERT_TRUE(world.StepUntil([] { return GameManager::instance->modalManager->ActiveModalWindows().empty(); }, 2));
    ui.Tap("LogIn");
    EXPECT_TRUE(ReachScene("MainMenu"));
}

// The match's room closed under the player, then the master lost: each time the screen he lands on says why.
TEST_F(PlayerTour, TellsWhyAMatchOrTheGameServerWasLost) {
    Boot();
    LogIn();
    EventDictionary joined = Room(5, "Fox's match", 2, 8);
    joined.Set(EventKey::PlayerId, 7);
    master->Session()->SendEventMessage(joined, Code::JoinRoom);
    world.Step(0.2f);
    master->Session()->SendErrorMessage(NetworkBase::DataErrorCode::RoomIsNotExistOrWasDisposed);
    master->Session()->SendEventMessage(EventDictionary{}, Code::LeaveRoom);
    ASSERT_TRUE(world.StepUntil([] { return !GameManager::instance->modalManager->ActiveModalWindows().empty(); }, 2));
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Window/Message"), "The match's server has stopped. Press PLAY to find another match!");
    Shoot("match_lost");
    ui.Tap("Window/Buttons");
    ASSERT_TRUE(world.StepUntil([] { return GameManager::instance->modalManager->ActiveModalWindows().empty(); }, 2));

    master->Session()->SendEventMessage(
        EventDictionary{{EventKey::DisconnectionReason, int(NetworkBase::DisconnectionReasonCode::IdleTimeOut)}},
        Code::Disconnect);
    ASSERT_TRUE(ReachScene("Login"));
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Window/Message"),
              "The connection to the game server was lost. Check the connection and log in again!");
    Shoot("game_server_lost");
}

TEST_F(PlayerTour, ShowsTheLoadingScreen) {
    Boot();
    SceneDirector::Current().LoadNow("Loading");
    ui.Frames(30);
    Shoot("loading");
    EXPECT_TRUE(ui.Sees("Loading/Middle/Bar"));
}

TEST_F(TesterTour, ListsRoomsAndOpensTheRoomWindows) {
    ListRooms({Room(3, "Ayla's duel", 2, 6), Room(4, "Fox's room", 1, 16)});
    Boot();
    LogIn();
    ASSERT_TRUE(DebugManager::DebugMode());
    const Ref<DebugManager> debug = GameManager::instance->debugManager;
    EXPECT_TRUE(debug->Console()->IsActive());
    // The console keys: the first use leaves the console shown, the second hides it.
    ui.Hold(KeyCode::BackQuote);
    ui.Press(KeyCode::LeftControl);
    ui.Press(KeyCode::LeftControl);
    ui.Hold(KeyCode::BackQuote, false);
    EXPECT_FALSE(debug->Console()->IsActive());

    ui.Press(KeyCode::Keypad1);
    EXPECT_TRUE(debug->DrawGui());
    Shoot("debug_manager");
    ui.Press(KeyCode::Keypad1);
    EXPECT_FALSE(debug->AnyDebugWindowsOpen());

    ui.Tap("Play");
    ASSERT_TRUE(world.StepUntil([&] { return ui.Sees("Rooms/Window/List/View/Content/room_entry"); }, 5));
    ui.Frames(3);
    EXPECT_THAT(ui.TextOf("room_entry/Name"), "Ayla's duel");
    EXPECT_EQ(ui.TextOf("room_entry/Players"), "2/6");
    Shoot("rooms");
    // The list asks again every two seconds.
    const size_t asked = master->Received(Code::FindFreeRooms).size();
    world.Step(4.1f);
    EXPECT_EQ(master->Received(Code::FindFreeRooms).size(), asked + 2);

    ui.Tap("Create");
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Name/Field"), GameData::Current()->UserNickname() + "'s room");
    EXPECT_EQ(ui.TextOf("Size/Field"), "16");
    Shoot("room_create");
    ui.Tap("Cancel");
    ui.Frames(3);
    EXPECT_FALSE(ui.Sees("Cancel"));

    // The room has gone by the time the player asks to join it.
    ListRooms({});
    ui.Tap("room_entry/Join");
    ASSERT_TRUE(world.StepUntil([&] { return ui.Sees("Body/Window/Buttons/modal_button"); }, 5));
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Body/Window/Message"), "Room not available any more. Find other room to join!");
    EXPECT_TRUE(master->Received(Code::CreateOrJoinRoom).empty());
    Shoot("info");
    ui.Tap("modal_button");
    ui.Frames(3);
    EXPECT_TRUE(GameManager::instance->modalManager->ActiveModalWindows().empty());

    // A tester makes a room of the selected preset.
    ListRooms({Room(4, "Fox's room", 1, 16)});
    ASSERT_TRUE(world.StepUntil([&] { return ui.Sees("room_entry"); }, 5));
    ui.Tap("Rooms/Window/Buttons/Create");
    ui.Frames(3);
    ui.Tap("Body/Window/Buttons/Create");
    ui.Frames(3);
    const std::vector<EventDictionary> created = master->Received(Code::CreateOrJoinRoom);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0][NetworkBase::EventKey::RoomName],
              TaggedValue(GameData::Current()->UserNickname() + "'s room"));
    EXPECT_EQ(created[0][NetworkBase::EventKey::MaxPlayers], TaggedValue(uint8_t(16)));
    EXPECT_FALSE(ui.Sees("Body/Window/Buttons/Create"));

    // While that request waits, the list refuses to join another.
    ui.Tap("room_entry/Join");
    ui.Frames(3);
    EXPECT_EQ(ui.TextOf("Body/Window/Message"), "Room joining is already pending!");
    EXPECT_EQ(master->Received(Code::CreateOrJoinRoom).size(), 1u);
}

} // namespace
} // namespace Torvane
