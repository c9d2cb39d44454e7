#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "combat/health/Health.h"
#include "match/MatchHubs.h"
#include "match/capture/CapturablePoint.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <tuple>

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

// A bot that lies dead waits to come back, disabled until then.
bool AllLivingBotsEnabled() {
    const std::vector<Ref<AiPlayerController>> bots = Bots();
    return !bots.empty() && std::ranges::all_of(bots, [](const Ref<AiPlayerController>& bot) {
        return bot->IsEnabled() || !bot->GetPlayerController()->health->IsAlive();
    });
}

// Each bot's net id and name, in the order of the ids.
std::string BotNames() {
    std::map<int, std::string> byId;
    for (const Ref<AiPlayerController>& bot : Bots()) byId[bot->NetId()] = bot->GetPlayerController()->nickName;
    std::string names;
    for (const auto& [netId, name] : byId) names += std::to_string(netId) + ":" + name + ";";
    return names;
}

bool BotsMatchStarted() { return MatchModes() && MatchModes()->IsGameStarted(); }

// Whether a point of the match belongs to a side.
bool APointIsTaken() {
    const Ref<GameMode> mode = MatchModes() ? MatchModes()->gameMode : nullptr;
    const Ref<CapturablePointsManager> points = mode ? mode->FindComponent<CapturablePointsManager>() : nullptr;
    return points && std::ranges::any_of(points->capturableFlags, [](const Ref<CapturablePoint>& point) {
               return point && point->OwnerSquad() != nullptr;
           });
}

// A capture room for nine on a dedicated instance holds nine bots, of which each player who comes takes the place
// of one; once the match has started they take the points and fell one another, one that is killed comes back
// five seconds later, and a player who joins late stops none of them.
TEST(BotsScenario, ADedicatedCaptureRoomsBotsMakeWayForPlayersTakePointsFightAndComeBack) {
    Match match;
    // Through matchmaking, or into a started room by its id.
    const auto join = [&](Player& player, size_t bots, int roomId = 0) {
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(123);
        player.LogIn();
        if (roomId)
            player.Master().SendJoinRoom(roomId);
        else
            player.Play();
        player.Until([&] { return MatchPlayers() && MatchPlayers()->LocalPlayer() && Bots().size() == bots; });
    };
    match.Script("A", [&] {
        Player player(match.Await("config"));
        join(player, 8);
        match.Signal("A in");
        match.Await("C in");
        // Once the match runs they may already fell one another: those that stand are all on.
        player.Until([] { return Bots().size() == 6 && BotsMatchStarted() && AllLivingBotsEnabled(); });

        // Bots fell bots: a death that a bot dealt another.
        const auto botKilledBot = std::make_shared<bool>(false);
        for (const Ref<AiPlayerController>& bot : Bots())
            bot->GetPlayerController()->health->Died.Add([botKilledBot, bot](Ref<Health>, ImpactSourceRef source) {
                const Ref<ActorEntity> killer = source && source->impactOwner ? source->impactOwner->Actor() : nullptr;
                if (killer && killer->IsBot() && bot && killer != bot->GetPlayerController()->Actor())
                    *botKilledBot = true;
            });
        player.Until([&] { return APointIsTaken() && *botKilledBot; }, 120);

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

        // Here too the bots run about: the instance passes on its records of them.
        std::map<int, Vector3> were;
        for (const Ref<AiPlayerController>& bot : Bots())
            were[bot->NetId()] = bot->GetPlayerController()->GetTransform()->Position();
        player.Until(
            [&] {
                return std::ranges::any_of(Bots(), [&](const Ref<AiPlayerController>& bot) {
                    const auto was = were.find(bot->NetId());
                    return was != were.end() &&
                           Distance(bot->GetPlayerController()->GetTransform()->Position(), was->second) > 2;
                });
            },
            20);

        match.Signal("started", std::to_string(player.Master().Room().roomId));
        match.Await("D in");
        const double settled = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= settled; });
        EXPECT_EQ(Bots().size(), 5u);
        player.Until(AllLivingBotsEnabled, 5);
        // Every peer names each bot alike.
        EXPECT_EQ(match.Await("D names"), BotNames());
        match.Signal("done");
    });
    for (const auto& [name, after, bots] : {std::tuple{"B", "A in", 7}, {"C", "B in", 6}}) {
        match.Script(name, [&, name, after, bots] {
            match.Await(after);
            Player player(match.Await("config"));
            join(player, size_t(bots));
            match.Signal(std::string(name) + " in");
            match.Await("done");
        });
    }
    match.Script("D", [&] {
        const int roomId = std::stoi(match.Await("started"));
        Player player(match.Await("config"));
        join(player, 5, roomId);
        player.Until(AllLivingBotsEnabled, 5);
        match.Signal("D in");
        match.Signal("D names", BotNames());
        match.Await("done");
    });
    match.Run([&] {
        // The room stops taking players by matchmaking once its start is set, some seconds after the second comes:
        // time enough for the third to log in and find it on a loaded machine.
        match.StartServices(
            match.Configure(30,
                            R"(, {"name": "preset_capture_the_point", "data": [{"name": "game_start_time", "value": 10},
                                                               {"name": "enable_bots", "value": true}]})",
                            "master.room_sizes=123=9\n"));
        for (const char* name : {"A", "B", "C", "D"}) match.Start(name);
        // What the bots' instance said, should the test fail: before the others are stopped.
        const auto report = [&] {
            for (const Match::Instance& instance : match.Instances())
                std::cerr << "Instance " << instance.guid << ":\n" << match.OutputOf(instance) << "\n";
        };
        try {
            for (const char* name : {"A", "B", "C", "D"}) match.AwaitExit(name);
        } catch (...) {
            report();
            throw;
        }
        if (testing::Test::HasFailure() || std::getenv("TORVANE_VERBOSE")) report();
        // The instance refused nothing that the players sent, and logged no error.
        ExpectACleanInstance(match);
    });
}

} // namespace
} // namespace Torvane
