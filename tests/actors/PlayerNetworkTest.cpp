/*
 * Checks what a networked player does when he is declared ready and when his owner leaves. The
 * tests act as the network would: they run an RPC through the player's view, call the RPC method
 * directly, or hand OnOwnerChange a new owner. What follows depends on who that owner is and on
 * whether the match has begun to prepare.
 */
#include "actors/input/InputController.h"
#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/transport/records/RpcData.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The master client, which takes the players of whoever leaves.
Shared<NetworkPlayer> Master() { return MakeShared<NetworkPlayer>(1, 1, true, true); }

// A copy of another peer's player cannot confirm his readiness; the owner's buffered call makes him ready once.
TEST(Readiness, OnlyTheOwnersCallMakesAPlayerReadyAndOnlyOnce) {
    MatchFixture match;
    const Ref<PlayerController> player = match.AddPlayer();
    int ready = 0;
    player->OnReady.Add([&](Ref<PlayerController>) { ++ready; });
    player->ConfirmReadiness();
    EXPECT_EQ(CountLogged("Can't confirm readiness cause has not execution permission!"), 1);
    EXPECT_FALSE(player->IsReady());
    NetworkBase::RpcData forged;
    forged.methodName = "RpcConfirmReadiness";
    // The view is asked to run the call by its name, with 7 as the sender, and must refuse it by
    // that id.
    forged.ownerNetId = 7;
    player->FindComponent<NetworkView>()->ExecuteRpc(forged);
    EXPECT_FALSE(player->IsReady()) << "another player's call";
    player->RpcConfirmReadiness();
    // The second call finds the player ready already and must not raise OnReady again.
    player->RpcConfirmReadiness();
    EXPECT_TRUE(player->IsReady());
    EXPECT_EQ(ready, 1);
}

TEST(OwnerLeaves, BeforeTheMatchPreparesThePlayerIsRemovedByHisNewOwnerOnly) {
    MatchFixture match;
    const Ref<PlayerController> kept = match.AddPlayer(), removed = match.AddPlayer();
    int left = 0;
    kept->OnOwnerLeft.Add([&](Ref<PlayerController>) { ++left; });
    // Player 5 is not the master, so this peer only reports the leaving through OnOwnerLeft and
    // keeps the object. The removal is left to the peer that takes the player over.
    kept->OnOwnerChange(MakeShared<NetworkPlayer>(5, 5, false, false));
    removed->OnOwnerChange(Master());
    match.game.Step(0.1f);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(kept->health->IsAlive());
    // A Ref to a destroyed object tests false, which is how the removal shows.
    EXPECT_FALSE(removed);
}

// Later he is killed, unless he is a bot or already down, and in any case stops and cannot be brought back.
TEST(OwnerLeaves, DuringTheMatchThePlayerIsKilledOnceAndBarredFromComingBack) {
    MatchFixture match;
    // This event parts the two cases: without it the players would be removed, as in the test
    // above.
    BattleManager::instance->gameModeManager->onPrepareForGameStart.InvokeEvent();
    const Ref<PlayerController> standing = match.AddPlayer(), downed = match.AddPlayer(), bot = match.AddBot();
    match.game.Step(0.1f);
    // With this set, a deadly impact downs the player and does not kill him outright.
    downed->health->allowPreDeath = true;
    downed->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(downed->health->IsPreDeath());
    for (const Ref<PlayerController>& player : {standing, downed, bot}) {
        player->inputController->SetEnabled(true);
        player->OnOwnerChange(Master());
    }
    match.game.Step(0.1f);
    EXPECT_TRUE(standing->health->IsDead());
    EXPECT_TRUE(downed->health->IsPreDeath());
    EXPECT_TRUE(bot->health->IsAlive());
    // These three hold for the bot and the downed player too, though neither was killed.
    for (const Ref<PlayerController>& player : {standing, downed, bot}) {
        EXPECT_FALSE(player->inputController->IsEnabled()) << player->Name();
        EXPECT_FALSE(player->health->allowResque) << player->Name();
        EXPECT_FALSE(player->health->allowResurrect) << player->Name();
    }
}

} // namespace
} // namespace Torvane
