#include "ai/autotest/TestManager.h"
#include "net/transport/messages/RequestMessage.h"
#include "net/transport/protocol/EventKey.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/ScriptedServer.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The marker may stand inside an argument, and only the first counts; the five values after it fill the
// settings. A line short of one, or with a bad number, starts nothing and keeps what it read before.
TEST(TestDriver, ReadsTheFiveValuesAfterTheFirstMarkerAndStartsOnlyWithAllOfThem) {
    TestGame game;
    NetworkManager& network = *game.Hub().networkManager;
    const TestManager& test = TestManager::Current();
    EXPECT_FALSE(TestManager::ReadCommandLineArgs({"torvane", "--set", "game.preset=110"}));

    EXPECT_TRUE(TestManager::ReadCommandLineArgs(
        {"torvane", "-xLaunchAutoTestx", "10.0.0.7", "4000", "arena", "5", "12", "-LaunchAutoTest", "10.0.0.1"}));
    EXPECT_EQ(CountLogged("[TestManager] recognized parameter 1 '-xLaunchAutoTestx' as LaunchAutoTest"), 1);
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.7");
    EXPECT_EQ(network.serverSettings->masterServerPort, 4000);
    EXPECT_EQ(test.mapName, "arena");
    EXPECT_EQ(test.gameMode, 5);
    EXPECT_EQ(network.defaultMaxPlayers, 12);

    ExpectError("[TestManager] Error on arg 6 reading");
    EXPECT_FALSE(TestManager::ReadCommandLineArgs({"torvane", "-LaunchAutoTest", "10.0.0.8", "4001", "hill", "6"}));
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.8");
    EXPECT_EQ(test.gameMode, 6);
    EXPECT_EQ(network.defaultMaxPlayers, 12) << "the missing value leaves the last one";

    ExpectError("[TestManager] Error on arg 3 reading");
    EXPECT_FALSE(
        TestManager::ReadCommandLineArgs({"torvane", "-LaunchAutoTest", "10.0.0.9", "port", "hill", "6", "8"}));
    EXPECT_EQ(network.serverSettings->masterServerAddress, "10.0.0.9");
    EXPECT_EQ(network.serverSettings->masterServerPort, 4001);
}

// A master that leaves the driver's logins unanswered until the game gives up: the driver logs in again, as a player
// would, instead of waiting for good, and goes on once the master answers.
TEST(TestDriver, LogsInAgainWhenTheLoginComesToNothing) {
    TestGame game;
    game.Hub().loadingManager->LoadScene(Scenes::Login);
    const auto master = MakeShared<ScriptedServer>();
    master->greets = false;
    master->greeting = {{NetworkBase::EventKey::IsTester, false}};
    master->onEvent = [](NetworkBase::RequestMessage& request) {
        if (request.messageContentCode != NetworkBase::MessageContentCode::Echo) request.SendResponse();
    };
    const int port = FreePort();
    master->Bind("127.0.0.1", port);
    game.Hub().networkManager->serverSettings->masterServerPort = port;
    TestManager::StartNetworkTest();
    EXPECT_TRUE(
        game.StepUntil([] { return CountLogged("[AutoTest] The login came to nothing. Log in again") == 1; }, 35));
    master->greets = true;
    EXPECT_TRUE(game.StepUntil([] { return CountLogged("[AutoTest] Request available rooms for test") == 1; }, 10));
    EXPECT_TRUE(game.Hub().networkManager->IsConnectedToMasterServer());
    EXPECT_EQ(CountLogged("[AutoTest] Start connect to master server"), 1);
    master->FinishReceiveDataLoop();
}

} // namespace
} // namespace Torvane
