#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "scenarios/MatchPlay.h"
#include "support/LogGuard.h"
#include "support/ModalTexts.h"

#include <csignal>
#include <filesystem>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Torvane {
namespace {

// A deathmatch for two players and two bots that starts five seconds after the second player comes and ends
// twenty seconds later.
constexpr const char* ShortMatch = R"(,
  {"name": "network", "data": [{"name": "game_start_delay", "value": 2}]},
  {"name": "preset_deathmatch", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "deathmatch_mode", "data": [{"name": "max_game_time", "value": 20}, {"name": "point_count_limit", "value": 1000}]})";
constexpr uint8_t Deathmatch = 120;

enum class Victim { Instance, Services, Client };
enum class Moment { Loading, Match, End };

struct Kill {
    Victim victim;
    Moment moment;
};

std::string NameOf(const Kill& kill) {
    constexpr const char* victims[] = {"Instance", "Services", "Client"};
    constexpr const char* moments[] = {"WhileLoading", "InTheMatch", "AtItsEnd"};
    return fmt::format("{}{}", victims[int(kill.victim)], moments[int(kill.moment)]);
}

// The processes of a group that have not ended; a zombie has.
std::vector<pid_t> LivingInGroup(pid_t group) {
    std::vector<pid_t> living;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != name.npos) continue;
        // pid (command) state parent group ...; one that has just gone has none.
        const std::string stat = Files::Read(entry.path() / "stat").value_or("");
        const size_t command = stat.rfind(") ");
        if (command == stat.npos) continue;
        const auto fields = Strings::Split(stat.substr(command + 2), ' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[2] == std::to_string(group))
            living.push_back(std::stoi(name));
    }
    return living;
}

bool IsUdpPortFree(int port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{AF_INET, htons(uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    const bool bound = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return bound;
}

// The port on an instance's command line.
int PortOf(const std::string& servicesLog, const std::string& guid) {
    const size_t line = servicesLog.find(fmt::format("Instance {} [pid:", guid));
    const auto words = Strings::Split(servicesLog.substr(line, servicesLog.find('\n', line) - line), ' ');
    const auto marker = std::ranges::find(words, "-LaunchInstance");
    return std::distance(marker, words.end()) > 9 ? std::stoi(*(marker + 9)) : 0;
}

// Two players play; at one moment an instance, the services or one of the players is killed without warning. The
// others come back to where they can play, the killed one is started again, and everyone plays another match. No
// instance outlives its match or the services, and each leaves its port free.
class KilledProcessSoak : public testing::TestWithParam<Kill> {};

TEST_P(KilledProcessSoak, TheOthersPlayAgainAndNothingIsLeftBehind) {
    const Kill kill = GetParam();
    Match match;
    const auto play = [&](const std::string& name) {
        // The master tells the players of a room whose instance has gone.
        if (kill.victim == Victim::Instance) AllowError("[MasterServer] error received: Room");
        Player player(match.Await("config"));
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(Deathmatch);
        const auto playing = [] { return MatchStarted() && LocalPlayer(); };
        if (match.IsSignalled("killed")) {
            // Started again after the kill.
            player.LogIn();
            player.Play();
            player.Until(playing, 120);
            return match.Meet("done");
        }
        player.LogIn();
        match.Meet("logged in");
        player.Master().SendFindAndJoinToMatchMakingRoom(
            GameManager::instance->gameModePresetSelector->SelectedGameModePreset());
        switch (kill.moment) {
        case Moment::Loading:
            if (kill.victim == Victim::Client && name == "B") {
                player.Until([] {
                    return GameManager::instance->loadingManager->IsSceneLoading() && !Player::IsIn(Scenes::MainMenu);
                });
                match.Signal("B loading");
            }
            break;
        case Moment::Match:
            player.Until(playing, 120);
            match.Signal(name + " playing");
            break;
        case Moment::End:
            player.Until([] { return MatchModes() && MatchModes()->IsGameEnded(); }, 120);
            match.Signal(name + " ended");
            break;
        }
        match.Await("killed");
        // In the middle of a match the player, once back, is told why; a loading or an ended match may have let him
        // go before the kill.
        const auto told = [&] { return kill.moment != Moment::Match || !OpenWindowMessages().empty(); };
        if (kill.victim == Victim::Services) {
            player.Until([&] { return Player::IsIn(Scenes::Login) && !player.Master().IsConnected() && told(); }, 90);
            if (kill.moment == Moment::Match) {
                EXPECT_EQ(OpenWindowMessages(), std::vector<std::string>{"The connection to the game server was lost. "
                                                                         "Check the connection and log in again!"});
            }
            match.Signal(name + " logged out");
            match.Await("services again");
            player.LogIn();
        } else {
            player.Until(
                [&] {
                    return Player::IsIn(Scenes::MainMenu) && !player.InRoom() && !player.Master().IsConnectedToRoom() &&
                           (kill.victim == Victim::Client || told());
                },
                120);
            if (kill.victim == Victim::Instance && kill.moment == Moment::Match) {
                EXPECT_EQ(
                    OpenWindowMessages(),
                    std::vector<std::string>{"The match's server has stopped. Press PLAY to find another match!"});
            }
        }
        player.Play();
        player.Until(playing, 120);
        match.Meet("done");
    };
    for (const std::string name : {"A", "B"}) match.Script(name, [&, name] { play(name); });

    std::vector<Match::Instance> instances;
    std::map<std::string, int> ports;
    const auto note = [&] {
        const std::string log = match.LogOf("services");
        for (const Match::Instance& instance : match.Instances()) {
            if (ports.contains(instance.guid)) continue;
            instances.push_back(instance);
            ports[instance.guid] = PortOf(log, instance.guid);
        }
    };
    match.Run([&] {
        const std::string config = match.Configure(5, ShortMatch, "master.room_sizes=120=4\n");
        match.StartServices(config);
        match.Start("A");
        match.Start("B");
        switch (kill.moment) {
        case Moment::Loading:
            if (kill.victim == Victim::Client)
                match.Await("B loading");
            else
                WaitUntil([&] { return !match.Instances().empty(); }, 120);
            break;
        case Moment::Match:
            match.Await("A playing");
            match.Await("B playing");
            break;
        case Moment::End:
            match.Await("A ended");
            match.Await("B ended");
            break;
        }
        note();
        switch (kill.victim) {
        case Victim::Instance: ::kill(-match.Instances().back().pid, SIGKILL); break;
        case Victim::Services: match.Kill("services"); break;
        case Victim::Client: match.Kill("B"); break;
        }
        match.Signal("killed");
        if (kill.victim == Victim::Services) {
            match.Await("A logged out");
            match.Await("B logged out");
            // Nothing of the old services stands in the way of the new ones.
            for (const Match::Instance& instance : instances)
                WaitUntil([&] { return LivingInGroup(instance.pid).empty(); }, 20);
            match.StartServices(config);
            match.Signal("services again");
        }
        if (kill.victim == Victim::Client) match.Start("B");
        match.AwaitExit("A");
        match.AwaitExit("B");
        note();
    });
    if (!match.IsDirector()) return;
    // The services have ended every instance as they went.
    ASSERT_FALSE(instances.empty());
    for (const Match::Instance& instance : instances) {
        EXPECT_EQ(LivingInGroup(instance.pid), std::vector<pid_t>{}) << instance.guid;
        EXPECT_TRUE(IsUdpPortFree(ports.at(instance.guid))) << instance.guid << " on " << ports.at(instance.guid);
    }
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledProcessSoak,
                         testing::Values(Kill{Victim::Instance, Moment::Loading}, Kill{Victim::Instance, Moment::Match},
                                         Kill{Victim::Instance, Moment::End}, Kill{Victim::Services, Moment::Loading},
                                         Kill{Victim::Services, Moment::Match}, Kill{Victim::Services, Moment::End},
                                         Kill{Victim::Client, Moment::Loading}, Kill{Victim::Client, Moment::Match},
                                         Kill{Victim::Client, Moment::End}),
                         [](const testing::TestParamInfo<Kill>& info) { return NameOf(info.param); });

} // namespace
} // namespace Torvane
