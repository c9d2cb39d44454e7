/*
 * Checks how the spawn module deals start points to players. The fixture lays out points in groups
 * and initializes a mode, and the tests ask its module for each player's point and collect the
 * answers in a set, so that a point dealt twice shows as a smaller set. The deal depends on the
 * session's start time, which is why the fixture sets one before it initializes the mode.
 */
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/spawn/PlayerSpawnModule.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"

#include <gtest/gtest.h>
#include <set>

namespace Torvane {
namespace {

// A match of the given mode, with spawn points in a row: each of group `i % groups`.
struct Spawning : MatchFixture {
    Spawning(const char* modeTemplate, int points, int groups) {
        // Points stand 4 units apart along x. With 6 points and 2 groups, points 0, 2 and 4 are in
        // group 0 and points 1, 3 and 5 in group 1.
        for (int i = 0; i < points; ++i)
            game.Spawn(fmt::format(R"({{"position": [{}, 0, 40], "components": {{"SpawnPoint": {{
                                       "spawnPointsGroup": {}, "availableGameModes": ["Debug", "BattleRoyale",
                                       "TeamBattleRoyale"]}}}}}})",
                                   i * 4, i % groups));
        mode = Instantiate(Load<GameMode>(modeTemplate), Vector3(), Quaternion());
        mode->GameSessionStartTime = 638'000'000'000'000'000;
        mode->OnNetworkObjectInitialize();
        module = mode->FindComponent<PlayerSpawnModule>();
    }

    Ref<GameMode> mode;
    Ref<PlayerSpawnModule> module;
};

// Every peer moves its own player at the start, at one moment: what one peer picks, the others cannot see.
TEST(PlayerSpawn, TheStartGivesEveryPlayerAPointOfHisOwnThoughAllStandOnPoints) {
    Spawning match("match/modes/last_alive", 8, 1);
    for (int i = 0; i < 8; ++i) match.AddPlayer();
    // All eight are put on the same point first, so their positions cannot tell them apart, and
    // the eight picks must differ all the same.
    for (const Ref<PlayerController>& player : match.players)
        match.module->TeleportPlayerToSpawnPoint(player, match.module->SpawnPoints()[0]);
    std::set<const SpawnPoint*> taken;
    for (const Ref<PlayerController>& player : match.players)
        taken.insert(match.module->GetStartSpawnPoint(*player).Get());
    EXPECT_EQ(taken.size(), 8u);
    // A null point would count as one of the eight entries, so it is ruled out separately.
    EXPECT_FALSE(taken.contains(nullptr));
    // One more than the points still gets a place.
    EXPECT_TRUE(match.module->GetStartSpawnPoint(*match.AddPlayer()));
}

TEST(PlayerSpawn, AnotherMatchDealsThePointsAnew) {
    Spawning match("match/modes/last_alive", 8, 1);
    const Ref<PlayerController> player = match.AddPlayer();
    std::set<const SpawnPoint*> dealt;
    // Only the start time changes between the calls. Twenty values must lead the same player to at
    // least four of the eight points.
    for (int64_t start = 0; start < 20; ++start) {
        match.mode->GameSessionStartTime = start;
        dealt.insert(match.module->GetStartSpawnPoint(*player).Get());
    }
    EXPECT_GT(dealt.size(), 3u) << "the first player does not always stand at one point";
}

TEST(PlayerSpawn, SquadMatesAreGivenPointsOfTheirOwnGroupEachHisOwn) {
    Spawning match("match/modes/team_last_alive", 6, 2);
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    // The mode's balancer has made the two sides.
    const Ref<Squad> blue = squads->FindSquad(0), red = squads->FindSquad(1);
    ASSERT_TRUE(blue && red);
    // Even indices go to squad 0 and odd ones to squad 1, three each, which uses up the three
    // points of each group.
    for (int i = 0; i < 6; ++i) (i % 2 ? red : blue)->AddMember(match.AddPlayer()->squadMember);
    const Ref<TeamDeathmatchPlayerSpawn> team = match.module.As<TeamDeathmatchPlayerSpawn>();
    ASSERT_TRUE(team);
    std::set<const SpawnPoint*> taken;
    for (const Ref<PlayerController>& player : match.players) {
        const Ref<Squad> squad = player->squadMember->GetSquad();
        const Ref<SpawnPoint> point = team->GetStartSquadSpawnPoint(*player, squad);
        ASSERT_TRUE(point);
        // The squad's id doubles as the number of its group of points.
        EXPECT_EQ(point->spawnPointsGroup, squad->Id());
        taken.insert(point.Get());
    }
    EXPECT_EQ(taken.size(), 6u);
}

} // namespace
} // namespace Torvane
