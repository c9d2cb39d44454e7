#include "scenarios/LandingAmongBots.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace Torvane {
namespace {

// The landings of both modes that land, under the remote settings that the game ships and in rooms of the sizes
// that ./play gives them: TORVANE_LANDINGS rounds (one by default) of a player who taps the map at once and one
// who never taps, in each mode. Each says how he came down.
TEST(LandingSoak, PlayersLandUntouchedUnderTheShippedSettings) {
    const char* rounds = std::getenv("TORVANE_LANDINGS");
    const int count = rounds ? std::max(1, std::atoi(rounds)) : 1;
    const std::string groups = ShippedGroups();
    Match match;
    const auto name = [](int preset, bool taps, int round) {
        return fmt::format("{}-{}-{}", preset, taps ? "taps" : "waits", round);
    };
    for (int round = 0; round < count; ++round)
        for (const int preset : {0, 110})
            for (const bool taps : {true, false})
                match.Script(name(preset, taps, round), [&, preset, taps, round] {
                    Player player(match.Await("config"));
                    match.Signal(name(preset, taps, round), LandAmongBots(player, preset, taps).ToText());
                });
    match.Run([&] {
        match.StartServices(match.Configure(
            10, groups, "master.room_sizes=0=16 110=8\nmaster.max_rooms=16\ninstances.launch_timeout=180\n"));
        // One player of each mode at a time, so that no two meet in a room.
        for (int round = 0; round < count; ++round)
            for (const bool taps : {true, false}) {
                const std::string first = name(0, taps, round), second = name(110, !taps, round);
                match.Start(first);
                match.Start(second);
                for (const std::string& one : {first, second})
                    std::cout << one << ": " << match.Await(one) << std::endl;
                match.AwaitExit(first);
                match.AwaitExit(second);
            }
    });
}

} // namespace
} // namespace Torvane
