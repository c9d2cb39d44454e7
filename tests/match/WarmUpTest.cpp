#include "actors/input/InputController.h"
#include "actors/interaction/InteractionHandler.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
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

// In the warm-up a player picks up and opens nothing, since the start empties every bag; once this peer's player
// has won or lost, his keys steer him no more.
TEST(WarmUp, NothingIsPickedUpInTheWarmUpAndAPlayersResultStopsHisKeys) {
    MatchFixture match;
    const Ref<PlayerController> player = match.AddPlayer();
    ASSERT_TRUE(match.game.StepUntil([&] { return player->IsSkinLoaded(); }));
    match.game.Step(0.1f);
    const Ref<InteractionHandler> hands = player->FindComponent<InteractionHandler>();
    const bool handsBefore = hands->IsEnabled(), keysBefore = player->inputController->IsEnabled();
    const Ref<GameModeManager> modes = BattleManager::instance->gameModeManager;
    modes->onPrepareForGameStart.InvokeEvent();
    EXPECT_FALSE(hands->IsEnabled());
    modes->onGameStarted.InvokeEvent();
    EXPECT_EQ(hands->IsEnabled(), handsBefore);
    EXPECT_EQ(player->inputController->IsEnabled(), keysBefore);
    modes->onGameLose.InvokeEvent();
    EXPECT_FALSE(player->inputController->IsEnabled());
}

} // namespace
} // namespace Torvane
