#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/modes/GameModeManager.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The last-alive mode, with its results decided here as its owner decides them.
struct LastAlive : MatchFixture, testing::Test {
    LastAlive() {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/last_alive"), Vector3(), Quaternion());
        mode->OnNetworkObjectInitialize();
        ends = 0;
        mode->onGameEnded.WaitEvent(mode, [this] { ++ends; });
        for (int i = 0; i < 3; ++i) AddPlayer();
        mode->IsGameStarted = true;
    }

    Ref<GameMode> mode;
    int ends;
};

TEST_F(LastAlive, TheModeRegistersAndTheManagerRelaysItsEvents) {
    const Ref<GameModeManager> manager = BattleManager::instance->gameModeManager;
    EXPECT_EQ(manager->gameMode, mode);
    EXPECT_TRUE(manager->onGameModeInstantiated.IsEventCaused());
    EXPECT_FALSE(manager->onGameStarted.IsEventCaused());
}

TEST_F(LastAlive, TheMatchEndsOnceWhenTheLastUndecidedPlayerLeaves) {
    mode->OnLoseCondition(players[0]);
    mode->OnWinCondition(players[1]);
    EXPECT_EQ(ends, 0);
    players[2]->Actor()->OnNetworkDestroy();
    EXPECT_EQ(ends, 1);
    mode->OnLoseCondition(players[2]);
    EXPECT_EQ(ends, 1);
}

TEST_F(LastAlive, ASecondResultForAPlayerIsRefused) {
    mode->OnWinCondition(players[0]);
    mode->OnLoseCondition(players[0]);
    EXPECT_EQ(CountLogged("is already ended game! Can't send lose event again"), 1);
    EXPECT_TRUE(mode->HasGameEnded(players[0]));
    mode->OnWinCondition(players[1]);
    mode->OnWinCondition(players[2]);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(mode->IsGameEnded);
}

} // namespace
} // namespace Torvane
