#include "scenarios/MatchPlay.h"
#include "support/NamedSignalWaiter.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace Torvane {
namespace {

// The last-alive arena with bots, a short wait for the start and a zone that soon closes on a small circle in the
// middle, where the last ones fight it out.
constexpr const char* QuickMatch = R"(,
  {"name": "network", "data": [{"name": "game_start_delay", "value": 3}]},
  {"name": "preset_last_alive", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "last_alive_mode", "data": [
    {"name": "damagezone_parameters", "value": "0%100/5/10/-10/0.5/100/0@12/5/20/-40/0.5/100/0|0/0"}]})";

// What follows `text` in the log, or nothing when it is not there.
std::string After(const std::string& log, const std::string& text) {
    const size_t at = log.find(text);
    return at == log.npos ? "" : log.substr(at + text.size());
}

// Two test drivers, started one after the other as a launcher starts them, meet in one test room, tell the launcher
// that their game loops have begun, play the match at random against the bots to its end and go back to the main
// menu.
TEST(TestDriversSoak, TwoDriversMeetInOneTestRoomSignalPlayToTheEndAndReturnToTheMenu) {
    Match match;
    const std::string config = match.Configure(10, QuickMatch);
    std::map<std::string, std::unique_ptr<NamedSignalWaiter>> launcher;
    const auto start = [&](const std::string& name) {
        match.Launch(name, "torvane",
                     {"--config", config, "--set", "game.preset=110", "-LaunchAutoTest", "127.0.0.1",
                      std::to_string(match.masterPort), "map", "0", "4"},
                     {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
        launcher[name] =
            std::make_unique<NamedSignalWaiter>(fmt::format("Global/LaunchAutomation/{0}", match.PidOf(name)));
    };
    match.Run([&] {
        match.StartServices(config);
        start("first");
        match.AwaitLog("first", "[AutoTest] Wait joining to room on master server");
        EXPECT_NE(match.LogOf("first").find("Create new test room."), std::string::npos);
        start("second");
        for (const std::string name : {"first", "second"}) {
            match.AwaitLog(name, "[AutoTest] Setting global event Global/LaunchAutomation/");
            EXPECT_TRUE(launcher.at(name)->IsSet()) << name;
        }
        EXPECT_NE(match.LogOf("second").find("[AutoTest] Available room founded. Join to room"), std::string::npos);
        EXPECT_EQ(match.Instances().size(), 1u) << "both play in one room";
        for (const std::string name : {"first", "second"}) {
            match.AwaitLog(name, "[AutoTest] The match has ended", 600);
            WaitUntil(
                [&] {
                    return After(match.LogOf(name), "[AutoTest] The match has ended")
                               .find("CurrentScene changed to [MainMenu]") != std::string::npos;
                },
                120);
        }
        ExpectACleanInstance(match);
    });
}

} // namespace
} // namespace Torvane
