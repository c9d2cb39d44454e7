/*
 * Plays out the capture of a point and the theft of a squad's points, with walking in and out
 * replaced by direct calls of the trigger handlers. PointMatch puts six players into two known
 * squads, a and b, and starts the match; its tests then let game time run and read who captures,
 * who owns and what a squad has earned. VaultMatch keeps that setup under another mode and follows
 * points from a vault to a carrier, into a backpack and home. Who stands where counts at the call,
 * but capture, pay and theft need stepped time.
 */
#include "engine/physics/CapsuleMover.h"
#include "match/capture/CapturablePoint.h"
#include "match/capture/SquadPointsVault.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <limits>

namespace Torvane {
namespace {

// Two squads of three on a point mode, decided here as the master client decides them.
struct PointMatch : StatisticsFixture, testing::Test {
    explicit PointMatch(const std::string& mode = "match/modes/capture_the_point")
        : StatisticsFixture(mode, [](TestGame& world) {
              // Far from the players, so that only the test moves them in and out.
              world.Spawn(R"({"position": [500, 0, 500], "components": {"CapturablePoint": {},
                  "SphereCollider": {"isTrigger": true, "radius": 4}}})");
          }) {
        AllowError("SquadMembersLimit room property not found!");
        point = SceneObject::FindInScenes<CapturablePoint>();
        for (int i = 0; i < 6; ++i) AddPlayer();
        const Ref<SquadManager> registry = BattleManager::instance->squadManager;
        // The mode's balancer has made two squads; three of the players go to each.
        a = registry->Squads().begin()->second.get();
        b = std::next(registry->Squads().begin())->second.get();
        for (int i = 0; i < 6; ++i) {
            // A player leaves the squad that the balancer gave him before he joins another, so
            // that he does not stand in two. Players 0 to 2 end in a and 3 to 5 in b, and the
            // tests rely on these indices.
            if (const Ref<Squad> old = players[i]->squadMember->GetSquad()) old->RemoveMember(players[i]->squadMember);
            (i < 3 ? a : b)->AddMember(players[i]->squadMember);
        }
        StartMatch();
        // The point does not start together with the match, and a player who enters before its
        // start captures nothing yet. These 1.1 seconds let the tests begin on a started point.
        game.Step(1.1f);
    }

    // The trigger handlers take a collider, so a player is handed over as his capsule; his
    // position does not change.
    static Ref<Collider> Body(const Ref<PlayerController>& player) { return player->FindComponent<CapsuleMover>(); }
    float Points(const Ref<Squad>& squad) const {
        return BattleManager::instance->commonSquadStatistic->Find(squad->Id())->SquadPointsCount();
    }

    Ref<CapturablePoint> point;
    Ref<Squad> a, b;
};

TEST_F(PointMatch, TwoPlayersTakeANeutralPointInTwoSecondsAndItPaysTheirSquadEverySecond) {
    ASSERT_TRUE(point->IsStarted());
    point->WhenTriggerEntered(Body(players[0]));
    point->WhenTriggerEntered(Body(players[1]));
    EXPECT_EQ(point->CapturingSquad(), a);
    // Two players need 2 seconds where one needs 4, as the tests below show. The checks at 1.9 and
    // 2.1 seconds stand on either side of that moment.
    game.Step(1.9f);
    EXPECT_FALSE(point->OwnerSquad());
    game.Step(0.2f);
    EXPECT_EQ(point->OwnerSquad(), a);
    const float before = Points(a);
    game.Step(3);
    // The pay is about one point a second; the margin of 1 allows for where the payments fall
    // within the 3 seconds.
    EXPECT_NEAR(Points(a) - before, 3, 1);
    EXPECT_FLOAT_EQ(Points(b), 0);
}

// A listen host's bar reads the state of its own point.
TEST_F(PointMatch, TheMastersOwnPointRisesWhileTakenFallsWhileDrainedAndRestsWhenFull) {
    std::vector<CaptureState> states;
    point->OnCapturingStateChanged.Add([&](CaptureState state) { states.push_back(state); });
    point->WhenTriggerEntered(Body(players[0]));
    game.Step(0.5f);
    EXPECT_EQ(point->State(), CaptureState::Increasing);
    // Together with the half second before, one player has now stood here for 4.5 seconds, more
    // than the 4 that he needs.
    game.Step(4);
    ASSERT_EQ(point->OwnerSquad(), a);
    EXPECT_EQ(point->State(), CaptureState::None) << "a full point held by its squad rests";
    // The holder must leave before the enemy comes in: one against one would freeze the point
    // instead of draining it.
    point->WhenTriggerExited(Body(players[0]));
    point->WhenTriggerEntered(Body(players[3]));
    game.Step(0.5f);
    EXPECT_EQ(point->State(), CaptureState::Decreasing);
    // The event fires when the state changes, not while it lasts, so the whole course gives just
    // three entries.
    EXPECT_EQ(states, (std::vector{CaptureState::Increasing, CaptureState::None, CaptureState::Decreasing}));
}

TEST_F(PointMatch, TwoAgainstTwoFreezesThePointUntilOneLeaves) {
    point->WhenTriggerEntered(Body(players[0]));
    game.Step(1);
    // One second of one player is about a quarter of the way, which leaves room to see the points
    // rise or fall if the freeze failed.
    const float held = point->CapturePoints();
    for (int i : {1, 3, 4}) point->WhenTriggerEntered(Body(players[i]));
    EXPECT_FALSE(point->CapturingSquad());
    game.Step(1);
    EXPECT_FLOAT_EQ(point->CapturePoints(), held);
    point->WhenTriggerExited(Body(players[1]));
    // One of a now stands against two of b. The larger side becomes the capturing one at the call,
    // without a step of time.
    EXPECT_EQ(point->CapturingSquad(), b);
}

TEST_F(PointMatch, APlayerCountsOutOnceWhateverWayHeLeaves) {
    point->WhenTriggerEntered(Body(players[0]));
    point->WhenTriggerEntered(Body(players[3]));
    // Counted out by death, then by walking out and by quitting, which must not count him out again.
    players[0]->health->Died(players[0]->health, BattleManager::EnvironmentImpactSource());
    point->WhenTriggerExited(Body(players[0]));
    players[0]->OnOwnerLeft(players[0]);
    // One who never came in leaves.
    point->WhenTriggerExited(Body(players[1]));
    EXPECT_EQ(point->CapturingSquad(), b);
    // This entry is what tells a correct count from a wrong one. Squad a should stand at 0, so
    // player 2 makes it 1 against 1 and nobody captures; had player 0 been counted out twice, a
    // would stand lower and b would still be capturing.
    point->WhenTriggerEntered(Body(players[2]));
    EXPECT_FALSE(point->CapturingSquad()) << "one against one";
}

TEST_F(PointMatch, AnEnemyDrainsAnOwnedPointToNeutralAndThenTakesIt) {
    point->WhenTriggerEntered(Body(players[0]));
    game.Step(4.1f);
    ASSERT_EQ(point->OwnerSquad(), a);
    point->WhenTriggerExited(Body(players[0]));
    std::vector<std::string> events;
    point->OnSquadLostOwnership.Add(
        [&](Ref<Squad> s, Ref<CapturablePoint>) { events.push_back(s == a ? "A lost" : "?"); });
    point->OnSquadOwnerChanged.Add([&](Ref<Squad> s, Ref<CapturablePoint>) {
        events.push_back(!s ? "neutral" : s == b ? "B owns" : "?");
    });
    point->WhenTriggerEntered(Body(players[3]));
    // One player drains a full point in 4 seconds, as long as he needs to fill it. Becoming
    // neutral is reported as an owner change with a null squad, after the loss itself.
    game.Step(4.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"A lost", "neutral"}));
    // A further 4 seconds fill the point for b, so taking an enemy's point alone lasts about 8
    // seconds in all.
    game.Step(4.2f);
    EXPECT_EQ(point->OwnerSquad(), b);
    EXPECT_EQ(events.back(), "B owns");
}

// No squad has the id 77, so each call must return without an owner, a capturing squad or points.
TEST_F(PointMatch, CallsForUnknownSquadsChangeNothing) {
    point->ChangeOwner(77);
    point->CapturingSquadChanged(77);
    point->AddPoints(77, 5);
    EXPECT_FALSE(point->OwnerSquad());
    EXPECT_FLOAT_EQ(Points(a), 0);
}

TEST(PointStart, APlayerWhoStoodOnThePointBeforeItStartedCountsFromItsStart) {
    AllowError("SquadMembersLimit room property not found!");
    StatisticsFixture match("match/modes/capture_the_point", [](TestGame& world) {
        world.Spawn(
            R"({"position": [500, 0, 500], "components": {"CapturablePoint": {}, "SphereCollider": {"isTrigger": true, "radius": 4}}})");
    });
    const Ref<PlayerController> early = match.AddPlayer();
    match.AddPlayer();
    const Ref<CapturablePoint> point = SceneObject::FindInScenes<CapturablePoint>();
    match.StartMatch();
    // The trigger is entered just this once, before the start. The point must therefore find him
    // by itself when it starts, or he would stand on it uncounted.
    point->WhenTriggerEntered(early->FindComponent<CapsuleMover>());
    EXPECT_FALSE(point->CapturingSquad());
    match.game.Step(1.1f);
    ASSERT_TRUE(point->IsStarted());
    EXPECT_EQ(point->CurrentPlayersOnPoint().size(), 1u);
}

// The setup of PointMatch under a mode that carries a SquadPointsVaultManager.
struct VaultMatch : PointMatch {
    VaultMatch() : PointMatch("match/modes/team_deathmatch") {}
};

TEST_F(VaultMatch, AnEnemyCarriesPointsFromAVaultDropsThemAtDeathAndASquadMateBringsThemHome) {
    const Ref<SquadPointsVaultManager> manager = mode->FindComponent<SquadPointsVaultManager>();
    ASSERT_TRUE(manager);
    const Ref<SquadPointsVault> vaultOfA =
        game.Spawn(fmt::format(R"({{"components": {{"SquadPointsVault": {{"squadPointVaultGroup": {0}}}}}}})", a->Id()))
            ->FindComponent<SquadPointsVault>();
    const Ref<SquadPointsVault> vaultOfB =
        game.Spawn(fmt::format(R"({{"components": {{"SquadPointsVault": {{"squadPointVaultGroup": {0}}}}}}})", b->Id()))
            ->FindComponent<SquadPointsVault>();
    BattleManager::instance->commonSquadStatistic->Find(a->Id())->AddPoints(100);
    vaultOfA->WhenTriggerEntered(Body(players[3]));
    // Theft goes at 10 points a second: five payments within 5.05 seconds move 50 of the 100 from
    // the squad to the thief.
    game.Step(5.05f);
    EXPECT_FLOAT_EQ(manager->CarriedBy(players[3]->NetId()), 50);
    EXPECT_FLOAT_EQ(Points(a), 50);
    vaultOfA->WhenTriggerExited(Body(players[3]));
    players[3]->health->Died(players[3]->health, BattleManager::EnvironmentImpactSource());
    ASSERT_EQ(manager->spawnedBackpacks.size(), 1u);
    const Ref<SquadPointsBackpack> backpack = manager->spawnedBackpacks.begin()->second;
    EXPECT_FLOAT_EQ(backpack->currentPoints, 50);
    EXPECT_FLOAT_EQ(manager->CarriedBy(players[3]->NetId()), 0);
    backpack->WhenTriggerEntered(Body(players[4]));
    EXPECT_FLOAT_EQ(manager->CarriedBy(players[4]->NetId()), 50);
    // Carried points count for squad b only now, at its own vault; picking up the backpack merely
    // changed the carrier.
    vaultOfB->WhenTriggerEntered(Body(players[4]));
    EXPECT_FLOAT_EQ(Points(b), 50);
    EXPECT_FLOAT_EQ(manager->CarriedBy(players[4]->NetId()), 0);
}

TEST_F(VaultMatch, ASquadlessThiefStopsStealingWhenHeWalksOut) {
    const Ref<SquadPointsVault> vault =
        game.Spawn(fmt::format(R"({{"components": {{"SquadPointsVault": {{"squadPointVaultGroup": {0}}}}}}})", a->Id()))
            ->FindComponent<SquadPointsVault>();
    BattleManager::instance->commonSquadStatistic->Find(a->Id())->AddPoints(100);
    const Ref<PlayerController> loner = players[5];
    b->RemoveMember(loner->squadMember);
    vault->WhenTriggerEntered(Body(loner));
    game.Step(1.05f);
    vault->WhenTriggerExited(Body(loner));
    // He took 10 in his first second. If leaving were not noticed for want of a squad, these 3
    // seconds would bring the total down to about 60 instead of 90.
    game.Step(3);
    EXPECT_FLOAT_EQ(Points(a), 90);
}

// Calls that name a player or a squad that this peer does not know, or points that are no number, move no points.
TEST_F(VaultMatch, CallsForUnknownPlayersOrSquadsMoveNoPoints) {
    const Ref<SquadPointsVaultManager> manager = mode->FindComponent<SquadPointsVaultManager>();
    BattleManager::instance->commonSquadStatistic->Find(a->Id())->AddPoints(100);
    const int thief = players[3]->NetId();
    manager->RpcStealPoints(9999, a->Id(), 10);
    manager->RpcStealPoints(thief, 77, 10);
    // Every ordered comparison with NaN is false, so a plain range check can let it through, and a
    // total it is added to stays NaN.
    manager->RpcStealPoints(thief, a->Id(), std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(manager->CarriedBy(thief), 0);
    EXPECT_FLOAT_EQ(Points(a), 100);
    // The same thief and squad with a proper number do move points, so the refusals above come
    // from the bad arguments alone.
    manager->RpcStealPoints(thief, a->Id(), 10);
    manager->RpcCollectPoints(thief, 77, 10);
    EXPECT_FLOAT_EQ(manager->CarriedBy(thief), 10) << "points brought to no squad stay carried";
    manager->RpcSpawnBackPack("00000000-0000-0000-0000-000000000001", 9999);
    EXPECT_TRUE(manager->spawnedBackpacks.empty());
    manager->RpcPickBackPack(thief, a->Id(), "missing");
    manager->RpcReturnPointsToBase(b->Id(), "missing");
    EXPECT_FLOAT_EQ(manager->CarriedBy(thief), 10);
    EXPECT_FLOAT_EQ(Points(b), 0);
}

} // namespace
} // namespace Torvane
