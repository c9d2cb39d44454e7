/*
 * Runs the fading components over simulated time and reads the result from the instancer or
 * material they drive. CameraFader is tried by placing objects at set distances from the camera,
 * VariableFader and ColorFader by stepping past their delays, the storm and mire prefabs at the
 * moments their looks change, and CharacterFader by moving players in and out of a bush. The
 * camera tests read the camera's transform after a first step and place their objects relative to
 * it.
 */
#include "vfx/materials/Faders.h"
#include "actors/player/PlayerController.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchFixture.h"
#include "support/PhysicsRig.h"
#include "support/TestGame.h"
#include "vfx/materials/Instancers.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(CameraFader, GivesOneNearNoneFarAndALineInTheSquaredDistanceBetween) {
    TestGame game;
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    const Ref<SceneObject> faded = game.Spawn(R"({"components": {"MeshRenderer": {},
        "GpuPropertyInstancer": {"propertyName": "_Fade", "renderers": ["."]},
        "CameraFader": {"property": ".", "minSqrRange": 25, "maxSqrRange": 100}}})");
    game.Step(Time::FixedStep);
    const Ref<Transform> camera = game.Hub().cameraManager->GetCameraTransform();
    const Ref<GpuPropertyInstancer> value = faded->FindComponent<GpuPropertyInstancer>();
    // The range is squared: 4 gives 16, under 25, so 1; the root of 62.5 gives (100 - 62.5) / (100
    // - 25) = 0.5; 10 gives 100, the far end, so 0.
    for (const auto& [distance, expected] : {std::pair(4.f, 1.f), {std::sqrt(62.5f), 0.5f}, {10.f, 0.f}}) {
        faded->GetTransform()->SetPosition(camera->Position() + Vector3(0, 0, distance));
        game.Step(Time::FixedStep);
        EXPECT_NEAR(value->value, expected, 1e-4f) << distance;
    }
}

TEST(Faders, ACutOffFadeStartsWholeAndEndsWithinAStepOfItsLeastAndAColourFadeWaitsOutItsDelayAgain) {
    TestGame game;
    const Ref<SceneObject> decal = game.Spawn(R"({"components": {"MeshRenderer": {},
        "VariableFader": {"renderers": ["."]}}})");
    const Ref<Material> cutOff = decal->FindComponent<MeshRenderer>()->GetMaterial();
    EXPECT_FLOAT_EQ(cutOff->GetFloat("_Cutoff"), 1);
    game.Step(0.7f + 0.2f);
    EXPECT_LE(cutOff->GetFloat("_Cutoff"), 0.35f);
    // The fade may overshoot 0.35 in its last step, so the lower bound leaves room for one fixed
    // step at 5 a second, with one percent for rounding.
    EXPECT_GT(cutOff->GetFloat("_Cutoff"), 0.35f - 5 * Time::FixedStep * 1.01f);

    const Ref<SceneObject> lamp = game.Spawn(R"({"components": {"MeshRenderer": {},
        "ColorFader": {"renderers": ["."], "fadeDelayTime": 0.5}}})");
    const Ref<ColorFader> colour = lamp->FindComponent<ColorFader>();
    const Ref<Material> tinted = lamp->FindComponent<MeshRenderer>()->GetMaterial();
    // Stopped 0.3 s into a delay of 0.5 s, the colour must not go on to turn while the component
    // is off.
    game.Step(0.3f);
    colour->SetEnabled(false);
    game.Step(1);
    EXPECT_EQ(tinted->MainColor(), Colors::Red) << "stopped in its delay";
    colour->SetEnabled(true);
    // The two enabled spells add up to 0.6 s, more than the 0.5 s delay, so red here shows that
    // the first 0.3 s no longer counts.
    game.Step(0.3f);
    EXPECT_EQ(tinted->MainColor(), Colors::Red) << "the delay starts over";
    game.Step(0.5f);
    EXPECT_EQ(tinted->MainColor(), Colors::Green);
}

// The storm's shadow on the ground flares to the bolt's yellow just before the bolt strikes, and a bog of venom
// wells up from its rim to its middle.
TEST(Faders, TheStormsShadowFlaresBeforeItsBoltAndTheMireFillsFromItsRim) {
    TestGame game;
    const Ref<SceneObject> storm = Instantiate(Load<SceneObject>("spawnables/lightning_rain"), Vector3(), Quaternion());
    const Ref<SceneObject> mire = Instantiate(Load<SceneObject>("spawnables/blight_mire"), {20, 0, 0}, Quaternion());
    game.Step(Time::FixedStep);
    const Ref<Material> shadow = storm->Child("Void")->FindComponent<DecalProjector>()->GetMaterial();
    const Ref<Material> pool = mire->Child("Pool")->FindComponent<DecalProjector>()->GetMaterial();
    const Color dark = *ParseColor("#2A2250D8"), flare = *ParseColor("#FFE14DE6");
    EXPECT_EQ(shadow->MainColor(), dark);
    EXPECT_FLOAT_EQ(pool->GetFloat("_Cutoff"), 1) << "only the brimming rim shows";
    game.Step(0.5f);
    EXPECT_EQ(shadow->MainColor(), dark) << "still gathering";
    EXPECT_LE(pool->GetFloat("_Cutoff"), 0) << "full to the middle";
    // Takes the clock to 0.95 s in all, the first fixed step included; the next 0.1 s then crosses
    // the strike.
    game.Step(0.95f - 0.5f - Time::FixedStep);
    EXPECT_EQ(shadow->MainColor(), flare);
    EXPECT_FALSE(storm->Child("Bolt")->IsActiveSelf()) << "the flare comes first";
    game.Step(0.1f);
    EXPECT_TRUE(storm->Child("Bolt")->IsActiveSelf());
}

// A banner that the camera passes close by stops hiding the view.
TEST(CameraFader, ABannerFadesAwayAsTheCameraComesClose) {
    TestGame game;
    Instantiate(Load<CameraController>("camera/battle_camera"), Vector3(), Quaternion());
    game.Step(Time::FixedStep);
    const Ref<Transform> camera = game.Hub().cameraManager->GetCameraTransform();
    for (const char* banner : {"props/banner_blue", "props/banner_red"}) {
        const Ref<SceneObject> pole = Instantiate(Load<SceneObject>(banner), Vector3(), Quaternion());
        const Ref<GpuPropertyInstancer> fade = pole->FindComponent<GpuPropertyInstancer>();
        ASSERT_TRUE(fade && pole->FindComponent<CameraFader>()) << banner;
        // Here 1 is faded and 0 is whole. Both distances lie outside the banner's fading band, so
        // the value can be compared exactly.
        for (const auto& [distance, gone] : {std::pair(1.5f, true), {8.f, false}}) {
            pole->GetTransform()->SetPosition(camera->Position() + Vector3(0, 0, distance));
            game.Step(Time::FixedStep);
            EXPECT_EQ(fade->value, gone ? 1 : 0) << banner << " at " << distance;
        }
        pole->Destroy();
    }
}

// A bush of the maps, which the local player pushes into and out of, and another player after him.
TEST(CharacterFader, TheLocalPlayerSeesHimselfThroughABushHeStandsInAndNobodyElseFadesIt) {
    MatchFixture match;
    PlaceFloor();
    const Ref<PlayerController> mine = match.AddPlayer(), other = match.AddPlayer();
    const Vector3 away(20, 0, 20);
    // Both start well outside the bush, so that each later move is an entry or an exit.
    mine->GetTransform()->SetPosition(away);
    other->GetTransform()->SetPosition(away + Vector3(4, 0, 0));
    match.MakeLocal(mine);
    const Ref<SceneObject> bush = Instantiate(Load<SceneObject>("props/bush"), Vector3(), Quaternion());
    const Ref<GpuPropertyInstancer> fade = bush->FindComponent<GpuPropertyInstancer>();
    const Ref<CharacterFader> fader = bush->FindComponent<CharacterFader>();
    ASSERT_TRUE(fade && fader);
    match.game.Step(0.2f);

    other->GetTransform()->SetPosition(Vector3(0.3f, 0, 0));
    match.game.Step(0.5f);
    EXPECT_EQ(fader->CurrentFade(), CharacterFadeMode::None) << "another player changes nothing";
    EXPECT_EQ(fade->value, 0);

    mine->GetTransform()->SetPosition(Vector3(-0.3f, 0, 0));
    // Short enough to catch the fade midway, with the value still on its way to 0.7.
    match.game.Step(0.2f);
    EXPECT_EQ(fader->CurrentFade(), CharacterFadeMode::FadeOut);
    EXPECT_GT(fade->value, 0.1f);
    EXPECT_LT(fade->value, 0.7f);
    match.game.Step(0.3f);
    // None says that no fade is running, not that the bush is whole: the value rests at 0.7 until
    // the player leaves.
    EXPECT_EQ(fader->CurrentFade(), CharacterFadeMode::None);
    EXPECT_NEAR(fade->value, 0.7f, 1e-3f) << "see-through, not gone";

    mine->GetTransform()->SetPosition(away);
    // The other player was left in the bush, so this also shows that his presence does not hold
    // the fade.
    match.game.Step(0.7f);
    EXPECT_NEAR(fade->value, 0, 1e-3f) << "whole again once he is out";
}

} // namespace
} // namespace Torvane
