#include "match/modules/PlayerModules.h"
#include "combat/effects/EffectReceiver.h"
#include "spells/controller/SpellController.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Players that this peer runs, as its own player and the master client's bots are run.
struct OwnedPlayers : StatisticsFixture, testing::Test {
    OwnedPlayers() {
        for (int i = 0; i < 2; ++i) {
            const Ref<PlayerController> player =
                Instantiate(Load<PlayerController>("actors/player"), Vector3(float(i) * 3, 0, 0), Quaternion());
            player->FindComponent<NetworkView>()->SetNetId(3000 + i);
            game.Step(0.1f);
            Registry()->RegisterPlayer(player);
            players.push_back(player);
        }
        reset = mode->Host()->AddComponent<PlayerStateResetOnGameStart>([&](auto& made) { made.gameMode = mode; });
    }

    Ref<PlayerStateResetOnGameStart> reset;
};

TEST_F(OwnedPlayers, AWarmUpDeathStandsUpWholeWhenTheCountdownBegins) {
    const Ref<Health> health = players[0]->health;
    health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    ASSERT_TRUE(health->IsDead());
    players[1]->health->healthBar.SetCurrentHealthPoints(1);
    mode->onPrepareForGameStart.InvokeEvent();
    EXPECT_TRUE(health->IsAlive());
    EXPECT_TRUE(health->IsFullHp());
    EXPECT_TRUE(players[1]->health->IsFullHp());
}

TEST_F(OwnedPlayers, EveryKillGivesTheKillerAPoint) {
    mode->Host()->AddComponent<AddPointsOnPlayerKill>();
    StartMatch();
    Kill(players[0], players[1]);
    Kill(players[0], players[1]);
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->pointsCount, 2);
    EXPECT_FLOAT_EQ(StatisticOf(players[1])->pointsCount, 0);
}

} // namespace
} // namespace Torvane
