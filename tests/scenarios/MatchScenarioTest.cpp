#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Setting.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/Scenario.h"
#include "support/TestFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>

namespace Torvane {
namespace {

// A player's game on the real clock, driven through its hub as its menus would drive it. Its connections give up
// on a silent server after six seconds instead of thirty.
class Player {
public:
    explicit Player(const std::string& config) {
        Settings::LoadFile(config);
        world.GetContent().AddText("network/session", R"({
            "components": {
                "NetworkApi::InstanceServerClient": {},
                "NetworkApi::OperationsHandlers::Room": {},
                "NetworkApi::TimeSynchronizer": {},
                "NetworkApi::InstanceServerEchoListener": { "disconnectionTimeout": 6 },
                "NetworkObjectsManager": { "prefabsLibrary": "@libraries/network_prefabs" },
                "RpcOperationsHandler": {},
                "MasterServerEchoListener": { "disconnectionTimeout": 6 }
            }
        })");
        SceneDirector::Current().LoadNow("Boot");
        Until([] { return GameManager::instance && IsIn(Scenes::Login); });
    }

    static bool IsIn(Scenes scene) {
        const LoadingManager& loading = *GameManager::instance->loadingManager;
        return !loading.IsSceneLoading() && loading.CurrentScene() == scene;
    }
    NetworkManager& Network() const { return *GameManager::instance->networkManager; }
    MasterServerClient& Master() const { return *Network().masterServerClient; }
    bool InRoom() const { return Network().instanceServerClient->InRoom(); }

    void LogIn() {
        Network().ConnectToMasterServer();
        Until([this] { return Master().IsConnected() && IsIn(Scenes::MainMenu); });
    }
    // What the main menu's button does.
    void Play() {
        Master().SendFindAndJoinToMatchMakingRoom(
            GameManager::instance->gameModePresetSelector->SelectedGameModePreset());
        Until([this] { return InRoom(); });
    }
    void Until(const std::function<bool()>& condition, double seconds = 90,
               std::source_location where = std::source_location::current()) {
        const double deadline = Clock::Seconds() + seconds;
        world.Run([&] { return condition() || Clock::Seconds() >= deadline; });
        if (!condition())
            throw std::runtime_error(fmt::format("{}:{}: waited in vain", where.file_name(), where.line()));
    }

private:
    World world;
};

// The services, their settings, and what they say of their instances.
class Match : public Scenario {
public:
    Match() : masterPort(Port()), managerPort(Port()), settingsPort(Port()) {}

    // Writes the settings of every process, with the served document that shortens an empty room's life.
    std::string Configure(float emptyRoomSeconds) {
        const auto documents = TestFolder() / "documents";
        Files::WriteAtomically(documents / "66.settings", fmt::format(R"([{{"name": "network", "data": [
                                   {{"name": "empty_instance_room_timeout", "value": {}}}]}}])",
                                                                      emptyRoomSeconds));
        const auto config = TestFolder() / "match.conf";
        Files::WriteAtomically(config,
                               fmt::format("master.port={}\nmanager.port={}\nsettings.service_port={}\n"
                                           "settings.url=http://127.0.0.1:{}\nsettings.documents={}\n",
                                           masterPort, managerPort, settingsPort, settingsPort, documents.string()));
        Signal("config", config.string());
        return config.string();
    }

    void StartServices(const std::string& config) {
        Launch("services", "torvane-services", {"--config", config});
        AwaitLog("services", "[Services] Ready");
    }

    struct Instance {
        std::string guid;
        pid_t pid;
    };
    // The instances started so far, in order.
    std::vector<Instance> Instances() const {
        std::vector<Instance> found;
        const std::string log = LogOf("services");
        const std::regex started(R"(Instance ([0-9a-f-]{36}) \[pid: (\d+)\] started)");
        for (auto match = std::sregex_iterator(log.begin(), log.end(), started); match != std::sregex_iterator();
             ++match)
            found.push_back({(*match)[1], pid_t(std::stoi((*match)[2]))});
        return found;
    }
    std::string OutputOf(const Instance& instance) const {
        return Files::Read(TestFolder() / "scenario" / "services data" / "instances" / instance.guid / "output.log")
            .value_or("");
    }
    // The password on the instance's command line, which no log may show.
    static std::string PasswordOf(const Instance& instance) {
        const auto words =
            Strings::Split(Files::Read(fmt::format("/proc/{}/cmdline", instance.pid)).value_or(""), '\0');
        const auto marker = std::ranges::find(words, "-LaunchInstance");
        return std::distance(marker, words.end()) > 5 ? *(marker + 5) : "";
    }

    const int masterPort, managerPort, settingsPort;
};

TEST(MatchScenario, TwoPlayersShareAnInstanceThatEndsWhenTheyLeave) {
    Match match;
    const auto play = [&](const std::string& name, const std::string& other) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        match.Signal(name + " room", std::to_string(player.Master().Room().roomId));
        EXPECT_EQ(match.Await(other + " room"), std::to_string(player.Master().Room().roomId));
        match.Meet("joined");
        // Leaving the instance also leaves the master's room, and the menu can match again.
        player.Network().DisconnectFromInstanceServer();
        player.Until([&] { return !player.Master().IsConnectedToRoom() && Player::IsIn(Scenes::MainMenu); });
        match.Meet("left");
    };
    match.Script("A", [&] { play("A", "B"); });
    match.Script("B", [&] { play("B", "A"); });
    match.Run([&] {
        match.StartServices(match.Configure(3));
        match.Start("A");
        match.Start("B");
        match.AwaitLog("services", "started for the room 1");
        const Match::Instance instance = match.Instances()[0];
        match.AwaitLog("services", "The instance of the room 1 is up");
        const std::string password = Match::PasswordOf(instance);
        const std::string output = match.OutputOf(instance);
        EXPECT_NE(output.find("Ready for incoming connections!"), std::string::npos);
        EXPECT_EQ(output.find(" error "), std::string::npos) << output;
        EXPECT_EQ(output.find(password), std::string::npos);
        // Empty again, it ends after the served time-out, and its room with it.
        match.AwaitLog("services", "Instance " + instance.guid + " of the room 1 has ended");
        EXPECT_EQ(match.Instances().size(), 1u);
        ASSERT_FALSE(password.empty());
        EXPECT_EQ(match.LogOf("services").find(password), std::string::npos);
        EXPECT_EQ(match.LogOf("A").find(password), std::string::npos);
    });
}

TEST(MatchScenario, PlayersOfAKilledInstanceMatchAgainAndThoseOfAKilledMasterLogIn) {
    Match match;
    const auto play = [&] {
        AllowError("[MasterServer] error received: RoomInstanceLaunchFailed");
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        match.Meet("joined");
        player.Until([&] { return !player.InRoom() && !player.Master().IsConnectedToRoom(); });
        player.Until([] { return Player::IsIn(Scenes::MainMenu); });
        player.Play();
        match.Meet("joined again");
        player.Until([] { return Player::IsIn(Scenes::Login); });
    };
    match.Script("A", play);
    match.Script("B", play);
    match.Run([&] {
        match.StartServices(match.Configure(60));
        match.Start("A");
        match.Start("B");
        match.AwaitLog("services", "The instance of the room 1 is up");
        match.Await("A at joined");
        match.Await("B at joined");
        kill(match.Instances()[0].pid, SIGKILL);
        match.AwaitLog("services", "The instance of the room 2 is up");
        ASSERT_EQ(match.Instances().size(), 2u);
        match.Await("A at joined again");
        match.Await("B at joined again");
        // The instances go with the master, and the players are back at the login.
        match.Kill("services");
        match.AwaitExit("A");
        match.AwaitExit("B");
        EXPECT_NE(kill(match.Instances()[1].pid, 0), 0);
    });
}

// A dedicated instance as the game's main() runs one, but inside this test program, so that the scenario can have
// its own client close the room, as the end of a match does.
void RunInstance(const Scenario& scenario) {
    std::vector<std::string> words = Strings::Split(Files::Read("/proc/self/cmdline").value_or(""), '\0');
    if (!words.empty() && words.back().empty()) words.pop_back();
    // The program and the test's filter come first.
    const CommandLine line = CommandLine::Apply("torvane", std::vector(words.begin() + 2, words.end()));
    ASSERT_FALSE(line.exitCode);
    Preferences::KeepInMemory();
    World world;
    SceneDirector::Current().LoadNow("Boot");
    bool closed = false;
    world.Run([&] {
        const Ref<NetworkManager> network = GameManager::instance ? GameManager::instance->networkManager : nullptr;
        if (!closed && network && network->instanceServerClient->InRoom() &&
            scenario.IsSignalled(fmt::format("close room {}", network->instanceRoomId))) {
            closed = true;
            // As a match's end does: the players' records, then the close.
            network->masterServerClient->SendEndGameStatistic(
                {1, 2}, {R"({"room_uid":1,"stat":{"kills":3}})", R"({"room_uid":1,"stat":{"kills":0}})"});
            network->instanceServerClient->SendCloseRoom();
        }
        return false;
    });
}

TEST(MatchScenario, WhenTheRoomClosesItsPlayersMatchAgainAndItsInstanceExitsLater) {
    Match match;
    // The instance's script never meets the players', so they signal instead.
    const auto play = [&](const std::string& name, const std::string& other) {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        match.Signal(name + " joined");
        player.Until([&] { return !player.InRoom() && !player.Master().IsConnectedToRoom(); });
        player.Until([] { return Player::IsIn(Scenes::MainMenu); });
        player.Play();
        match.Signal(name + " joined again");
        match.Await(other + " joined again");
    };
    match.Script("A", [&] { play("A", "B"); });
    match.Script("B", [&] { play("B", "A"); });
    match.Script("instance", [&] { RunInstance(match); });
    match.Run([&] {
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string config = match.Configure(60);
        Files::WriteAtomically(
            config,
            *Files::Read(config) +
                fmt::format(
                    "instances.command=/usr/bin/env TORVANE_SCENARIO_ROLE=instance TORVANE_SCENARIO_FOLDER={} {} "
                    "--gtest_filter=MatchScenario.WhenTheRoomClosesItsPlayersMatchAgainAndItsInstanceExitsLater\n",
                    (TestFolder() / "scenario").string(), program));
        match.StartServices(config);
        match.Start("A");
        match.Start("B");
        match.Await("A joined");
        match.Await("B joined");
        const double closing = Clock::Seconds();
        match.Signal("close room 1");
        match.AwaitLog("services", "The instance of the room 2 is up");
        match.AwaitLog("services", "Instance " + match.Instances()[0].guid + " of the room 1 has ended");
        EXPECT_GT(Clock::Seconds() - closing, 9.5);
        const auto statistics =
            Files::Read(TestFolder() / "scenario" / "services data" / "statistics.jsonl").value_or("");
        EXPECT_EQ(std::ranges::count(statistics, '\n'), 2);
        EXPECT_NE(statistics.find(R"("player":1,"record":{"room_uid":1,"stat":{"kills":3}})"), std::string::npos)
            << statistics;
        match.AwaitExit("A");
        match.AwaitExit("B");
    });
}

} // namespace
} // namespace Torvane
