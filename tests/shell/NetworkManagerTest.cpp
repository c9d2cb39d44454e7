#include "shell/online/NetworkManager.h"
#include "actors/input/InputManager.h"
#include "debug/DebugManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/graphics/Label.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/protocol/EventKey.h"
#include "shell/modals/ModalManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/MenuTour.h"
#include "support/ModalTexts.h"
#include "support/ScriptedServer.h"
#include "support/TestGame.h"
#include "ui/menus/main/LoginUi.h"
#include "ui/menus/main/MainMenuUI.h"
#include "ui/menus/modals/ModalWindow.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

using NetworkBase::EventKey;
using Code = NetworkBase::MessageContentCode;

// The hub against a master server that the test scripts.
struct HandOver : testing::Test {
    explicit HandOver(bool tester = false) {
        master->greeting = {{EventKey::IsTester, tester}};
        master->onEvent = [](NetworkBase::RequestMessage& request) {
            switch (request.messageContentCode) {
            case Code::LeaveRoom:
            case Code::StartApplicationPause:
            case Code::EndApplicationPause: return request.SendResponse();
            default: return;
            }
        };
        master->Bind("127.0.0.1", port);
        network->serverSettings->masterServerPort = port;
        network->ConnectToMasterServer();
        EXPECT_TRUE(game.StepUntil([this] { return network->IsConnectedToMasterServer(); }, 5));
    }
    ~HandOver() override { master->FinishReceiveDataLoop(); }

    void Say(Code code, const EventDictionary& data = {}) {
        master->Session()->SendEventMessage(data, code);
        game.Step(0.1f);
    }

    void JoinRoom() {
        EventDictionary joined = MenuTour::Room(5, "Fox's room", 2, 8);
        joined.Set(EventKey::PlayerId, 7);
        Say(Code::JoinRoom, joined);
    }

    TestGame game;
    const int port = FreePort();
    Shared<ScriptedServer> master = MakeShared<ScriptedServer>();
    Ref<NetworkManager> network = game.Hub().networkManager;
    Ref<MasterServerClient> client = network->masterServerClient;
};

TEST_F(HandOver, AClientWhoseInstanceDropsLeavesTheMastersRoomAndMayMatchAgain) {
    JoinRoom();
    ASSERT_TRUE(client->IsConnectedToRoom());
    EXPECT_EQ(client->Room().playerNetId, 7);
    EXPECT_EQ(network->defaultRoomName, GameData::Current()->UserNickname() + "'s room");

    network->instanceServerClient->OnDisconnect(NetworkBase::DisconnectionReasonCode::IdleTimeOut);
    game.Step(0.2f);
    EXPECT_EQ(master->Received(Code::LeaveRoom).size(), 1u);
    ASSERT_TRUE(game.StepUntil([this] { return !client->IsConnectedToRoom(); }, 2));

    client->SendFindAndJoinToMatchMakingRoom(game.Hub().gameModePresetSelector->SelectedGameModePreset());
    EXPECT_TRUE(client->IsRoomJoinPending());
    game.Step(0.2f);
    EXPECT_EQ(master->Received(Code::FindAndJoinToMatchMakingRoom).size(), 1u);
}

TEST_F(HandOver, AnInstanceThatIsUpBeforeTheJoinHandsOverOnceTheJoinComes) {
    int ready = 0;
    Object listener;
    client->OnReadyToConnectToInstance.Add(&listener, [&] { ++ready; });
    client->SendFindAndJoinToMatchMakingRoom(game.Hub().gameModePresetSelector->SelectedGameModePreset());
    const int instancePort = FreePort();
    Say(Code::InstanceIsLaunched, {{EventKey::InstanceGuid, "guid"},
                                   {EventKey::InstanceAddress, "127.0.0.1"},
                                   {EventKey::InstancePort, instancePort}});
    EXPECT_EQ(ready, 0);
    EXPECT_TRUE(client->IsRoomJoinPending());
    JoinRoom();
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(client->IsRoomJoinPending());
    EXPECT_EQ(network->serverSettings->instanceServerPort, instancePort);
}

TEST_F(HandOver, JoiningARoomSelectsItsPreset) {
    const Ref<GameModePresetSelector> selector = game.Hub().gameModePresetSelector;
    ASSERT_EQ(selector->SelectedGameModePreset()->id, 100);
    RoomInfo room;
    room.roomId = 5;
    room.mapScene = Scenes::MobileTestMap;
    room.gameModePresetId = 101;
    network->LoadRoomLevelAndJoin(room);
    EXPECT_EQ(selector->SelectedGameModePreset()->id, 101);
}

bool Reaches(TestGame& game, const std::string& scene) {
    return game.StepUntil([&] {
        const Ref<GameManager> hub = GameManager::instance;
        return !hub->loadingManager->IsSceneLoading() && hub->currentScene && hub->currentScene->Name() == scene;
    });
}

TEST_F(HandOver, TheWorkflowFollowsTheConnections) {
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    EXPECT_EQ(master->Received(Code::StartApplicationPause).size(), 1u);
    EXPECT_EQ(master->Received(Code::EndApplicationPause).size(), 1u);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::UI));
    EXPECT_EQ(game.Hub().loadingManager->LoadingProgress(), 100);

    Say(Code::Disconnect, {{EventKey::DisconnectionReason, int(NetworkBase::DisconnectionReasonCode::Error)}});
    EXPECT_FALSE(network->IsConnectedToMasterServer());
    EXPECT_TRUE(Reaches(game, "Login"));
}

// A slow device may take the master's whole time-out to bring a map to life; until it is alive, the game is loading.
TEST_F(HandOver, TheMastersPauseEndsOnlyOnceTheLoadedSceneIsAlive) {
    ASSERT_TRUE(game.StepUntil([] { return CountLogged("Send stop pause event to master server") == 1; }));
    const Ref<Scene> active = SceneDirector::Current().ActiveScene();
    EXPECT_EQ(active ? active->Name() : "", "MainMenu");
}

// The master gone from under a logged-in player, in each way that it can go: he is back at the login screen, and
// once it stands a window says why.
TEST_F(HandOver, APlayerWhoseMasterIsLostIsToldWhyAtTheLogin) {
    using Reason = NetworkBase::DisconnectionReasonCode;
    const struct {
        std::optional<NetworkBase::DataErrorCode> error;
        Reason reason;
        const char* told;
    } cases[] = {
        {NetworkBase::DataErrorCode::ServerWasShutDown, Reason::None,
         "The game server has shut down. Log in again once it is back!"},
        {std::nullopt, Reason::IdleTimeOut,
         "The connection to the game server was lost. Check the connection and log in again!"},
        {std::nullopt, Reason::Error, "The game server ended the connection. Log in again!"},
    };
    for (const auto& lost : cases) {
        SCOPED_TRACE(lost.told);
        ASSERT_TRUE(Reaches(game, "MainMenu"));
        if (lost.error) master->Session()->SendErrorMessage(*lost.error);
        Say(Code::Disconnect, {{EventKey::DisconnectionReason, int(lost.reason)}});
        ASSERT_TRUE(Reaches(game, "Login"));
        game.Step(0.1f);
        EXPECT_EQ(OpenWindowMessages(), std::vector<std::string>{lost.told});
        for (const Ref<ModalWindow>& window : game.Hub().modalManager->ActiveModalWindows()) window->CloseWindow();
        game.Step(0.1f);
        network->ConnectToMasterServer();
        ASSERT_TRUE(game.StepUntil([this] { return network->IsConnectedToMasterServer(); }, 5));
    }
    EXPECT_EQ(CountLogged("[MasterServer] error received: ServerWasShutDown "), 1);
}

// A room that the master closes under its players comes with the cause, and so does an instance connection that
// times out: the player, back in the main menu, is told, and may match again. Leaving of his own accord tells
// nothing.
TEST_F(HandOver, APlayerWhoseMatchIsLostIsToldWhyInTheMainMenu) {
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    JoinRoom();
    master->Session()->SendErrorMessage(NetworkBase::DataErrorCode::RoomIsNotExistOrWasDisposed);
    Say(Code::LeaveRoom);
    game.Step(0.1f);
    EXPECT_EQ(OpenWindowMessages(),
              std::vector<std::string>{"The match's server has stopped. Press PLAY to find another match!"});
    EXPECT_FALSE(client->IsConnectedToRoom());
    for (const Ref<ModalWindow>& window : game.Hub().modalManager->ActiveModalWindows()) window->CloseWindow();

    const Ref<NetworkApi::InstanceServerClient> session = network->instanceServerClient;
    for (const auto reason :
         {NetworkBase::DisconnectionReasonCode::ManualDisconnect, NetworkBase::DisconnectionReasonCode::IdleTimeOut}) {
        JoinRoom();
        session->OnConnect(EventDictionary{});
        session->OnDisconnect(reason);
        game.Step(0.2f);
        ASSERT_TRUE(Reaches(game, "MainMenu"));
        game.Step(0.1f);
    }
    EXPECT_EQ(OpenWindowMessages(),
              std::vector<std::string>{"The connection to the match was lost. Press PLAY to find another match!"});
    EXPECT_EQ(master->Received(Code::LeaveRoom).size(), 2u);
}

// A room that the master cannot make or start is its ordinary answer, no fault of the game: a warning, and the
// player's wait for a match ends with the button back at "PLAY", ready to try again.
TEST_F(HandOver, ARefusedRoomEndsTheWaitForAMatchWithAWarningAndThePlayButtonBack) {
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    const Ref<Label> play =
        SceneObject::FindInScenes<MatchmakingTimerController>()->Host()->Child("Text")->FindComponent<Label>();
    for (const auto refusal :
         {NetworkBase::DataErrorCode::RoomCreateFail, NetworkBase::DataErrorCode::RoomInstanceLaunchFailed}) {
        client->SendFindAndJoinToMatchMakingRoom(game.Hub().gameModePresetSelector->SelectedGameModePreset());
        game.Step(1.5f);
        EXPECT_EQ(play->Text(), "00 : 02");
        master->Session()->SendErrorMessage(refusal);
        EXPECT_TRUE(game.StepUntil([this] { return !client->IsRoomJoinPending(); }, 2));
        EXPECT_EQ(play->Text(), "PLAY");
        EXPECT_EQ(CountLogged(fmt::format("[MasterServer] error received: {} ", NetworkBase::ToString(refusal))), 1);
    }
}

TEST_F(HandOver, AMasterThatFallsSilentIsLeftAfterThirtySeconds) {
    // This master answers no echo.
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    EXPECT_TRUE(game.StepUntil([this] { return !network->IsConnectedToMasterServer(); }, 27) == false);
    EXPECT_TRUE(game.StepUntil([this] { return !network->IsConnectedToMasterServer(); }, 5));
    EXPECT_EQ(CountLogged("disconnected. Reason: IdleTimeOut"), 1);
    EXPECT_TRUE(Reaches(game, "Login"));
}

// The login screen against a master that the test scripts.
struct Login : testing::Test {
    Login() {
        game.Hub().loadingManager->LoadScene(Scenes::Login);
        EXPECT_TRUE(Reaches(game, "Login"));
        master->greeting = {{EventKey::IsTester, false}};
        // Scene loads wait for the master's word on their pause, and the main menu asks for the rooms.
        master->onEvent = [](NetworkBase::RequestMessage& request) {
            if (request.messageContentCode == Code::FindFreeRooms)
                request.SendResponse(EventDictionary{{EventKey::FreeRooms, std::vector<EventDictionary>()}});
            else if (request.messageContentCode != Code::Echo)
                request.SendResponse();
        };
        master->Bind("127.0.0.1", port);
        network->serverSettings->masterServerPort = port;
    }
    ~Login() override { master->FinishReceiveDataLoop(); }

    TestGame game;
    const int port = FreePort();
    Shared<ScriptedServer> master = MakeShared<ScriptedServer>();
    Ref<NetworkManager> network = game.Hub().networkManager;
};

// A master that takes the connection and never answers the login, as one too busy to would: each attempt ends ten
// seconds after it began and the next opens a new connection; after the third the login screen says why, and logging
// in again gets in once the master answers.
TEST_F(Login, ALoginWithNoAnswerIsTriedThriceAndThenThePlayerIsToldWhyAndMayTryAgain) {
    master->greets = false;
    SceneObject::FindInScenes<LoginUi>()->Login(false);
    EXPECT_FALSE(game.StepUntil([&] { return !network->masterServerClient->IsLoggingIn(); }, 29));
    EXPECT_EQ(CountLogged("No answer to the login from 127.0.0.1:"), 2);
    EXPECT_EQ(CountLogged("; trying again"), 2);
    EXPECT_EQ(CountLogged("disconnected. Reason"), 0);
    EXPECT_TRUE(OpenWindowMessages().empty());
    EXPECT_TRUE(game.StepUntil([&] { return CountLogged("disconnected. Reason: IdleTimeOut") == 1; }, 1.5f));
    EXPECT_EQ(CountLogged("the login is given up after 3 attempts"), 1);
    EXPECT_EQ(master->Received(Code::Connect).size(), 3u);
    game.Step(0.1f);
    EXPECT_EQ(OpenWindowMessages(),
              std::vector<std::string>{"The game server does not answer. Check the connection and log in again!"});

    master->greets = true;
    SceneObject::FindInScenes<LoginUi>()->Login(false);
    EXPECT_TRUE(game.StepUntil([&] { return network->IsConnectedToMasterServer(); }, 2));
    EXPECT_TRUE(Reaches(game, "MainMenu"));
}

// A link on which nothing from the master arrives: the connection never stands, so no login is sent into it, and the
// next attempt, once the link is back, gets in. Without a second attempt the player would have stood at the login
// for good.
TEST_F(Login, ALoginWhoseConnectionNeverStoodIsTriedAgainOnANewConnection) {
    Settings::Set("net.simulate.loss", "1");
    SceneObject::FindInScenes<LoginUi>()->Login(false);
    Settings::Set("net.simulate.loss", "0");
    EXPECT_TRUE(game.StepUntil([&] { return network->IsConnectedToMasterServer(); }, 15));
    EXPECT_EQ(CountLogged("No connection to 127.0.0.1:"), 1);
    EXPECT_EQ(master->Received(Code::Connect).size(), 1u) << "the first attempt's login was never sent";
    EXPECT_TRUE(OpenWindowMessages().empty());
    EXPECT_TRUE(Reaches(game, "MainMenu"));
}

TEST_F(HandOver, AGameThatQuitsLoadsNothingMore) {
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    game.Hub().ExitGame();
    EXPECT_TRUE(GameManager::isGameExit);
    game.Step(0.5f);
    EXPECT_EQ(game.Hub().loadingManager->CurrentScene(), Scenes::MainMenu);
    EXPECT_FALSE(game.Hub().loadingManager->IsSceneLoading());
}

TEST_F(HandOver, ASceneAskedForTwiceLoadsOnce) {
    ASSERT_TRUE(Reaches(game, "MainMenu"));
    game.Hub().loadingManager->LoadScene(Scenes::Login);
    game.Hub().loadingManager->LoadScene(Scenes::Login);
    EXPECT_EQ(CountLogged("Scene [Login] is already loading. Skipping loading request"), 1);
    EXPECT_TRUE(Reaches(game, "Login"));
    EXPECT_EQ(CountLogged("Start loading scene [Login]"), 1);
}

TEST_F(HandOver, APlayerIsNoTester) { EXPECT_FALSE(DebugManager::DebugMode()); }

struct TesterHandOver : HandOver {
    TesterHandOver() : HandOver(true) {}
};

TEST_F(TesterHandOver, ATesterGetsDebugModeAtEachConnection) { EXPECT_TRUE(DebugManager::DebugMode()); }

} // namespace
} // namespace Torvane
