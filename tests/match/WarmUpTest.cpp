#include "statistics/StatisticsFixture.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The testers' free match, the one that a new player's PLAY starts, with a player that this peer runs: one who fell
// in the warm-up stands up whole when the countdown begins, instead of waiting dead through the whole match.
TEST(WarmUp, AFallInTheFreeMatchsWarmUpIsUndoneWhenTheCountdownBegins) {
    StatisticsFixture match("match/modes/debug_mode");
    const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    player->FindComponent<NetworkView>()->SetNetId(3000);
    match.game.Step(0.1f);
    match.Registry()->RegisterPlayer(player);
    player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(player->health->IsDead());
    match.mode->onPrepareForGameStart.InvokeEvent();
    match.game.Step(0.1f);
    EXPECT_TRUE(player->health->IsAlive());
    EXPECT_TRUE(player->health->IsFullHp());
}

} // namespace
} // namespace Torvane
