/*
 * Feeds the player statistics with hits, heals and deaths raised straight on a target's Health,
 * then reads the totals back from the player's record. Time is whatever the test last set on the
 * match clock, so assists and lifetimes can be checked at exact seconds. Damage is kept as a
 * negative amount and healing as a positive one, which is why the expected damage totals are below
 * zero.
 */
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct PlayerStatistics : StatisticsFixture, testing::Test {
    // The players must be there before StartMatch: one added later gets no record unless he is
    // registered by hand.
    PlayerStatistics() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        StartMatch();
    }
};

TEST_F(PlayerStatistics, DamageCountsForTheDealerAndTheTargetAndAHitOnOneselfForBoth) {
    Hit(players[0], players[1], 40);
    Hit(players[0], players[0], 10);
    const Shared<PlayerStatistic> dealer = StatisticOf(players[0]), target = StatisticOf(players[1]);
    // Both hits are his: -40 on the other player and -10 on himself make -50. Only the second one
    // also counts as received.
    EXPECT_FLOAT_EQ(dealer->AllDamage(), -50);
    EXPECT_FLOAT_EQ(dealer->AllReceivedDamage(), -10);
    EXPECT_FLOAT_EQ(target->AllReceivedDamage(), -40);
    EXPECT_FLOAT_EQ(target->AllDamage(), 0);
    ASSERT_TRUE(target->LastImpact());
    EXPECT_EQ(target->LastImpact()->type, ImpactLogType::Damage);
    EXPECT_EQ(target->LastImpact()->impactSource->impactOwner->NetId(), players[0]->NetId());
    EXPECT_EQ(dealer->spellsUsed.at(ImpactDataId::FrostShard).spellSlotType, SpellSlotType::None);
}

TEST_F(PlayerStatistics, AHealCountsAsGivenByTheHealerAndTakenByTheHealed) {
    const Impact heal(SourceOf(players[1]), 30);
    players[0]->health->ImpactReceived(players[0]->health, heal, 30);
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->receiveHeal.at(1), 30);
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->heal, 0);
    EXPECT_FLOAT_EQ(StatisticOf(players[1])->heal, 30);
}

// The delay is ten seconds with the end left out: a hit 9.9 s before the kill is an assist, one
// exactly 10 s before is not. The hit of 150 raises the critical event instead of the plain one,
// yet adds to the same `assists` count.
TEST_F(PlayerStatistics, AHitWithinTheAssistDelayBeforeAnotherPlayersKillIsAnAssist) {
    const struct {
        double secondsBeforeKill;
        float damage;
        int assists, plain, critical;
    } cases[] = {{9.9, 40, 1, 1, 0}, {10, 40, 0, 0, 0}, {3, 150, 1, 0, 1}};
    for (const auto& [before, damage, assists, plain, critical] : cases) {
        // Each case takes a new victim, so no earlier hit or death on him can count. He joins
        // after the start, so the log and the registry must both be told to listen to him.
        const Ref<PlayerController> victim = AddPlayer();
        BattleManager::instance->battleLog->StartListenPlayer(victim);
        BattleManager::instance->commonPlayerStatistic->StartListenPlayer(victim);
        const Shared<PlayerStatistic> helper = StatisticOf(players[0]);
        // The helper's record lives on through all the cases and its count keeps growing, so each
        // case compares the difference.
        const int assistsBefore = helper->assists;
        int plainEvents = 0, criticalEvents = 0;
        helper->Assist.Add([&] { ++plainEvents; });
        helper->CriticalAssist.Add([&] { ++criticalEvents; });
        SetTime(100);
        Hit(players[0], victim, damage);
        SetTime(100 + before);
        Kill(players[1], victim);
        EXPECT_EQ(helper->assists - assistsBefore, assists) << before;
        EXPECT_EQ(plainEvents, plain) << before;
        EXPECT_EQ(criticalEvents, critical) << before;
        // The victim's death drops him from the helper's targets, even where the hit was too old
        // for an assist.
        EXPECT_FALSE(helper->damagedTargets.contains(victim->NetId()));
        // The handlers hold references to counters of this pass of the loop, so they must be gone
        // before it ends.
        helper->Assist.Clear();
        helper->CriticalAssist.Clear();
    }
}

// The victim dies at 100 and the end comes at 150, which gives him two lives: 100, and then 150
// counted from the match's start, not 50 from his death. The killer never died and has the one
// life of 150.
TEST_F(PlayerStatistics, KillsDeathsAndLifeTimesFollowTheMatchClock) {
    SetTime(100);
    Kill(players[0], players[1]);
    SetTime(150);
    mode->onPrepareForGameEnd.InvokeEvent();
    const Shared<PlayerStatistic> killer = StatisticOf(players[0]), victim = StatisticOf(players[1]);
    EXPECT_EQ(killer->kills, 1);
    EXPECT_EQ(victim->death, 1);
    ASSERT_TRUE(victim->LastDeath());
    EXPECT_EQ(victim->LastDeath()->battleTime, std::chrono::seconds(100));
    EXPECT_EQ(victim->lifeTimes, (std::vector<double>{100, 150}));
    EXPECT_EQ(killer->lifeTimes, (std::vector<double>{150}));
    // Counting has stopped.
    Kill(players[0], players[2]);
    EXPECT_EQ(killer->kills, 1);
}

TEST_F(PlayerStatistics, ALeaversRecordStaysInTheRegistry) {
    Hit(players[0], players[1], 25);
    // The net id is taken while the player still exists. Afterwards the record is found by it and
    // still returns it, though its actor is gone.
    const int netId = players[0]->NetId();
    players[0]->Actor()->Host()->Destroy();
    game.Step(0.1f);
    const Shared<PlayerStatistic> left = BattleManager::instance->commonPlayerStatistic->Find(netId);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->Actor());
    EXPECT_EQ(left->NetId(), netId);
    EXPECT_FLOAT_EQ(left->AllDamage(), -25);
    EXPECT_EQ(left->lifeTimes.size(), 1u);
}

TEST_F(PlayerStatistics, APlayerRegisteredAfterTheStartIsNeitherListedNorHeard) {
    const Ref<PlayerController> late = AddPlayer();
    Hit(players[0], late, 30);
    EXPECT_FALSE(StatisticOf(late));
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->AllDamage(), 0);
}

TEST_F(PlayerStatistics, AmountsThatAreNotNumbersCountAsNothing) {
    // Hit negates the amount, and a negated NaN is still NaN, so the record itself has to turn it
    // away.
    Hit(players[0], players[1], std::numeric_limits<float>::quiet_NaN());
    StatisticOf(players[0])->AddPoints(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->AllDamage(), 0);
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->pointsCount, 0);
}

TEST_F(PlayerStatistics, TheRunDistanceAddsWhatTheActorRanOnTheGround) {
    players[0]->GetTransform()->SetPosition(Vector3(0, 0, 0));
    // This step lets the record take up the origin as its starting point. The move to (3, 5, 4)
    // then counts sqrt(9 + 16) = 5, with the height left out.
    game.Step(1.05f);
    players[0]->GetTransform()->SetPosition(Vector3(3, 5, 4));
    game.Step(1.05f);
    EXPECT_NEAR(StatisticOf(players[0])->runDistance, 5, 0.01f);
    // A respawn's teleport is no run.
    players[0]->GetTransform()->SetPosition(Vector3(203, 5, 4));
    game.Step(1.05f);
    EXPECT_NEAR(StatisticOf(players[0])->runDistance, 5, 0.01f);
}

} // namespace
} // namespace Torvane
