#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/scene/SceneObject.h"
#include "items/inventory/InventoryController.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/MatchHubs.h"
#include "match/capture/CapturablePoint.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadMember.h"
#include "scenarios/MatchPlay.h"
#include "statistics/CommonStatistics.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// How one mode is played to its end by two players, A and B; A always comes out ahead.
struct ModeRun {
    int preset;
    std::string presetGroup, modeGroup, tuning;
    // A kills B so many times; B comes back in between.
    int kills = 0;
    // A stands on this point of the valley's, by its order.
    int point = 0;
};

Ref<PlayerController> Opponent() {
    for (const auto& [netId, player] : MatchPlayers()->players)
        if (player.Get() != LocalPlayer().Get()) return player.As<PlayerController>();
    return nullptr;
}

// The score as this peer counts it: each player's kills and his side's points, in the order of net ids.
std::string ScoreHere() {
    std::map<int, std::string> score;
    const Ref<CommonPlayerStatistic> players = BattleManager::instance->commonPlayerStatistic;
    const Ref<CommonSquadStatistic> squads = BattleManager::instance->commonSquadStatistic;
    for (const auto& [netId, statistic] : players->playersStatistic) {
        const Ref<BaseController> player = MatchPlayers()->players.ValueOr(netId);
        const Ref<Squad> squad = player && player->squadMember ? player->squadMember->GetSquad() : nullptr;
        const Shared<SquadStatistic> side = squad ? squads->Find(squad->Id()) : nullptr;
        score[netId] =
            fmt::format("{}:{}:{}", statistic->kills, statistic->pointsCount, side ? side->SquadPointsCount() : -1);
    }
    std::string text;
    for (const auto& [netId, line] : score) text += line + ";";
    return text;
}

// Asks for a match of the preset, as its menu's button would, and waits there until the two of it play.
void PlayUntilBothAreIn(Player& player, Match& match, int preset) {
    player.PlayPreset(preset);
    player.Until(
        [] {
            return MatchModes() && MatchModes()->IsGameStarted() && LocalPlayer() &&
                   MatchPlayers()->PlayersCount() == 2 && Opponent();
        },
        40);
    match.Meet("started");
}

void PlayToTheEnd(const ModeRun& run) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        PlayUntilBothAreIn(player, match, run.preset);
        if (run.preset == 122) {
            // Every peer stands the ring where the master client placed it, round the valley.
            player.Until([] { return bool(SceneObject::Find("StaticDamageZone")); }, 10);
            EXPECT_EQ(SceneObject::Find("StaticDamageZone")->GetTransform()->Position(), Vector3()) << name;
        }
        const Ref<GameModeManager> modes = MatchModes();
        const auto ended = [&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); };
        if (name == "B")
            for (int i = 0; i < run.kills && !ended(); ++i) {
                player.Until([&] { return ended() || LocalPlayer()->health->IsAlive(); }, 20);
                if (ended()) break;
                LocalPlayer()->health->ApplyDeadlyImpact(
                    MakeShared<ImpactSource>(ImpactDataId::FrostShard, Opponent()->Actor(), ImpactSourceType::Spell));
            }
        if (name == "A" && run.point)
            for (const Ref<CapturablePoint>& point : SceneObject::FindAllInScenes<CapturablePoint>())
                if (point->orderId == run.point)
                    LocalPlayer()->GetTransform()->SetPosition(point->GetTransform()->Position() + Vector3(2, 1, 0));
        player.Until(ended, 40);
        EXPECT_EQ(modes->onGameWin.IsEventCaused(), name == "A") << name;
        EXPECT_TRUE(modes->IsGameEnded()) << name;
        // The winner's kills stand as every peer counted them.
        if (run.kills) {
            EXPECT_NE(ScoreHere().find(fmt::format("{}:", run.kills)), std::string::npos) << name << " " << ScoreHere();
        }
        match.Signal("score " + name, ScoreHere());
        EXPECT_EQ(match.Await(name == "A" ? "score B" : "score A"), ScoreHere()) << name << " counts otherwise";
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Run([&] {
        match.StartServices(
            match.Configure(30,
                            fmt::format(R"(, {{"name": "{0}", "data": [{{"name": "game_start_time", "value": 2}}]}},
                           {{"name": "{1}", "data": [{{"name": "respawn_time", "value": 1}}{2}]}})",
                                        run.presetGroup, run.modeGroup, run.tuning),
                            fmt::format("master.room_sizes={}=2\n", run.preset)));
        match.PlayThrough({"A", "B"});
        if (run.preset == 123) {
            // One record for each human, none for the instance's own player.
            const auto statistics =
                Files::Read(TestFolder() / "scenario" / "services data" / "statistics.jsonl").value_or("");
            EXPECT_EQ(std::ranges::count(statistics, '\n'), 2) << statistics;
            EXPECT_NE(statistics.find(R"("place":1)"), std::string::npos) << statistics;
        }
    });
}

TEST(ModesScenario, ADeathmatchEndsAtTheKillLimit) {
    PlayToTheEnd({120, "preset_deathmatch", "deathmatch_mode", R"(, {"name": "point_count_limit", "value": 2})", 2});
}

TEST(ModesScenario, ATeamDeathmatchEndsWhenItsTimeRunsOut) {
    PlayToTheEnd(
        {121, "preset_team_deathmatch", "team_deathmatch_mode", R"(, {"name": "max_game_time", "value": 6})", 1});
}

TEST(ModesScenario, ATeamDeathmatchInTheRingEndsAtThePointLimit) {
    PlayToTheEnd({122, "preset_team_deathmatch_zone", "team_deathmatch_zone_mode",
                  R"(, {"name": "points_count_limit", "value": 2}, {"name": "point_per_kill", "value": 1})", 2});
}

TEST(ModesScenario, ACaptureMatchEndsAtThePointLimitAndSendsEachHumansRecord) {
    PlayToTheEnd(
        {123, "preset_capture_the_point", "capture_the_point_mode",
         R"(, {"name": "points_count_limit", "value": 3}, {"name": "capture_points_gain_per_second", "value": 200})", 0,
         2});
}

TEST(ModesScenario, AHillMatchEndsWhenItsTimeRunsOut) {
    PlayToTheEnd(
        {124, "preset_king_of_the_hill", "king_of_the_hill_mode",
         R"(, {"name": "max_game_time", "value": 7}, {"name": "capture_points_gain_per_second", "value": 200})", 0, 1});
}

// Comes into the room that A names from the room list, after its match has begun.
void JoinLate(Player& player, Match& match, int preset) {
    GameManager::instance->gameModePresetSelector->SwitchGameModePreset(uint8_t(preset));
    player.LogIn();
    player.Master().SendJoinRoom(std::stoi(match.Await("room")));
    // The room tells a newcomer that its match has begun, as it told those who were there: his starts too.
    player.Until([] { return LocalPlayer() && MatchModes() && MatchModes()->IsGameStarted(); }, 40);
}

// Starts A and B in a room of three of the preset, and C once A has named the room.
void RunWithLateJoiner(Match& match, int preset, const std::string& tuning) {
    match.Run([&] {
        match.StartServices(match.Configure(30, tuning, fmt::format("master.room_sizes={}=3\n", preset)));
        match.Start("A");
        match.Start("B");
        match.Await("room");
        match.Start("C");
        match.AwaitExit("A");
        match.AwaitExit("B");
        match.AwaitExit("C");
    });
}

// A's and B's kills and points as this peer counts them, by their net ids; C's, who came late, are not counted.
std::string ScoreOf(const std::vector<int>& netIds) {
    std::string text;
    const Ref<CommonPlayerStatistic> players = BattleManager::instance->commonPlayerStatistic;
    for (const int netId : netIds) {
        const Shared<PlayerStatistic> statistic = players->Find(netId);
        text += statistic ? fmt::format("{}:{}:{};", netId, statistic->kills, statistic->death) : "none;";
    }
    return text;
}

// A team deathmatch of two, into which C comes from the room list after A's first kill. Nobody's score starts
// over, and C, who was not there at the start, still comes out of it with his side's result when the time runs out.
TEST(ModesScenario, AJoinMidMatchResetsNobodysScoreAndTheLateJoinerGetsAResult) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        PlayUntilBothAreIn(player, match, 121);
        const std::vector<int> ids{std::min(LocalPlayer()->NetId(), Opponent()->NetId()),
                                   std::max(LocalPlayer()->NetId(), Opponent()->NetId())};
        if (name == "B")
            LocalPlayer()->health->ApplyDeadlyImpact(
                MakeShared<ImpactSource>(ImpactDataId::FrostShard, Opponent()->Actor(), ImpactSourceType::Spell));
        player.Until([&] { return ScoreOf(ids).find(":1:") != std::string::npos; }, 20);
        const std::string before = ScoreOf(ids);
        match.Meet("killed");
        if (name == "A") {
            match.Signal("A", std::to_string(LocalPlayer()->NetId()));
            match.Signal("room", std::to_string(player.Master().Room().roomId));
        }
        match.Await("C joined");
        const double settled = Clock::Seconds() + 2;
        player.Until([&] { return Clock::Seconds() >= settled; });
        EXPECT_EQ(ScoreOf(ids), before) << name << ": the join reset a score";
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 40);
        EXPECT_EQ(modes->onGameWin.IsEventCaused(), name == "A") << name;
        match.Signal("score " + name, ScoreOf(ids));
        EXPECT_EQ(match.Await(name == "A" ? "score B" : "score A"), ScoreOf(ids)) << name << " counts otherwise";
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    const auto late = [&] {
        Player player(match.Await("config"));
        JoinLate(player, match, 121);
        match.Signal("C joined");
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 40);
        // A's side has the kill's point; C is balanced into either side.
        const Ref<BaseController> a = MatchPlayers()->players.ValueOr(std::stoi(match.Await("A")));
        ASSERT_TRUE(a && a->squadMember && LocalPlayer()->squadMember);
        const bool withA = a->squadMember->GetSquad() == LocalPlayer()->squadMember->GetSquad();
        EXPECT_EQ(modes->onGameWin.IsEventCaused(), withA);
        EXPECT_EQ(modes->onGameLose.IsEventCaused(), !withA);
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Host("C", late);
    RunWithLateJoiner(match, 121,
                      R"(, {"name": "preset_team_deathmatch", "data": [{"name": "game_start_time", "value": 2}]},
                   {"name": "team_deathmatch_mode", "data": [{"name": "respawn_time", "value": 1},
                                                              {"name": "max_game_time", "value": 16}]})");
}

// Whether this peer has seen a potion of this kind thrown out as a player dies, which throws straight up and a
// little aside; the zones lay theirs still, and chests throw theirs higher.
bool SeenDeathDrop(ItemId potion) {
    const Ref<ItemSpawnManager> items = BattleManager::instance ? BattleManager::instance->itemSpawnManager : nullptr;
    if (!items) return false;
    for (const auto& [spawnId, item] : items->spawnedItems)
        if (item && item->GetItemId() == potion && item->throwDirection.y == 1) return true;
    return false;
}

// Gives the local player a potion to carry and kills him with it.
void CarryAndDie(ItemId potion) {
    const Ref<NetworkBehaviourItem> copy =
        Instantiate(ItemLibrary::Current()->Find(potion)->prefab, LocalPlayer()->Host());
    copy->Host()->SetActive(false);
    ASSERT_TRUE(LocalPlayer()->inventoryController->AddItem(potion, copy));
    LocalPlayer()->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
}

// In a deathmatch B, there from the start, and C, who comes in later from the room list, each carry a potion of
// their own kind when they are killed: A sees both thrown out. Then all three leave.
TEST(ModesScenario, EveryKilledPlayerThrowsOutWhatHeCarriesALateJoinerToo) {
    Match match;
    const auto leave = [&](Player& player) {
        player.Until([&] { return match.IsSignalled("seen"); }, 40);
        player.Network().DisconnectFromInstanceServer();
        player.Until([&] { return !player.InRoom(); });
    };
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        PlayUntilBothAreIn(player, match, 120);
        if (name == "B") {
            CarryAndDie(ItemId::SmallPotion);
            return leave(player);
        }
        match.Signal("room", std::to_string(player.Master().Room().roomId));
        const double deadline = Clock::Seconds() + 30;
        player.Until([&] {
            return (SeenDeathDrop(ItemId::SmallPotion) && SeenDeathDrop(ItemId::HugePotion)) ||
                   Clock::Seconds() > deadline;
        });
        EXPECT_TRUE(SeenDeathDrop(ItemId::SmallPotion)) << "B, there from the start, kept his potion";
        EXPECT_TRUE(SeenDeathDrop(ItemId::HugePotion)) << "C, who came late, kept his potion";
        match.Signal("seen");
        leave(player);
    };
    const auto late = [&] {
        Player player(match.Await("config"));
        JoinLate(player, match, 120);
        CarryAndDie(ItemId::HugePotion);
        leave(player);
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Host("C", late);
    RunWithLateJoiner(match, 120,
                      R"(, {"name": "preset_deathmatch", "data": [{"name": "game_start_time", "value": 2}]})");
}

// B leaves a capture match soon after its start, and A takes a point to the limit: the master keeps a record for
// each, each under his own id.
TEST(ModesScenario, ALeaverOfACaptureMatchKeepsARecordUnderHisOwnId) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        PlayUntilBothAreIn(player, match, 123);
        match.Signal(name + " id", std::to_string(player.Master().Room().playerNetId));
        if (name == "B") {
            player.Network().DisconnectFromInstanceServer();
            player.Until([&] { return !player.InRoom(); });
            return match.Signal("B left");
        }
        match.Await("B left");
        for (const Ref<CapturablePoint>& point : SceneObject::FindAllInScenes<CapturablePoint>())
            if (point->orderId == 2)
                LocalPlayer()->GetTransform()->SetPosition(point->GetTransform()->Position() + Vector3(2, 1, 0));
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 40);
        EXPECT_TRUE(modes->onGameWin.IsEventCaused());
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    match.Script("A", [&] { play("A"); });
    match.Script("B", [&] { play("B"); });
    match.Run([&] {
        match.StartServices(match.Configure(
            30, R"(, {"name": "preset_capture_the_point", "data": [{"name": "game_start_time", "value": 2}]},
                   {"name": "capture_the_point_mode", "data": [{"name": "points_count_limit", "value": 4},
                                                                {"name": "capture_points_gain_per_second", "value": 200}]})",
            "master.room_sizes=123=2\n"));
        match.PlayThrough({"A", "B"});
        const auto statistics =
            Files::Read(TestFolder() / "scenario" / "services data" / "statistics.jsonl").value_or("");
        EXPECT_EQ(std::ranges::count(statistics, '\n'), 2) << statistics;
        for (const std::string name : {"A", "B"}) {
            EXPECT_NE(statistics.find(fmt::format(R"("player":{})", match.Await(name + " id"))), std::string::npos)
                << name << " has no record of his own: " << statistics;
        }
    });
}

} // namespace
} // namespace Torvane
