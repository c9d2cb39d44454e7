#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Two squads of the shipped match: A of the first two players, B of the third.
struct SquadStatistics : StatisticsFixture, testing::Test {
    SquadStatistics() {
        for (int i = 0; i < 3; ++i) AddPlayer();
        a->AddMember(players[0]->squadMember);
        a->AddMember(players[1]->squadMember);
        b->AddMember(players[2]->squadMember);
    }

    Shared<SquadStatistic> Of(const Ref<Squad>& squad) const { return registry->Find(squad->Id()); }

    Ref<SquadManager> squads = BattleManager::instance->squadManager;
    Ref<Squad> a = squads->InternalCreateSquad(false), b = squads->InternalCreateSquad(false);
    Ref<CommonSquadStatistic> registry = BattleManager::instance->commonSquadStatistic;
};

// A member who changes squads takes his kills along, from the moment he joins.
TEST_F(SquadStatistics, AMemberCountsForTheSquadHeIsInWithAllHisKills) {
    std::vector<uint8_t> killers;
    const Subscription listening =
        registry->Kill.Add([&killers](Ref<SquadStatistic> squad, Ref<Health>) { killers.push_back(squad->SquadId()); });
    StartMatch();
    Kill(players[1], players[2]);
    EXPECT_EQ(Of(a)->SquadKills(), 1);
    EXPECT_EQ(Of(b)->SquadDeath(), 1);
    a->RemoveMember(players[1]->squadMember);
    b->AddMember(players[1]->squadMember);
    EXPECT_EQ(Of(a)->SquadKills(), 0) << "a member who left counts no more";
    EXPECT_EQ(Of(b)->SquadKills(), 1);
    Kill(players[1], players[0]);
    EXPECT_EQ(killers, (std::vector<uint8_t>{a->Id(), b->Id()}));
    registry->Kill.Remove(listening);
}

// Points have no floor, and their changes reach whoever listens, however late he came.
TEST_F(SquadStatistics, PointsGoBelowZeroAndEveryChangeIsHeardByALateListener) {
    StartMatch();
    std::vector<float> heard;
    const Subscription listening =
        registry->OnPointsChanged.Add([&heard](Ref<SquadStatistic> squad) { heard.push_back(squad->pointsCount); });
    Of(a)->AddPoints(3);
    Of(b)->RemovePoint(5);
    EXPECT_EQ(heard, (std::vector<float>{3, -5}));
    EXPECT_EQ(Of(b)->SquadPointsCount(), -5);
    registry->OnPointsChanged.Remove(listening);
}

// Squads made and dissolved while the match runs come and go; after its end the result screens keep them all.
TEST_F(SquadStatistics, ASquadDissolvedDuringTheMatchGoesButOneDissolvedAfterItsEndStays) {
    StartMatch();
    const Ref<Squad> late = squads->InternalCreateSquad(false);
    const uint8_t lateId = late->Id();
    ASSERT_TRUE(registry->Find(lateId));
    squads->UnRegisterSquad(late);
    EXPECT_FALSE(registry->Find(lateId));
    mode->onGameEnded.InvokeEvent();
    const uint8_t bId = b->Id();
    squads->UnRegisterSquad(b);
    EXPECT_TRUE(registry->Find(bId));
    EXPECT_TRUE(registry->isGameEnded);
}

} // namespace
} // namespace Torvane
