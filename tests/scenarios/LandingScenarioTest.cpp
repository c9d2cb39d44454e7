#include "scenarios/LandingAmongBots.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Both landing modes, on a dedicated instance whose waves come every second or two: in battle royale one player
// taps the map at once, in last one standing another waits out the countdown. Each lands untouched, told apart
// from the others by his own peer's word, and is ambushed once he stands.
constexpr const char* QuickWaves = R"(,
  {"name": "preset_battle_royale", "data": [{"name": "game_start_time", "value": 3}, {"name": "enable_bots", "value": true}]},
  {"name": "preset_last_alive", "data": [{"name": "game_start_time", "value": 3}, {"name": "enable_bots", "value": true}]},
  {"name": "battle_royale_mode", "data": [{"name": "landing_start_timeout", "value": 4}, {"name": "falling_height", "value": 60},
    {"name": "spawn_bot_delay_min", "value": 1}, {"name": "spawn_bot_delay_max", "value": 2}]},
  {"name": "last_alive_mode", "data": [{"name": "landing_start_timeout", "value": 4}, {"name": "falling_height", "value": 60},
    {"name": "spawn_bot_delay_min", "value": 1}, {"name": "spawn_bot_delay_max", "value": 2}]})";

TEST(LandingScenario, NoBotComesForAPlayerOnADedicatedInstanceUntilHeStands) {
    Match match;
    match.Script("taps", [&] {
        Player player(match.Await("config"));
        LandAmongBots(player, 0, true);
    });
    match.Script("waits", [&] {
        Player player(match.Await("config"));
        LandAmongBots(player, 110, false);
    });
    match.Run([&] {
        match.StartServices(match.Configure(10, QuickWaves, "master.room_sizes=0=4 110=4\n"));
        match.PlayThrough({"taps", "waits"});
    });
}

} // namespace
} // namespace Torvane
