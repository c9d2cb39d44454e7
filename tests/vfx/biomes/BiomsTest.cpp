/*
 * Moves players through two overlapping trigger zones and checks how the air, the sun and the
 * camera's veil follow the local player's biome. The fixture gives each biome clearly different
 * fog and sun values, so a reading tells which look is on or that a blend is under way. Walking
 * places a player and steps physics, the zones report to the biome manager, and the manager then
 * changes the look over about a second. The tests step through that second in parts. The last one
 * checks that reports from the damage zone do not disturb the veil.
 */
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Light.h"
#include "match/MatchFixture.h"
#include "support/LogGuard.h"
#include "support/PhysicsRig.h"
#include "vfx/biomes/BiomController.h"
#include "vfx/filters/DamageZoneFilter.h"
#include "vfx/filters/EnvironmentCameraFilter.h"
#include "vfx/filters/EnvironmentCameraFilterController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// A flat field with the plains as its default look, a dusty desert zone round the origin and a snowy mountain zone
// overlapping its east side; the local player stands west of both.
struct Bioms : MatchFixture, testing::Test {
    Bioms() {
        PlaceFloor();
        game.Spawn(R"({"components": {"Atmosphere": {"fog": true, "fogColor": "#000000"}}})");
        sun = game.Spawn(R"({"components": {"Light": {"type": "Sun", "intensity": 1}}})")->FindComponent<Light>();
        Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
        veils = Instantiate(Load<SceneObject>("ui/hud/match/environment_filters"))
                    ->FindComponent<EnvironmentCameraFilterController>();
        bioms = game.Spawn(R"({"components": {"BiomManager": {"defaultBiom": "Plains", "bioms": [
            {"biom": "Plains", "enableFog": true, "fogColor": "#000000", "fogNear": 100, "fogFar": 200, "sunIntensity": 1},
            {"biom": "Desert", "enableFog": false, "fogColor": "#FFFFFF", "fogNear": 10, "fogFar": 50, "sunIntensity": 2},
            {"biom": "Mountains", "fogColor": "#0000FF", "fogNear": 20, "fogFar": 60, "sunIntensity": 3}]}}})")
                    ->FindComponent<BiomManager>();
        // The desert covers x from -30 to 30 and the mountains, 40 further east, from 10 to 70. So
        // 0 lies in the desert alone, 20 in both and 50 in the mountains alone, while the start at
        // -80 is outside both.
        game.Spawn(R"({"position": [0, 0, 0], "components": {"SphereCollider": {"radius": 30, "isTrigger": true},
            "BiomController": {"biom": "Desert"}}})");
        game.Spawn(R"({"position": [40, 0, 0], "components": {"SphereCollider": {"radius": 30, "isTrigger": true},
            "BiomController": {"biom": "Mountains"}}})");
        local = AddLocalPlayer();
        local->GetTransform()->SetPosition({-80, 0, 0});
        game.Step(0.2f);
    }

    // Setting the position alone reports nothing to the zones. The two fixed steps let physics
    // notice that the player has entered or left a trigger.
    void Walk(const Ref<PlayerController>& player, float x) {
        player->GetTransform()->SetPosition({x, 0, 0});
        game.Step(Time::FixedStep * 2);
    }

    Ref<Atmosphere> Air() const { return Atmosphere::Current(); }

    Ref<Light> sun;
    Ref<EnvironmentCameraFilterController> veils;
    Ref<BiomManager> bioms;
    Ref<PlayerController> local;
};

TEST_F(Bioms, TheStartPutsTheDefaultLookOnAtOnce) {
    // These are the fogNear and fogFar of the plains. The fixture has run for only 0.2 s, less
    // than a blend takes, so they were set without one.
    EXPECT_EQ(Air()->fogStart, 100);
    EXPECT_EQ(Air()->fogEnd, 200);
    EXPECT_FALSE(bioms->IsChanging());
}

TEST_F(Bioms, EnteringBlendsOverASecondWithTheFogSwitchingAtHalfAndItsVeil) {
    Walk(local, 0);
    EXPECT_EQ(bioms->CurrentBiom(), Biom::Desert);
    // Still short of half a second. Numbers are already on their way, with the fog start between
    // 100 and 10 and the sun between 1 and 2, but the fog switch has not moved.
    game.Step(0.35f);
    EXPECT_TRUE(Air()->fog) << "on/off values wait for half the change";
    EXPECT_GT(Air()->fogStart, 10);
    EXPECT_LT(Air()->fogStart, 100);
    EXPECT_GT(sun->intensity, 1);
    EXPECT_LT(sun->intensity, 2);
    // About 0.6 s in and past the half, so the fog is now off while the numbers go on blending.
    game.Step(0.25f);
    EXPECT_FALSE(Air()->fog);
    EXPECT_TRUE(bioms->IsChanging());
    game.Step(0.5f);
    EXPECT_FALSE(bioms->IsChanging());
    EXPECT_EQ(Air()->fogColor, Colors::White);
    // Exact comparisons are meant here: a finished change must land on the biome's values, not
    // merely near them.
    EXPECT_EQ(Air()->fogStart, 10);
    EXPECT_EQ(Air()->fogEnd, 50);
    EXPECT_EQ(sun->intensity, 2);
    ASSERT_TRUE(veils->currentFilter);
    EXPECT_EQ(veils->currentFilter->FilterType(), EnvironmentCameraFilterType::Desert);
}

TEST_F(Bioms, OtherPlayersAndBotsChangeNothing) {
    // Both a remote player and a bot are put in the middle of the desert, where the local player
    // would have started a change.
    for (const Ref<PlayerController>& stranger : {AddPlayer(), AddBot()}) {
        game.Step(0.1f);
        Walk(stranger, 0);
        game.Step(0.2f);
        EXPECT_EQ(bioms->CurrentBiom(), Biom::Plains);
        EXPECT_FALSE(bioms->IsChanging());
    }
}

// Leaving any zone gives back the default look, even from inside another one.
TEST_F(Bioms, LeavingTheFirstOfTwoOverlappingZonesEndsInTheDefault) {
    Walk(local, 0);
    Walk(local, 20);
    EXPECT_EQ(bioms->CurrentBiom(), Biom::Mountains) << "the second zone, while still inside the first";
    // At 50 the player has left the desert, whose edge is at 30, and is still within the
    // mountains. The exit still selects the plains, and with them no veil.
    Walk(local, 50);
    EXPECT_EQ(bioms->CurrentBiom(), Biom::Plains);
    game.Step(1.1f);
    EXPECT_EQ(Air()->fogStart, 100);
    EXPECT_EQ(veils->currentFilter, nullptr);
}

TEST_F(Bioms, LeavingAtOnceRetargetsTheChangeWithItsFullLength) {
    Walk(local, 0);
    game.Step(0.1f);
    Walk(local, -80);
    EXPECT_EQ(bioms->CurrentBiom(), Biom::Plains);
    // Counted from the turn back, 0.8 s is not enough to finish and 1.1 s is. The sun then stands
    // at exactly 1 again.
    game.Step(0.8f);
    EXPECT_TRUE(bioms->IsChanging()) << "the way back takes the whole second again";
    game.Step(0.3f);
    EXPECT_FALSE(bioms->IsChanging());
    EXPECT_EQ(sun->intensity, 1);
}

TEST_F(Bioms, ABiomWithoutASettingLogsItAndLeavesTheLook) {
    ExpectError("[Biom manager] No such biom: Swampland");
    // Swampland has no entry in the fixture's list. The wait of 1.2 s is longer than a full
    // change, so a blend started by mistake would show in the values.
    bioms->SetBiom(Biom::Swampland);
    game.Step(1.2f);
    EXPECT_EQ(Air()->fogStart, 100);
    EXPECT_EQ(sun->intensity, 1);
}

// The damage zone tells the camera every frame whether it is inside; the biome's veil stays, and the zone's pulse
// stays off, in and out again.
TEST_F(Bioms, TheDamageZonesReportLeavesTheVeilAndThePulseAlone) {
    Walk(local, 0);
    // Lets the change to the desert finish, so that its veil is in place before the reports begin.
    game.Step(1.2f);
    const Ref<DamageZoneFilter> pulse = SceneObject::FindInScenes<DamageZoneFilter>();
    ASSERT_TRUE(pulse);
    const Ref<CameraController> camera = game.Hub().cameraManager->cameraController;
    // The repeated true stands for staying inside, and the false for coming out again.
    for (const bool inside : {true, true, false}) {
        camera->SwitchDamageZoneFilter(inside);
        game.Step(0.5f);
        EXPECT_EQ(veils->currentFilter->FilterType(), EnvironmentCameraFilterType::Desert) << inside;
        EXPECT_FALSE(pulse->IsEnabled()) << inside;
    }
}

} // namespace
} // namespace Torvane
