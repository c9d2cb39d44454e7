#include "actors/player/PlayerController.h"
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Setting.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/session/InstanceServerClient.h"
#include "scenarios/MatchPlay.h"
#include "shell/GameManager.h"
#include "shell/online/MasterServerClient.h"
#include "shell/online/NetworkManager.h"
#include "shell/scenes/LoadingManager.h"
#include "support/LogGuard.h"
#include "support/ModalTexts.h"
#include "support/Scenario.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <csignal>
#include <gtest/gtest.h>
#include <regex>

namespace Torvane {
namespace {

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

// Under the settings that the game serves, a friend who presses PLAY half a minute after the first player came into
// his battle royale, whose countdown began then, still joins that room, and each sees the other there before the
// match starts.
TEST(MatchScenario, AFriendWhoPressesPlayHalfAMinuteLaterJoinsTheSameBattleRoyale) {
    Match match;
    const auto meet = [&](Player& player, const std::string& name) {
        match.Signal(name + " room", std::to_string(player.Master().Room().roomId));
        player.Until([] { return OtherPlayer() != nullptr; }, 60);
        EXPECT_FALSE(MatchStarted()) << name;
        match.Meet("met");
    };
    match.Script("first", [&] {
        Player player(match.Await("config"));
        player.PlayPreset(0);
        player.Until([] { return LocalPlayer() && LocalPlayer()->IsSkinLoaded(); });
        match.Signal("first is in");
        meet(player, "first");
    });
    match.Script("friend", [&] {
        Player player(match.Await("config"));
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(0);
        player.LogIn();
        match.Await("first is in");
        // Half a minute on the real clock, whatever the build's pace.
        const double press = Clock::Seconds() + 30;
        player.Until([&] { return Clock::Seconds() >= press; }, 40);
        player.Play();
        EXPECT_EQ(std::to_string(player.Master().Room().roomId), match.Await("first room"));
        meet(player, "friend");
    });
    match.Run([&] {
        match.StartServices(match.Configure(10, ShippedGroups()));
        match.Start("first");
        match.Start("friend");
        match.AwaitLog("services", "started for the room 1");
        EXPECT_EQ(match.Await("friend room"), match.Await("first room"));
        EXPECT_EQ(match.Instances().size(), 1u);
    });
}

// The instance is killed in the middle of a match: the master closes its room at once, and its players are back in
// the main menu, told why, well before their sessions would have timed out, and match again. Then the services are
// killed, and their instances with them: once the connections have timed out the players are at the login, told
// why, and when the services are back they log in and play again.
TEST(MatchScenario, PlayersAreToldOfAKilledInstanceAndOfKilledServicesAndPlayAgain) {
    Match match;
    const auto play = [&] {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        match.Meet("joined");
        match.Await("instance killed");
        const double killed = Clock::Seconds();
        player.Until([] { return Player::IsIn(Scenes::MainMenu) && !OpenWindowMessages().empty(); }, 20);
        EXPECT_LT(Clock::Seconds() - killed, 5) << "the players' sessions give up only after six seconds";
        EXPECT_EQ(OpenWindowMessages(),
                  std::vector<std::string>{"The match's server has stopped. Press PLAY to find another match!"});
        EXPECT_FALSE(player.InRoom() || player.Master().IsConnectedToRoom());
        player.Play();
        match.Meet("joined again");

        match.Await("services killed");
        const double lost = Clock::Seconds();
        player.Until([] { return Player::IsIn(Scenes::Login) && !OpenWindowMessages().empty(); }, 30);
        EXPECT_LT(Clock::Seconds() - lost, 6 + 3);
        EXPECT_EQ(OpenWindowMessages(), std::vector<std::string>{"The connection to the game server was lost. Check "
                                                                 "the connection and log in again!"});
        match.Meet("told");
        match.Await("services again");
        player.LogIn();
        player.Play();
        player.Until([] { return MatchPlayers() && MatchPlayers()->IsLocalPlayerSpawned(); });
        match.Meet("played again");
    };
    match.Script("A", play);
    match.Script("B", play);
    match.Run([&] {
        const std::string config = match.Configure(60);
        match.StartServices(config);
        match.Start("A");
        match.Start("B");
        match.AwaitLog("services", "The instance of the room 1 is up");
        match.Await("A at joined");
        match.Await("B at joined");
        kill(match.Instances()[0].pid, SIGKILL);
        match.Signal("instance killed");
        match.AwaitLog("services", "The instance of the room 2 is up");
        ASSERT_EQ(match.Instances().size(), 2u);
        match.Await("A at joined again");
        match.Await("B at joined again");
        const pid_t second = match.Instances()[1].pid;
        match.Kill("services");
        match.Signal("services killed");
        match.Await("A at told");
        match.Await("B at told");
        // The instances go with the services.
        WaitUntil([&] { return kill(second, 0) != 0; }, 20);
        match.StartServices(config);
        match.Signal("services again");
        match.AwaitExit("A");
        match.AwaitExit("B");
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
        // The second match of this process is whole: its mode, and both players in it.
        player.Until(
            [] {
                return MatchModes() && MatchModes()->IsGameModeInstantiated() && MatchPlayers() &&
                       MatchPlayers()->IsLocalPlayerSpawned() && MatchPlayers()->PlayersCount() == 2;
            },
            60);
        // Its camera has left the free point for the one behind the mage, at the usual field of view.
        player.Until(
            [] {
                const Ref<CameraController> camera = GameManager::instance->cameraManager->cameraController;
                const Ref<PlayerController> mine = MatchPlayers()->LocalPlayer();
                return camera && mine && mine->cameraSnapGroup && camera->Mode() == CameraMode::ThirdPerson &&
                       camera->GetCamera()->Host()->Parent() == mine->cameraSnapGroup->CurrentSnapPoint()->Host();
            },
            10);
        EXPECT_EQ(GameManager::instance->cameraManager->GetCamera()->fieldOfView, 55) << name;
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
