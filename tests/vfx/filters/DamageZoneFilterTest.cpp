/*
 * Tests two frame-by-frame behaviours of screen filters. The first tests take the damage zone's
 * pulse from the HUD, switch it on and step the world while reading the alpha of its graphic: it
 * repeats one curve, clears when disabled and resumes where it stopped. The last test checks that
 * one camera copies another's field of view.
 */
#include "vfx/filters/DamageZoneFilter.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "support/TestWorld.h"
#include "vfx/filters/CameraParamSync.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The zone's pulse as the HUD ships it, switched off.
struct DamageZonePulse : testing::Test {
    DamageZonePulse() {
        pulse = Instantiate(Load<SceneObject>("ui/hud/match/environment_filters"))
                    ->Child("DamageZone")
                    ->Child("Pulse")
                    ->FindComponent<DamageZoneFilter>();
        world.Step(0.05f);
    }
    float Alpha() const { return pulse->targetGraphic->color.a; }

    TestWorld world;
    Ref<DamageZoneFilter> pulse;
};

TEST_F(DamageZonePulse, ItThrobsAlongItsCurveAndStartsEachPulseAgain) {
    ASSERT_FALSE(pulse->IsEnabled());
    EXPECT_EQ(Alpha(), 0);
    pulse->SetEnabled(true);
    float highest = 0;
    // Samples one whole pulse step by step, because the test does not fix the moment of the peak,
    // only its height near 0.85.
    for (float t = 0; t < pulse->loopTime; t += Time::FixedStep) {
        world.Step(Time::FixedStep);
        highest = std::max(highest, Alpha());
    }
    EXPECT_NEAR(highest, 0.85f, 0.05f);
    world.Step(pulse->loopTime * 0.35f);
    EXPECT_GT(Alpha(), 0.6f) << "the second pulse follows the same curve";
}

TEST_F(DamageZonePulse, DisabledMidPulseItIsClearAndEnabledAgainItGoesOnFromWhereItStood) {
    pulse->SetEnabled(true);
    world.Step(pulse->loopTime * 0.3f);
    EXPECT_GT(Alpha(), 0.2f);
    const float left = pulse->TimeLeft();
    pulse->SetEnabled(false);
    EXPECT_EQ(Alpha(), 0);
    // A full second passes while the pulse is disabled, yet its time left must not move. Enabling
    // it therefore resumes the pulse and does not begin a new one.
    world.Step(1);
    EXPECT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(pulse->TimeLeft(), left);
    pulse->SetEnabled(true);
    world.Step(Time::FixedStep);
    EXPECT_GT(Alpha(), 0.2f);
}

TEST(CameraParamSync, TheFollowingCameraTakesTheLeadersFieldOfViewEachFrame) {
    TestWorld world;
    // The follower starts at 30 and the leader at 55, so even the first round passes only if the
    // value was copied. The 72 then shows that later changes follow too.
    const Ref<SceneObject> rig = world.Spawn(R"({"components": {"Camera": {"fieldOfView": 55},
        "CameraParamSync": {"currentCamera": "Second:Camera", "coreCamera": ":Camera"}},
        "children": {"Second": {"components": {"Camera": {"fieldOfView": 30, "targetSize": [8, 8]}}}}})");
    for (float fov : {55.f, 72.f}) {
        rig->FindComponent<Camera>()->fieldOfView = fov;
        world.Step(Time::FixedStep);
        EXPECT_EQ(rig->Child("Second")->FindComponent<Camera>()->fieldOfView, fov);
    }
}

} // namespace
} // namespace Torvane
