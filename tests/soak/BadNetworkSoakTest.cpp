#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "scenarios/MatchPlay.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace Torvane {
namespace {

// A preset of each mode, with what makes its match short: a quick start, bots, and a zone that soon closes or a
// time limit of a minute and a half.
struct Mode {
    int preset;
    const char* presetGroup;
    const char* modeGroup;
    bool lastAlive;
};

constexpr Mode Modes[] = {
    {110, "preset_last_alive", "last_alive_mode", true},
    {111, "preset_team_last_alive", "team_last_alive_mode", true},
    {120, "preset_deathmatch", "deathmatch_mode", false},
    {121, "preset_team_deathmatch", "team_deathmatch_mode", false},
    {122, "preset_team_deathmatch_zone", "team_deathmatch_zone_mode", false},
    {123, "preset_capture_the_point", "capture_the_point_mode", false},
    {124, "preset_king_of_the_hill", "king_of_the_hill_mode", false},
};

std::string Tuning(const Mode& mode) {
    const std::string ending =
        mode.lastAlive
            ? R"({"name": "damagezone_parameters", "value": "0%100/5/10/-10/0.5/100/0@12/5/20/-40/0.5/100/0|0/0"},
                 {"name": "landing_start_timeout", "value": 3}, {"name": "falling_height", "value": 60})"
            : R"({"name": "max_game_time", "value": 90}, {"name": "point_count_limit", "value": 6},
                 {"name": "points_count_limit", "value": 40})";
    return fmt::format(R"(,
  {{"name": "network", "data": [{{"name": "game_start_delay", "value": 3}}]}},
  {{"name": "{0}", "data": [{{"name": "enable_bots", "value": true}}, {{"name": "game_start_time", "value": 30}}]}},
  {{"name": "{1}", "data": [{2}]}})",
                       mode.presetGroup, mode.modeGroup, ending);
}

// Every peer's datagrams arrive a tenth of a second late, give or take, and one in five not at all.
constexpr const char* BadNetwork = "net.simulate.loss=0.2\nnet.simulate.delay_ms=100\nnet.simulate.jitter_ms=40\n";

// What each player's end was, by net id, as a log tells it.
std::map<int, std::string> Results(const std::string& log, const std::regex& pattern) {
    std::map<int, std::string> results;
    for (auto match = std::sregex_iterator(log.begin(), log.end(), pattern); match != std::sregex_iterator(); ++match)
        results[std::stoi((*match)[1])] = (*match)[2];
    return results;
}

// Four test drivers and the bots play a match of one mode to its end on a dedicated instance, over a network that
// delays and loses datagrams between all peers. Each driver's result is the one that the instance decided, and no
// log holds an error: built with the sanitizers, none holds their reports either.
class BadNetworkSoak : public testing::TestWithParam<Mode> {};

TEST_P(BadNetworkSoak, FourDriversAndBotsPlayTheMatchToItsEndAndAgreeOnTheResult) {
    const Mode mode = GetParam();
    Match match;
    const std::string config = match.Configure(10, Tuning(mode), BadNetwork);
    const std::vector<std::string> drivers{"first", "second", "third", "fourth"};
    const auto start = [&](const std::string& name) {
        std::vector<std::string> arguments{"--config",
                                           config,
                                           "--set",
                                           fmt::format("game.preset={}", mode.preset),
                                           "-LaunchAutoTest",
                                           "127.0.0.1",
                                           std::to_string(match.masterPort),
                                           "map",
                                           "0",
                                           "8"};
        // One draws its match, as a player's game does; the others save the machine the work. The system's graphics
        // libraries keep memory to the end by design, and once unloaded the leak checker cannot tell theirs from ours:
        // the drivers without a window are checked for leaks.
        std::vector<std::string> variables{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
        if (name == drivers.front())
            variables.push_back("LSAN_OPTIONS=detect_leaks=0");
        else
            arguments.insert(arguments.begin(), "--headless");
        match.Launch(name, "torvane", arguments, variables);
    };
    match.Run([&] {
        match.StartServices(config);
        start(drivers.front());
        match.AwaitLog(drivers.front(), "[AutoTest] Wait joining to room on master server");
        for (size_t i = 1; i < drivers.size(); ++i) start(drivers[i]);
        for (const std::string& name : drivers) match.AwaitLog(name, "[AutoTest] Notify game loop started", 300);
        const std::vector<Match::Instance> instances = match.Instances();
        ASSERT_EQ(instances.size(), 1u) << "all four play in one room";
        std::map<int, std::string> told;
        const std::regex driverEnded(
            R"(\[AutoTest\] The match has ended: the driver's player \[netId: (-?\d+)\] (won|lost))");
        for (const std::string& name : drivers) {
            match.AwaitLog(name, "[AutoTest] The match has ended", 900);
            const std::map<int, std::string> result = Results(match.LogOf(name), driverEnded);
            ASSERT_EQ(result.size(), 1u) << name;
            told.insert(*result.begin());
        }
        const std::regex decided(R"(\[GameMode\] player \[netId: (\d+)\] (win|lose)!)");
        const std::map<int, std::string> decisions = Results(match.OutputOf(instances[0]), decided);
        ASSERT_EQ(told.size(), drivers.size()) << "each driver has a player of his own";
        for (const auto& [netId, result] : told) {
            ASSERT_TRUE(decisions.contains(netId)) << netId;
            EXPECT_EQ(result, decisions.at(netId) == "win" ? "won" : "lost") << netId;
        }
        for (const std::string& name : drivers)
            WaitUntil(
                [&] {
                    const std::string log = match.LogOf(name);
                    return log.find("CurrentScene changed to [MainMenu]", log.find("[AutoTest] The match has ended")) !=
                           std::string::npos;
                },
                180);
        // The instance goes once its room has closed; a sanitizer reports leaks only then.
        const std::string ended = fmt::format("Instance {} of the room 1 has ended", instances[0].guid);
        const std::string failed = fmt::format("Instance {} of the room 1 ended with", instances[0].guid);
        WaitUntil(
            [&] {
                const std::string log = match.LogOf("services");
                return log.find(ended) != std::string::npos || log.find(failed) != std::string::npos;
            },
            120);
        EXPECT_NE(match.LogOf("services").find(ended), std::string::npos) << "the instance ends well";
        ExpectACleanInstance(match);
        // What each game held for objects on their way, and what each member sent at most: far below their bounds.
        for (const std::string& name : drivers) {
            for (const std::string_view refusal : HeldCallRefusals)
                EXPECT_EQ(match.LogOf(name).find(refusal), std::string::npos) << name << ": " << refusal;
            for (const std::string& line : Strings::Split(match.LogOf(name), '\n'))
                if (line.find("[RpcOperationsHandler] Held at most") != std::string::npos)
                    Log::Info("[BadNetworkSoak] {0}: {1}", name, line);
        }
        for (const std::string& line : Strings::Split(match.OutputOf(instances[0]), '\n'))
            if (line.find("remote calls of") != std::string::npos) Log::Info("[BadNetworkSoak] {0}", line);
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, BadNetworkSoak, testing::ValuesIn(Modes), [](const testing::TestParamInfo<Mode>& info) {
    return "Preset" + std::to_string(info.param.preset);
});

} // namespace
} // namespace Torvane
