#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Object.h"
#include "engine/core/Strings.h"
#include "engine/platform/Files.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace Torvane {
namespace {

// A deathmatch that the first kill wins, a few seconds after the room is ready, with bots to kill.
constexpr const char* QuickDeathmatch = R"(,
  {"name": "preset_deathmatch", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 3}]},
  {"name": "deathmatch_mode", "data": [{"name": "point_count_limit", "value": 1}, {"name": "points_count_limit", "value": 1}]})";

constexpr int Matches = 20;
// Those before settle what the game keeps once it has been in a match: caches, pools, loaded content.
constexpr int Settled = 5;

double ResidentMegabytes() {
    const std::vector<std::string> pages = Strings::Split(Files::Read("/proc/self/statm").value_or("0 0"), ' ');
    return double(std::stoll(pages.at(1))) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// The bots of the match, once the first of them stands.
std::vector<Ref<BaseController>> LivingBots() {
    std::vector<Ref<BaseController>> bots;
    for (const auto& [netId, other] : MatchPlayers()->players)
        if (other && other->Actor()->IsBot() && other->health->IsAlive()) bots.push_back(other);
    return bots;
}

// One player's game plays twenty quick matches against bots, one after another, each from the main menu's button to
// his win and back to the main menu. What it holds after each, in memory and in live objects, levels off: the last
// matches hold no more than the fifth did, but for a margin far below what a match leaves behind when it leaks.
TEST(MatchesInARowSoak, TwentyMatchesInOneGameLeaveItsMemoryAndLiveObjectsLevel) {
    Match match;
    match.Script("A", [&] {
        Player player(match.Await("config"));
        player.LogIn();
        std::vector<size_t> objects;
        std::vector<double> megabytes;
        for (int round = 1; round <= Matches; ++round) {
            GameManager::instance->gameModePresetSelector->SwitchGameModePreset(120);
            player.Play();
            player.Until([] { return MatchStarted() && LocalPlayer() && !LivingBots().empty(); }, 60);
            const Ref<GameModeManager> modes = MatchModes();
            for (const Ref<BaseController>& bot : LivingBots()) {
                const auto source =
                    MakeShared<ImpactSource>(ImpactDataId::EmberTouch, LocalPlayer()->Actor(), ImpactSourceType::Spell);
                bot->health->ReceiveImpact(Impact(source, -100000));
            }
            player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 30);
            EXPECT_TRUE(modes->onGameWin.IsEventCaused()) << "match " << round;
            player.Until([&] { return !player.InRoom() && Player::IsIn(Scenes::MainMenu); }, 60);
            objects.push_back(Object::LiveCount());
            megabytes.push_back(ResidentMegabytes());
            fmt::print("match {}: {} live objects, {:.1f} MB\n", round, objects.back(), megabytes.back());
            match.Signal("played " + std::to_string(round));
        }
        const size_t settledObjects = objects[Settled - 1];
        const double settledMegabytes = megabytes[Settled - 1];
        for (int round = Settled + 1; round <= Matches; ++round) {
            EXPECT_LE(objects[round - 1], settledObjects + settledObjects / 50) << "match " << round;
            EXPECT_LE(megabytes[round - 1], settledMegabytes + 24) << "match " << round;
        }
    });
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDeathmatch, "master.room_sizes=120=3\n"));
        match.Start("A");
        for (int round = 1; round <= Matches; ++round) match.Await("played " + std::to_string(round));
        match.AwaitExit("A");
    });
}

} // namespace
} // namespace Torvane
