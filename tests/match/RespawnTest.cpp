#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "match/MatchFixture.h"
#include "match/modes/GameMode.h"
#include "match/spawn/Respawners.h"
#include "visuals/camera/CameraCollisionController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/skins/SnapPointType.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The debug match, whose respawner brings the local player back five seconds after each death.
struct Respawning : MatchFixture, testing::Test {
    Respawning() {
        game.Spawn(R"({"components": {"SpawnPoint": {}}})");
        mode = Instantiate(Load<GameMode>("match/modes/debug_mode"), Vector3(), Quaternion());
        mode->OnNetworkObjectInitialize();
        respawner = mode->FindComponent<LocalPlayerRespawner>();
        respawner->RespawnTimeLeftChanged.Add([this](float left) { lastLeft = left; });
    }

    // This peer's own player, as the registry takes it when it has spawned.
    Ref<PlayerController> AddLocalPlayer() {
        const Ref<PlayerController> player = AddPlayer();
        MakeLocal(player);
        return player;
    }

    // As the mode starts its match on the server's word.
    void Start() {
        mode->IsGameStarted = true;
        mode->onGameStarted.InvokeEvent();
    }

    // Seconds from the death to the resurrection, or none within ten.
    float TimeToRespawn(const Ref<PlayerController>& player) {
        player->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        EXPECT_TRUE(player->health->IsDead());
        for (float t = 0; t < 10; t += Time::FixedStep) {
            game.Step(Time::FixedStep);
            if (player->health->IsAlive()) return t;
        }
        return -1;
    }

    Ref<GameMode> mode;
    Ref<LocalPlayerRespawner> respawner;
    float lastLeft = -1;
};

TEST_F(Respawning, TheLocalPlayerComesBackFiveSecondsAfterEachDeathTheCountdownEndingAtNought) {
    const Ref<PlayerController> mine = AddLocalPlayer();
    Start();
    EXPECT_TRUE(respawner->IsRespawnerActive());
    for (int death = 0; death < 2; ++death) {
        EXPECT_NEAR(TimeToRespawn(mine), 5, 0.1f) << death;
        EXPECT_EQ(lastLeft, 0);
    }
}

// A player who joins a running match spawns after its start.
TEST_F(Respawning, ALateJoinerIsRespawnedToo) {
    Start();
    game.Step(1);
    EXPECT_NEAR(TimeToRespawn(AddLocalPlayer()), 5, 0.1f);
}

TEST_F(Respawning, ADeathAfterTheMatchHasEndedStaysADeath) {
    const Ref<PlayerController> mine = AddLocalPlayer();
    Start();
    mode->IsGameEnded = true;
    mode->onGameEnded.InvokeEvent();
    EXPECT_FALSE(respawner->IsRespawnerActive());
    EXPECT_LT(TimeToRespawn(mine), 0);
}

// While he waits, the local camera's obstacle handler looks past the killer from the killer's anchor; after the
// respawn it has its own player and anchor again.
TEST_F(Respawning, TheCameraAnchorFollowsTheKillerAndComesBackAfterTheRespawn) {
    const Ref<PlayerController> mine = AddLocalPlayer();
    const Ref<PlayerController> killer = AddPlayer();
    Start();
    const Ref<CameraCollisionController> collision = mine->cameraSnapGroup->cameraCollisionController;
    const Ref<Transform> ownAnchor = collision->ancor;
    ASSERT_TRUE(ownAnchor);
    mine->health->ApplyDeadlyImpact(ImpactSource::Environment(*killer));
    game.Step(0.2f);
    EXPECT_EQ(collision->TargetPosition(), killer->effectReceiver->GetSpanPointTransform(SnapPointType::Center));
    EXPECT_EQ(collision->ancor, killer->cameraSnapGroup->cameraCollisionController->ancor);
    game.Step(6);
    ASSERT_TRUE(mine->health->IsAlive());
    EXPECT_EQ(collision->TargetPosition(), mine->effectReceiver->GetSpanPointTransform(SnapPointType::Center));
    EXPECT_EQ(collision->ancor, ownAnchor);
}

} // namespace
} // namespace Torvane
