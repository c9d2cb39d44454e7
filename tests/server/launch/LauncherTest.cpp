/*
 * Checks the launch of an instance server from its command line to its shutdown. The launcher's
 * values are read into the network manager, its server settings and the preset selector of a test
 * game; a connection then reports the instance to a manager, and a listen host is brought into its
 * own room and stopped again. Results are judged by that shared state and by counting log lines,
 * and whatever takes time is waited for by stepping the game.
 */
#include "server/launch/Launcher.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/scene/Time.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "server/ServerApplication.h"
#include "server/launch/InstanceManagerConnection.h"
#include "server/launch/ServerApplicationStarter.h"
#include "services/InstanceManager.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"
#include "shell/scenes/LoadingManager.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane::InstanceServer {
namespace {

// Takes a copy, so the shared Values stay as they are. Two arguments go in front, so the value at
// index i stands at argument i + 2: the room id "7" is argument 2.
std::vector<std::string> LaunchLine(std::vector<std::string> values) {
    values.insert(values.begin(), {"torvane", "-LaunchInstance"});
    return values;
}

// In the order in which they are read: room id, guid, preset id, most players, password, then
// address and port of the master server, of the instance server and of the instance manager.
const std::vector<std::string> Values{"7",     "guid-7",    "100",   "4",         "s3cr3t-word", "10.0.0.1",
                                      "29995", "127.0.0.2", "30001", "127.0.0.3", "44002"};

TEST(Launcher, ReadsTheElevenValuesAfterTheMarkerAndNeverLogsThePassword) {
    TestGame game;
    ASSERT_TRUE(Launcher::ReadCommandLineArgs(LaunchLine(Values)));
    const NetworkManager& network = *game.Hub().networkManager;
    EXPECT_EQ(network.instanceRoomId, 7);
    EXPECT_EQ(network.instanceGuid, "guid-7");
    EXPECT_EQ(network.defaultMaxPlayers, 4);
    EXPECT_EQ(network.serverAccessPassword, "s3cr3t-word");
    // The preset id is not just stored: the selector must have found the preset that bears it.
    EXPECT_EQ(game.Hub().gameModePresetSelector->SelectedGameModePreset()->id, 100);
    const Network::ServerSettings& servers = *network.serverSettings;
    EXPECT_EQ(servers.masterServerAddress, "10.0.0.1");
    EXPECT_EQ(servers.masterServerPort, 29995);
    EXPECT_EQ(servers.instanceServerAddress, "127.0.0.2");
    EXPECT_EQ(servers.instanceServerPort, 30001);
    EXPECT_EQ(servers.instanceManagerServerAddress, "127.0.0.3");
    EXPECT_EQ(servers.instanceManagerServerPort, 44002);
    EXPECT_EQ(CountLogged("recognized parameter 1 '-LaunchInstance' as LaunchInstance"), 1);
    EXPECT_EQ(CountLogged("s3cr3t-word"), 0);
}

TEST(Launcher, StopsAtTheFirstValueThatDoesNotReadAndKeepsWhatCameBefore) {
    TestGame game;
    NetworkManager& network = *game.Hub().networkManager;
    ExpectError("[Launcher] Error on args [12] reading");
    // Without the last value the line has arguments 0 to 11, so reading fails at 12, the manager's
    // port. The address before it, argument 11, has already been stored.
    EXPECT_FALSE(Launcher::ReadCommandLineArgs(LaunchLine({Values.begin(), Values.end() - 1})));
    EXPECT_EQ(network.serverSettings->instanceManagerServerAddress, "127.0.0.3");

    // Clears what the first reading stored, so that the guid found below can only come from the
    // second one. The 16 differs from the 4 on the line, and so shows that nothing after the bad
    // preset was read.
    network.instanceGuid.clear();
    network.defaultMaxPlayers = 16;
    std::vector<std::string> badPreset = Values;
    // Index 2 here is argument 4 on the line, the number that the error names.
    badPreset[2] = "300";
    ExpectError("[Launcher] Error on args [4] reading");
    EXPECT_FALSE(Launcher::ReadCommandLineArgs(LaunchLine(badPreset)));
    EXPECT_EQ(network.instanceGuid, "guid-7");
    EXPECT_EQ(network.defaultMaxPlayers, 16);

    // A line without the marker also gives false, though no value on it was misread.
    EXPECT_FALSE(Launcher::ReadCommandLineArgs({"torvane", "--headless"}));
}

TEST(Launcher, ReadsANumberWithBlanksAroundAndOneSignAtMost) {
    EXPECT_EQ(Launcher::ReadNumber<int32_t>(" 29995 "), 29995);
    EXPECT_EQ(Launcher::ReadNumber<int32_t>("+7"), 7);
    EXPECT_EQ(Launcher::ReadNumber<int32_t>("-7"), -7);
    EXPECT_EQ(Launcher::ReadNumber<uint8_t>("255"), 255);
    // Two signs, a sign without digits, nothing at all, letters after the digits and a blank
    // between digits are all refused. A number must fill the whole word, so "7a" does not pass as
    // 7.
    for (const char* word : {"+-7", "-+7", "++7", "--7", "+", "-", "", "7a", "0x10", "1 2"})
        EXPECT_THROW(Launcher::ReadNumber<int32_t>(word), std::exception) << '"' << word << '"';
    EXPECT_THROW(Launcher::ReadNumber<uint8_t>("256"), std::out_of_range);
    // A negative number must not wrap around to 255.
    EXPECT_THROW(Launcher::ReadNumber<uint8_t>("-1"), std::out_of_range);
}

TEST(InstanceManagerConnection, ReportsTheInstanceToTheManagerAsPlainJson) {
    TestGame game;
    Settings::Set("manager.port", std::to_string(FreePort()));
    Services::InstanceManager manager;
    ASSERT_TRUE(manager.Open("127.0.0.1", 29994));
    std::vector<std::string> ready;
    manager.onReady = [&](const std::string& guid) { ready.push_back(guid); };

    NetworkManager& network = *game.Hub().networkManager;
    // This guid appears both in the report and in the manager's log line awaited below. It and the
    // port are set before the connection is spawned.
    network.instanceGuid = "not launched";
    network.serverSettings->instanceManagerServerPort = std::get<int>(Settings::ValueOf("manager.port"));
    // Compared as exact text, so the order of the fields, the type name and the explicit null all
    // count.
    EXPECT_EQ(InstanceManagerConnection::InstanceStateInfo().ToJson(),
              R"({"$type":"InstanceProtocol.Messages.InstanceStateInfo, InstanceProtocol","Guid":"not launched",)"
              R"("IsReadyForPlayers":true,"CurrentPlayers":null})");
    // The manager hears only of instances it launched.
    const Ref<InstanceManagerConnection> link = game.Spawn(R"({"components": {
        "InstanceServer::InstanceManagerConnection": {}}})")
                                                    ->FindComponent<InstanceManagerConnection>();
    // The manager is stepped inside the condition, so that it and the game advance in turn; the
    // comma drops the result of its step, and only the log line ends the wait.
    EXPECT_TRUE(game.StepUntil([&] { return manager.Step(), CountLogged("unknown instance \"not launched\"") > 0; }));
    EXPECT_TRUE(ready.empty());
    link->SetEnabled(false);
    EXPECT_EQ(CountLogged("[InstanceManagerConnection] Shutting down peer"), 1);
}

TEST(ServerApplicationStarter, BringsAListenHostIntoItsRoomAndLeavesThePlayersNameAlone) {
    Settings::Set("server.listen", "true");
    TestGame game;
    NetworkManager& network = *game.Hub().networkManager;
    network.serverSettings->instanceServerPort = FreePort();
    // Taken before the launch, to be compared once the host has joined as a player.
    const std::string name = game.Hub().gameData->UserNickname();
    Launcher::LaunchInstance();
    // Both are needed: the client being in the room does not by itself say that the battle manager
    // exists.
    EXPECT_TRUE(game.StepUntil([&] { return network.instanceServerClient->InRoom() && BattleManager::instance; }));
    EXPECT_TRUE(ServerApplication::IsServerRunning());
    EXPECT_EQ(game.Hub().gameData->UserNickname(), name);
    EXPECT_EQ(CountLogged("[ServerApplicationStarter][Debug mode]. Skip master client connection."), 1);
    // The room waits for the remote settings, which the spell library needs.
    EXPECT_EQ(CountLogged("Wait remote settings"), 1);
    // Once ready it keeps its own pace, whatever the player's settings said of vertical sync.
    EXPECT_TRUE(game.StepUntil([] { return CountLogged("Ready for incoming connections!") == 1; }));
    EXPECT_EQ(GraphicsQuality::Current().verticalBlanks, 0);
    EXPECT_EQ(Time::TargetFrameRate(), 50);

    // The shutdown is finished over later steps of the game, hence the waits. The client must be
    // disconnected by the time the server no longer runs, while the closing log line is given
    // further steps to appear.
    ServerApplicationStarter::ShutDownInstanceServer();
    EXPECT_TRUE(game.StepUntil([] { return !ServerApplication::IsServerRunning(); }));
    EXPECT_FALSE(network.instanceServerClient->IsConnected());
    EXPECT_TRUE(game.StepUntil([] { return CountLogged("Done shutting down instance server!") == 1; }));
}

} // namespace
} // namespace Torvane::InstanceServer
