#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "combat/health/Health.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>

namespace Torvane {
namespace {

std::vector<Ref<AiPlayerController>> Bots() {
    std::vector<Ref<AiPlayerController>> bots;
    if (const Ref<PlayerManager> players = MatchPlayers())
        for (const auto& [netId, player] : players->players)
            if (const Ref<AiPlayerController> brain = player ? player->FindComponent<AiPlayerController>() : nullptr)
                bots.push_back(brain);
    return bots;
}

bool AllBotsEnabled() {
    const std::vector<Ref<AiPlayerController>> bots = Bots();
    return !bots.empty() &&
           std::ranges::all_of(bots, [](const Ref<AiPlayerController>& bot) { return bot->IsEnabled(); });
}

bool BotsMatchStarted() { return MatchModes() && MatchModes()->IsGameStarted(); }

// A room for five on a dedicated instance holds five bots, of which each player who comes takes the place of one;
// they fight once the match has started, stay on when a player joins late, and one that is killed comes back five
// seconds later.
TEST(BotsScenario, ADedicatedRoomsBotsMakeWayForPlayersFightAndComeBack) {
    Match match;
    // Through matchmaking, or into a started room by its id.
    const auto join = [&](Player& player, size_t bots, int roomId = 0) {
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(100);
        player.LogIn();
        if (roomId)
            player.Master().SendJoinRoom(roomId);
        else
            player.Play();
        player.Until([&] { return MatchPlayers() && MatchPlayers()->LocalPlayer() && Bots().size() == bots; });
    };
    match.Script("A", [&] {
        Player player(match.Await("config"));
        join(player, 4);
        match.Signal("A in");
        match.Await("B in");
        player.Until([] { return Bots().size() == 3 && BotsMatchStarted() && AllBotsEnabled(); });
        match.Signal("started", std::to_string(player.Master().Room().roomId));
        match.Await("C in");
        const double settled = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= settled; });
        EXPECT_TRUE(AllBotsEnabled());

        // One that stands: another bot may just have felled one.
        Ref<AiPlayerController> victim;
        player.Until([&] {
            for (const Ref<AiPlayerController>& bot : Bots())
                if (bot->GetPlayerController()->health->IsAlive()) victim = bot;
            return victim != nullptr;
        });
        const Ref<Health> health = victim->GetPlayerController()->health;
        double diedAt = 0, backAt = 0;
        health->Died.Add([&diedAt](Ref<Health>, ImpactSourceRef) { diedAt = Clock::Seconds(); });
        health->Resurrected.Add([&backAt](Ref<Health>, ImpactSourceRef) { backAt = Clock::Seconds(); });
        health->ReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -100000));
        player.Until([&] { return backAt > 0; }, 20);
        ASSERT_GT(diedAt, 0);
        EXPECT_GT(backAt - diedAt, 4);
        EXPECT_LT(backAt - diedAt, 7);
        player.Until([&] { return victim->IsEnabled(); });
        match.Signal("done");
    });
    match.Script("B", [&] {
        match.Await("A in");
        Player player(match.Await("config"));
        join(player, 3);
        match.Signal("B in");
        match.Await("done");
    });
    match.Script("C", [&] {
        const int roomId = std::stoi(match.Await("started"));
        Player player(match.Await("config"));
        join(player, 2, roomId);
        EXPECT_TRUE(AllBotsEnabled());
        match.Signal("C in");
        match.Await("done");
    });
    match.Run([&] {
        match.StartServices(
            match.Configure(30,
                            R"(, {"name": "preset_debug", "data": [{"name": "game_start_time", "value": 2},
                                                   {"name": "enable_bots", "value": true}]})",
                            "master.room_sizes=100=5\n"));
        match.Start("A");
        match.Start("B");
        match.Start("C");
        // What the bots' instance said, should the test fail: before the others are stopped.
        const auto report = [&] {
            for (const Match::Instance& instance : match.Instances())
                std::cerr << "Instance " << instance.guid << ":\n" << match.OutputOf(instance) << "\n";
        };
        try {
            for (const char* name : {"A", "B", "C"}) match.AwaitExit(name);
        } catch (...) {
            report();
            throw;
        }
        if (testing::Test::HasFailure() || std::getenv("TORVANE_VERBOSE")) report();
    });
}

} // namespace
} // namespace Torvane
