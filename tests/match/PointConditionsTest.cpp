/*
 * Ends debug matches by points and checks who is reported as winner and loser. A condition
 * component is added to the mode, and its win and loss events fill two lists of net ids. The tests
 * start the match, hand out points or damage, then step the game, because a result reaches the
 * lists only on a later step.
 */
#include "match/conditions/PointConditions.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A condition added to the debug mode, whose results the test collects by net id.
template <class Condition> struct ConditionFixture : StatisticsFixture {
    ConditionFixture() {
        condition = mode->Host()->AddComponent<Condition>([&](Condition& made) { made.gameMode = mode; });
        condition->OnWinCondition.Add([this](Ref<BaseController> player) { wins.push_back(player->NetId()); });
        condition->OnLoseCondition.Add([this](Ref<BaseController> player) { losses.push_back(player->NetId()); });
    }

    void Start() {
        StartMatch();
        condition->OnStart();
    }

    Ref<Condition> condition;
    std::vector<int> wins, losses;
};

TEST(PointConditions, AtThePointLimitThePlayerWinsAndEveryOtherRegisteredPlayerLoses) {
    ConditionFixture<WinLoseOnPlayerPointCountReach> match;
    for (int i = 0; i < 3; ++i) match.AddPlayer();
    match.Start();
    // Joins after the start and is still expected among the losers, so the losers are not a list
    // fixed when the match began.
    const Ref<PlayerController> late = match.AddPlayer();
    // 9.5 points stay short of the limit, and the 0.5 added below makes exactly 10, which is
    // enough.
    match.StatisticOf(match.players[1])->AddPoints(9.5f);
    match.game.Step(0.1f);
    EXPECT_TRUE(match.wins.empty());
    match.StatisticOf(match.players[1])->AddPoints(0.5f);
    EXPECT_TRUE(match.wins.empty()) << "reported a frame later";
    match.game.Step(0.1f);
    EXPECT_EQ(match.wins, std::vector<int>{match.players[1]->NetId()});
    EXPECT_EQ(match.losses, (std::vector<int>{match.players[0]->NetId(), match.players[2]->NetId(), late->NetId()}));
    // A second player passing the limit changes nothing, as the result is given once.
    match.StatisticOf(match.players[0])->AddPoints(20);
    match.game.Step(0.1f);
    EXPECT_EQ(match.wins.size(), 1u);
}

TEST(PointConditions, AtTheTimeOutTheLeaderOnPointsWinsAndDamageBreaksATie) {
    const struct {
        float points0, points1, damage0, damage1;
        // The last column is the index of the winner. At 5 to 5, damage of 200 against 350 gives
        // it to player 1, and a tie on damage too, 100 to 100, goes to player 0. The third player
        // only takes the hits.
        int winner;
    } cases[] = {{3, 5, 0, 0, 1}, {5, 5, 200, 350, 1}, {5, 5, 350, 200, 0}, {5, 5, 100, 100, 0}};
    for (const auto& [points0, points1, damage0, damage1, winner] : cases) {
        ConditionFixture<WinLoseOnTimeoutPlayerPointCountReach> match;
        for (int i = 0; i < 3; ++i) match.AddPlayer();
        match.Start();
        match.StatisticOf(match.players[0])->AddPoints(points0);
        match.StatisticOf(match.players[1])->AddPoints(points1);
        match.Hit(match.players[0], match.players[2], damage0);
        match.Hit(match.players[1], match.players[2], damage1);
        // Exactly 600 seconds is not yet a time-out, while 600.05 below is.
        match.SetTime(600);
        match.condition->OnUpdate();
        match.game.Step(0.05f);
        EXPECT_TRUE(match.wins.empty()) << "not before the time has passed";
        match.SetTime(600.05);
        match.condition->OnUpdate();
        match.game.Step(0.05f);
        ASSERT_EQ(match.wins.size(), 1u);
        EXPECT_EQ(match.wins[0], match.players[winner]->NetId()) << points0 << " " << damage0;
        EXPECT_EQ(match.losses.size(), 2u);
    }
}

TEST(PointConditions, TheClockCountsWholeSecondsOfTheLimitDown) {
    ConditionFixture<WinLoseOnTimeoutSquadPointCountReach> match;
    // The limit loses its fraction but the elapsed time keeps its own: 600.9 counts as 600, and
    // 600 - 90.5 leaves 509.5 seconds, not 510.4.
    match.condition->maxGameTime.value = 600.9f;
    EXPECT_EQ(match.condition->GameTimeLeft(), std::chrono::seconds(600));
    match.StartMatch();
    match.SetTime(90.5);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(match.condition->GameTimeLeft()).count(), 509'500);
}

TEST(PointConditions, AtTheSquadLimitTheSquadWinsAndASquadlessPlayerLosesToo) {
    ConditionFixture<WinLoseOnSquadPointCountReach> match;
    for (int i = 0; i < 5; ++i) match.AddPlayer();
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    const Ref<Squad> a = squads->InternalCreateSquad(false), b = squads->InternalCreateSquad(false);
    a->AddMember(match.players[0]->squadMember);
    a->AddMember(match.players[1]->squadMember);
    b->AddMember(match.players[2]->squadMember);
    b->AddMember(match.players[3]->squadMember);
    match.Start();
    // The points go to the squad's own statistic, not to a member's, yet both members are reported
    // as winners.
    BattleManager::instance->commonSquadStatistic->Find(b->Id())->AddPoints(10);
    match.game.Step(0.1f);
    EXPECT_EQ(match.wins, (std::vector<int>{match.players[2]->NetId(), match.players[3]->NetId()}));
    EXPECT_EQ(match.losses,
              (std::vector<int>{match.players[0]->NetId(), match.players[1]->NetId(), match.players[4]->NetId()}));
}

} // namespace
} // namespace Torvane
