/*
 * Checks what is made of the raw statistics: efficiency points from the timing of kills, places in
 * a deathmatch, and the records written at the end of a match. Each test plays its events through
 * the fixture first, since the scores, places and records are worked out from what the player
 * statistics have counted by then. The record test compares the whole JSON text, so the order of
 * keys and the form of numbers count as much as the values.
 */
#include "statistics/EfficiencyStatistic.h"
#include "statistics/EndGameStatistic.h"
#include "statistics/ModeStatistics.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Efficiency : StatisticsFixture, testing::Test {
    Efficiency() {
        // Five players, so that the first can kill four different ones.
        for (int i = 0; i < 5; ++i) AddPlayer();
        StartMatch();
        game.Step(0.05f);
    }
    Ref<PlayerEfficiencyStatistic> Of(int player) const {
        return players[player]->GetActorComponent<PlayerEfficiencyStatistic>();
    }
};

TEST_F(Efficiency, ThreeKillsThreeSecondsApartScoreSeventyEight) {
    for (int i = 1; i <= 3; ++i) {
        // The kills fall at 13, 16 and 19 seconds.
        SetTime(10 + 3 * i);
        Kill(players[0], players[i]);
    }
    EXPECT_FLOAT_EQ(Of(0)->points, 78);
    EXPECT_EQ(StatisticOf(players[0])->efficiency, 78);
}

TEST_F(Efficiency, AShortOrBrokenPatternCountsItsMissingPartsAsNothing) {
    // "0" reads as a number and "x" does not, so one error is logged. Parts that are missing
    // altogether count as nothing without an error of their own.
    Of(0)->LoadPattern("0/x");
    EXPECT_EQ(CountLogged("is no number"), 1);
    EXPECT_EQ(Of(0)->killStreakAdditionalPoints, (std::vector<float>{0, 0}));
    for (int i = 1; i <= 4; ++i) {
        SetTime(10 + i);
        Kill(players[0], players[i]);
    }
    // 12, 12, then 12 + 30 and 12 + 36 for the streak: every multiple kill scores the base alone.
    EXPECT_FLOAT_EQ(Of(0)->points, 114);
}

// Players 1 and 2 tie at five kills, and 400 damage against 350 puts player 1 first. Player 0
// comes third with three kills, and player 3, who only dies, is last.
TEST(DeathmatchPlaces, KillsRankFirstAndDamageBreaksATie) {
    StatisticsFixture match("match/modes/deathmatch");
    for (int i = 0; i < 4; ++i) match.AddPlayer();
    match.StartMatch();
    const int kills[] = {3, 5, 5};
    const float damage[] = {200, 400, 350};
    for (int p = 0; p < 3; ++p) {
        // Kill only raises the death event, so the same target can die thirteen times in a row
        // without being brought back.
        for (int k = 0; k < kills[p]; ++k) match.Kill(match.players[p], match.players[3]);
        match.Hit(match.players[p], match.players[3], damage[p]);
    }
    const Ref<DeathmatchStatistic> statistic = match.mode->FindComponent<DeathmatchStatistic>();
    statistic->CalculatePlayerPlaces();
    const auto placeOf = [&](int p) {
        return statistic->playersGameModeStartistic.at(match.players[p]->NetId())->place;
    };
    EXPECT_EQ(placeOf(0), 3);
    EXPECT_EQ(placeOf(1), 1);
    EXPECT_EQ(placeOf(2), 2);
    EXPECT_EQ(placeOf(3), 4);
}

TEST(EndGameRecords, ARecordHoldsTheKeysInOrderWithSignedAmounts) {
    StatisticsFixture match;
    for (int i = 0; i < 2; ++i) match.AddPlayer();
    match.StartMatch();
    match.game.Step(0.05f);
    match.SetTime(40);
    match.Hit(match.players[0], match.players[1], 540);
    match.Kill(match.players[0], match.players[1]);
    match.SetTime(95);
    // The end closes the lives still running, so it has to come before the record is built: the
    // killer's average of 95 is his one life from start to end.
    match.mode->onPrepareForGameEnd.InvokeEvent();
    const GameEndStatisticDataContainer record{17, PlayerStatisticDataContainer(*match.StatisticOf(match.players[0]))};
    EXPECT_EQ(record.Json(),
              R"({"room_uid":17,"stat":{"distance":0,"avg_lifetime":95,"place":0,"efficiency":12,"kills":1,)"
              R"("assists":0,"deaths":0,"character_id":0,"character_level":0,"damage_dealt":[{"amount":-540.0,)"
              R"("game_stage":1}],"damage_received":[],"heal_received":[],"consumables":[],"spells":[{"id":110,)"
              R"("data":[{"use_amount":0,"damage":-540,"heal":0,"game_stage":1}]}]}})");
    const PlayerStatisticDataContainer victim(*match.StatisticOf(match.players[1]));
    // (40 + 95) / 2 is 67.5, and the record keeps 67.
    EXPECT_EQ(victim.avg_lifetime, 67) << "a life of 40, and the 95 with which the end closes even a dead one's";
}

// At the end of a capture-the-point match the records are of the humans and none of the bots, and only the peer that
// owns the mode writes them.
TEST(EndGameRecords, AreWrittenForEachHumanAndNoBotByTheModesOwnerOnly) {
    // No room here holds the squad limit.
    AllowError("SquadMembersLimit room property not found!");
    StatisticsFixture match("match/modes/capture_the_point");
    for (int i = 0; i < 6; ++i) i < 2 ? match.AddPlayer() : match.AddBot();
    match.StartMatch();
    match.game.Step(0.05f);
    match.mode->onPrepareForGameEnd.InvokeEvent();
    const auto records = [&](const std::string& of) { return CountLogged("[Analitics] Player [netId: " + of); };
    // Without this the next check would prove nothing: the event must find a peer without
    // permission. The writing is then called directly, past that condition, to show that the two
    // humans get a record and the four bots none.
    ASSERT_FALSE(match.mode->HasExecutionPermission());
    match.mode->onGameEnded.InvokeEvent();
    EXPECT_EQ(records(""), 0) << "a peer that does not own the mode";
    match.mode->FindComponent<CaptureThePointStatistic>()->CollectAndSendGameEndStatistics();
    EXPECT_EQ(records(""), 2);
    for (int human = 0; human < 2; ++human) {
        // The bracket after the id ends the match there, so id 1 is not also found in the line of
        // id 10.
        EXPECT_EQ(records(std::to_string(match.players[human]->NetId()) + "] statistic: {\"room_uid\":"), 1);
    }
}

} // namespace
} // namespace Torvane
