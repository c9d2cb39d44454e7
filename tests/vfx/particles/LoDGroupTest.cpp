/*
 * Checks that a LoDGroup plays the emitter fitting the squared distance to the local player's
 * camera, and none beyond the last range. The fixture sets up the camera and player first, and
 * Ahead gives points at a chosen distance from the camera. The last test does the same with a
 * pooled effect, where each take must choose afresh.
 */
#include "vfx/particles/LoDGroup.h"
#include "engine/particles/ParticleEmitter.h"
#include "match/MatchFixture.h"
#include "shell/pools/ObjectsPoolManager.h"
#include "vfx/effects/VfxEffect.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The local player's camera at the origin, looking along +z.
struct LevelsOfDetail : MatchFixture, testing::Test {
    LevelsOfDetail() {
        // Ahead asks the hub for this camera, so it has to be there before a test places anything.
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
        local = AddLocalPlayer();
        game.Step(0.1f);
    }

    Vector3 Ahead(float metres) const {
        const Ref<Transform> camera = game.Hub().cameraManager->GetCameraTransform();
        return camera->Position() + camera->Forward() * metres;
    }

    static bool Emits(const Ref<SceneObject>& object, const std::string& child) {
        return object->Child(child)->FindComponent<ParticleEmitter>()->IsEmitting();
    }

    Ref<PlayerController> local;
};

TEST_F(LevelsOfDetail, SquaredRangesOfAHundredAndFourHundredPlayTheFirstAtFiveTheSecondAtFifteenAndNoneAtThirty) {
    const Ref<SceneObject> group = game.Spawn(R"({"components": {"LoDGroup": {"loDs": [
        {"particleSystem": "Near:ParticleEmitter", "sqrRange": 100}, {"particleSystem": "Far:ParticleEmitter", "sqrRange": 400}]}},
        "children": {"Near": {"components": {"ParticleEmitter": {"looping": true, "rate": 20}}},
                     "Far": {"components": {"ParticleEmitter": {"looping": true, "rate": 20}}}}})");
    const Ref<LoDGroup> levels = group->FindComponent<LoDGroup>();
    // Squared, 15 gives 225, between 100 and 400, so the second level; 5 gives 25, the first; 30
    // gives 900, past both, so -1. Starting in the middle makes the group change both inward and
    // outward.
    for (const auto& [metres, index] : {std::pair(15.f, 1), {5.f, 0}, {30.f, -1}}) {
        group->GetTransform()->SetPosition(Ahead(metres));
        game.Step(0.1f);
        EXPECT_EQ(levels->CurrentIndex(), index) << metres;
        EXPECT_EQ(Emits(group, "Near"), index == 0) << metres;
        EXPECT_EQ(Emits(group, "Far"), index == 1) << metres;
    }
}

TEST_F(LevelsOfDetail, AGroupMadeAfterTheLocalPlayerSpawnedChoosesAtOnce) {
    const Ref<SceneObject> group = game.Spawn(R"({"components": {"LoDGroup": {"loDs": [
        {"particleSystem": "Near:ParticleEmitter", "sqrRange": 100}]}},
        "children": {"Near": {"components": {"ParticleEmitter": {"looping": true, "rate": 20}}}}})");
    // No step is run first: the choice is made as the group spawns, with the player already there.
    EXPECT_EQ(group->FindComponent<LoDGroup>()->CurrentIndex(), 0);
}

// A pooled effect starts every emitter with its object; each take from the pool stops them and plays one level.
TEST_F(LevelsOfDetail, APooledEffectPlaysOnlyTheLevelOfItsDistanceAfterEachTake) {
    const Ref<ObjectsPoolManager> pools = BattleManager::instance->objectsPoolManager;
    const Ref<VfxEffect> burning = Load<VfxEffect>("vfx/status/burning");
    // The return to 8 shows that a far take leaves nothing behind for a later near one.
    for (const auto& [metres, near, far] : {std::tuple(8.f, true, false), {40.f, false, true}, {8.f, true, false}}) {
        const Ref<VfxEffect> effect = pools->InstantiateObject(burning, Ahead(metres), Quaternion());
        ASSERT_TRUE(effect);
        game.Step(0.1f);
        EXPECT_EQ(Emits(effect->Host(), "Main"), near) << metres;
        EXPECT_EQ(Emits(effect->Host(), "Main/Layer1"), near) << metres;
        EXPECT_EQ(Emits(effect->Host(), "Far"), far) << metres;
        // Stored before the next take, so that the pool can lend the same copy again.
        pools->StoreObject(effect);
        game.Step(0.1f);
    }
}

} // namespace
} // namespace Torvane
