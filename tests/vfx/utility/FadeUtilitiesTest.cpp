/*
 * Checks effects that change or leave something behind over time: scale, cutoff and decal fades,
 * children let go by an ejector, and footprints. Small objects are spawned from inline data and
 * their world is stepped by hand, so the step lengths are chosen against the durations in that
 * data. A Ref tests false once its object is destroyed, which is how the ejector tests see that a
 * child is gone. Shipped prefabs are loaded where their own wiring is what is checked.
 */
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/render/materials/Material.h"
#include "foundation/components/PoolableObject.h"
#include "match/MatchFixture.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "shell/pools/PoolableObjectsLibrary.h"
#include "support/PhysicsRig.h"
#include "support/TestGame.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "vfx/utility/CutoffFades.h"
#include "vfx/utility/FadeInOut.h"
#include "vfx/utility/FxEjector.h"
#include "vfx/utility/FxStep.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

using FadeState = FadeInOutBase::FadeState;

TEST(ScaleFadeInOut, PlaysEachPhaseAlongItsCurveAndRearmsItsFadeInWhenDisabled) {
    TestWorld world;
    const Ref<SceneObject> object = world.Spawn(R"({"components": {"ScaleFadeInOut": {"targetTransforms": ["Glow"],
        "inDuration": 0.5, "inCurve": [[0, 0], [1, 1]], "outDuration": 0.5, "outCurve": [[0, 1], [1, 0]]}},
        "children": {"Glow": {}}})");
    const Ref<ScaleFadeInOut> fade = object->FindComponent<ScaleFadeInOut>();
    const Ref<Transform> glow = object->Child("Glow")->GetTransform();
    fade->FadeIn();
    world.Step(0.25f);
    EXPECT_EQ(fade->State(), FadeState::FadeIn);
    // Halfway through the 0.5 seconds the straight curve stands at 0.5; the range of 0.39 to 0.51
    // also admits a scale written a frame or two earlier.
    EXPECT_NEAR(glow->LocalScale().x, 0.45f, 0.06f);
    world.Step(0.5f);
    EXPECT_EQ(fade->State(), FadeState::None);
    EXPECT_LT(glow->LocalScale().x, 1) << "the curve's end is written only by a frame that falls on it";
    EXPECT_GT(glow->LocalScale().x, 0.9f);
    fade->FadeOut();
    // 0.6 seconds outlasts the fade of 0.5, yet the last frame inside the fade may leave the scale
    // a little above 0, so up to 0.1 is allowed.
    world.Step(0.6f);
    EXPECT_LT(glow->LocalScale().x, 0.1f);
    fade->SetEnabled(false);
    EXPECT_EQ(fade->State(), FadeState::FadeIn) << "a pooled object fades in again on its next use";
}

TEST(ScaleFadeInOut, WithoutTargetsItIgnoresBothFades) {
    TestWorld world;
    const Ref<ScaleFadeInOut> fade =
        world.Spawn(R"({"components": {"ScaleFadeInOut": {}}})")->FindComponent<ScaleFadeInOut>();
    fade->FadeIn();
    EXPECT_EQ(fade->State(), FadeState::None);
    fade->FadeOut();
    EXPECT_EQ(fade->State(), FadeState::None);
}

// The shipped shield bubble swells in when it comes, and its driver follows its effect's first end only.
TEST(FxEffectFader, TheShieldFadesInAtCreationAndOutAtItsEffectsFirstEndOnly) {
    TestWorld world;
    const Ref<VfxEffect> effect = Instantiate(Load<VfxEffect>("vfx/status/shield"), Vector3(), Quaternion());
    const Ref<ScaleFadeInOut> fade = effect->FindComponent<ScaleFadeInOut>();
    EXPECT_EQ(fade->State(), FadeState::FadeIn);
    world.Step(0.05f);
    EXPECT_LT(effect->Host()->Child("Main")->GetTransform()->LocalScale().x, 0.9f);
    world.Step(0.5f);
    EXPECT_EQ(fade->State(), FadeState::None);
    effect->HandleDestroyVfx();
    EXPECT_EQ(fade->State(), FadeState::FadeOut);
    // Set back to FadeIn by hand, so that a second reaction to the effect's end would show as
    // FadeOut.
    fade->FadeIn();
    effect->HandleDestroyVfx();
    EXPECT_EQ(fade->State(), FadeState::FadeIn) << "a reused effect no longer drives its faders";
}

TEST(MaterialFadeInOut, WithTheDefaultsTheCutoffFallsHoldsRisesAndStops) {
    TestWorld world;
    const Ref<SceneObject> object =
        world.Spawn(R"({"components": {"MaterialFadeInOut": {"mat": "@materials/geyser_wet"}}})");
    const Ref<Material> material = object->FindComponent<MaterialFadeInOut>()->mat;
    std::vector<float> values;
    for (float t = 0; t < 3; t += 0.01f) {
        world.Step(0.01f, 0.01f);
        // Only changes are recorded, so values holds one entry per cutoff step, however many
        // frames the cutoff stood still between them.
        if (values.empty() || values.back() != material->GetFloat("_Cutoff"))
            values.push_back(material->GetFloat("_Cutoff"));
    }
    const auto lowest = std::min_element(values.begin(), values.end());
    EXPECT_LE(*lowest, 0.3501f) << "it falls by 0.15 until it is at or below 0.35";
    // The fall ends at the first value not above 0.35, so it can pass the bound by less than one
    // whole step.
    EXPECT_GT(*lowest, 0.35f - 0.15f);
    // The list starts at 1.1, so the index of the lowest value is the number of falls. For 0.35
    // that is (1.1 - 0.35) / 0.15 = 5, after 1.1, 0.95, 0.8, 0.65 and 0.5. Taking 0.01 off keeps a
    // rounding error just above 5 from being raised to 6.
    EXPECT_EQ(lowest - values.begin(), std::ptrdiff_t(std::ceil((1.1f - *lowest) / 0.15f - 0.01f)));
    EXPECT_GE(values.back(), 1.0999f) << "it rises by 0.05 until it is at or above 1.1, and stops";
    EXPECT_NEAR(values.back() - *(values.end() - 2), 0.05f, 1e-4f);
}

TEST(MaterialFadeInOut, ItHoldsAtTheBoundForItsDelayBeforeTurningBack) {
    TestWorld world;
    const Ref<SceneObject> object =
        world.Spawn(R"({"components": {"MaterialFadeInOut": {"mat": "@materials/geyser_wet"}}})");
    const Ref<Material> material = object->FindComponent<MaterialFadeInOut>()->mat;
    float held = 0, last = 2;
    for (float t = 0; t < 3; t += 0.01f) {
        world.Step(0.01f, 0.01f);
        const float now = material->GetFloat("_Cutoff");
        // Only stillness below 0.4 counts, which leaves out the rest at the top after the cutoff
        // has risen again.
        if (now == last && now < 0.4f) held += 0.01f;
        last = now;
    }
    EXPECT_NEAR(held, 0.7f, 0.05f);
}

TEST(FXDecalFadeOut, ADecalShowsThenGoesAndAnInverseOneOrTheSecondKindEndsShown) {
    const struct {
        const char* kind;
        bool inverse;
        float end;
    } cases[] = {{"FXDecalFadeOut", false, 1.1f}, {"FXDecalFadeOut", true, 0}, {"FXDecalFadeOut2", false, 0}};
    for (const auto& c : cases) {
        TestWorld world;
        // Doubled braces are fmt's way to write a literal one; {0} takes the component's name, and
        // {1} the inverse flag, which fmt prints as true or false.
        const Ref<SceneObject> decal = world.Spawn(fmt::format(R"({{"components": {{"DecalProjector": {{}},
            "{0}": {{"projector": ".", "delay": 0.1, "min": 0, "step": 0.1, "inverse": {1}}}}}}})",
                                                               c.kind, c.inverse));
        const Ref<FXDecalFadeOut> fade = decal->FindComponent<FXDecalFadeOut>();
        world.Step(Time::FixedStep);
        EXPECT_NEAR(decal->FindComponent<DecalProjector>()->OwnMaterial()->GetFloat("_Cutoff"), 1.1f, 0.01f);
        // The lowest value is kept because the plain decal ends at 1.1, where it began: its end
        // alone would not tell it from a decal that never showed.
        float lowest = 2;
        for (int frame = 0; frame < 200; ++frame) {
            world.Step(Time::FixedStep);
            lowest = std::min(lowest, fade->CurrentFloat());
        }
        EXPECT_NEAR(lowest, 0, 0.02f) << c.kind << c.inverse;
        EXPECT_NEAR(fade->CurrentFloat(), c.end, 0.02f) << c.kind << c.inverse;
        EXPECT_NEAR(decal->FindComponent<DecalProjector>()->OwnMaterial()->GetFloat("_Cutoff"), c.end, 0.02f);
    }
}

TEST(FxEjector, EjectedChildrenKeepTheirPoseBesideTheEffectAndAreDestroyedAfterTheirTime) {
    TestWorld world;
    const Ref<SceneObject> holder = world.Spawn(R"({"position": [4, 0, 0]})");
    const Ref<SceneObject> effect = Instantiate(world.Template(R"({"position": [1, 0, 0],
        "components": {"FxEjectorStart": {"lifeTime": 1, "objectsToEject": ["Smoke"],
                                          "lifeTimeStart": 0.5, "objectsToEjectStart": ["Flash"]}},
        "children": {"Smoke": {"position": [0, 2, 0]}, "Flash": {}}})"),
                                                holder);
    const Ref<SceneObject> smoke = effect->Child("Smoke"), flash = effect->Child("Flash");
    world.Step(Time::FixedStep);
    EXPECT_EQ(flash->Parent(), holder) << "the start set leaves at the first frame";
    EXPECT_EQ(smoke->Parent(), effect);
    effect->FindComponent<FxEjector>()->Eject();
    EXPECT_EQ(smoke->Parent(), holder);
    // The world pose is kept: the holder at x 4, the effect 1 further and the Smoke 2 above it
    // make (5, 2, 0).
    EXPECT_EQ(smoke->GetTransform()->Position(), Vector3(5, 2, 0));
    effect->Destroy();
    // 0.6 seconds is past the Flash's 0.5 and short of the Smoke's 1; the 0.5 added below makes
    // 1.1 since Eject, which ends the Smoke too.
    world.Step(0.6f);
    EXPECT_FALSE(flash);
    EXPECT_TRUE(smoke) << "it outlives the effect";
    world.Step(0.5f);
    EXPECT_FALSE(smoke);
}

// The shipped bat: as it dies its wisps are let go where it was, and the ejector plays its fall.
TEST(FXEjectorAndDeadAnimation, TheDyingBatLeavesItsWispsBehindAndFalls) {
    TestWorld world;
    const Ref<SceneObject> bat = Instantiate(Load<SceneObject>("spawnables/bat"), Vector3(0, 2, 0), Quaternion());
    const Ref<SceneObject> model = bat->Child("Model"), wisps = model->Child("Wisps");
    world.Step(0.1f);
    model->FindComponent<Animator>()->SetTrigger("die");
    world.Step(0.2f);
    EXPECT_EQ(model->FindComponent<Animator>()->CurrentState(), "dead");
    // The wisps hung below Model, so having the bat itself as parent shows that they were let go
    // one level up, beside the falling model.
    EXPECT_EQ(wisps->Parent(), bat) << "they stay behind as the body falls";
    world.Step(1);
    EXPECT_FALSE(wisps);
    EXPECT_TRUE(bat);
}

// The shipped wolf: when it bursts, its frost lingers a moment after it. Its network end comes first on every peer.
TEST(FxEjector, TheBurstWolfsFrostOutlivesIt) {
    MatchFixture match;
    TestWorld& world = match.game;
    const Ref<SceneObject> wolf = Instantiate(Load<SceneObject>("spawnables/wolf"), Vector3(), Quaternion());
    const Ref<SceneObject> frost = wolf->Child("Model")->Child("Frost");
    world.Step(0.1f);
    // The order matters: the frost has to be out from under the wolf before Destroy, or it would
    // go with its parent.
    wolf->FindComponent<SpawnableObject>()->OnNetworkDestroy();
    wolf->Destroy();
    world.Step(0.5f);
    EXPECT_FALSE(wolf);
    ASSERT_TRUE(frost);
    EXPECT_EQ(frost->Parent(), nullptr);
    world.Step(1);
    EXPECT_FALSE(frost);
}

TEST(FxEjectorAndEnableLopping, WhenItsEffectEndsItsParticlesStopLoopingAndItsChildrenLeave) {
    TestWorld world;
    const Ref<SceneObject> effect = world.Spawn(R"({"components": {"VfxEffect": {},
        "FxEjectorAndEnableLopping": {"effect": ":VfxEffect", "lifeTime": 1, "objectsToEject": ["Smoke"]}},
        "children": {"Smoke": {"components": {"ParticleEmitter": {"looping": true, "rate": 10}}}}})");
    const Ref<SceneObject> smoke = effect->Child("Smoke");
    world.Step(Time::FixedStep);
    // Eject is not called here: the end of the effect named in the ejector's own data has to stop
    // the looping and free the children.
    effect->FindComponent<VfxEffect>()->HandleDestroyVfx();
    EXPECT_FALSE(smoke->FindComponent<ParticleEmitter>()->settings.looping);
    EXPECT_EQ(smoke->Parent(), nullptr) << "beside the effect, at the top of the scene";
    world.Step(1.1f);
    EXPECT_FALSE(smoke);
}

// A mover on a floor with footprints below it, every tenth of a second.
TEST(FxStep, AWalkerLeavesFeetInTurnAndOneStandingStillLeavesNone) {
    TestWorld world;
    PlaceFloor();
    const Ref<CapsuleMover> mover = PlaceMover({0, 0.02f, 0});
    const Ref<SceneObject> feet = world.Spawn(R"({"components": {"FxStep": {"stepPref": "@vfx/footprints/paw",
        "playbackFrequency": 0.1, "lifeTime": 0.5}}})");
    feet->SetParent(mover->Host(), KeepPose::Local);
    const Ref<FxStep> step = feet->FindComponent<FxStep>();
    const auto prints = [] { return SceneObject::FindAllInScenes<FXDecalFadeOut>().size(); };
    std::vector<FxStep::Orientation> sides;
    for (int frame = 0; frame < 30; ++frame) {
        mover->Move(Vector3(0, -0.05f, 0.1f));
        const size_t before = prints();
        world.Step(Time::FixedStep);
        // Old prints vanish after 0.5 seconds, so a new one is noticed by the count rising within
        // a single step and not by the total.
        if (prints() > before) sides.push_back(step->CurrentOrientation());
    }
    // Three prints are the fewest that show the foot change and then change back.
    ASSERT_GE(sides.size(), 3u);
    for (size_t i = 1; i < sides.size(); ++i) EXPECT_NE(sides[i], sides[i - 1]) << i;
    const auto stand = [&](float seconds) {
        for (float t = 0; t < seconds; t += Time::FixedStep) {
            mover->Move(Vector3(0, -0.05f, 0));
            world.Step(Time::FixedStep);
        }
    };
    // A step that was already due when the walk ended may still fall in this quarter second, so
    // the side is read only after it.
    stand(0.25f);
    const FxStep::Orientation still = step->CurrentOrientation();
    // One second is ten step intervals and twice a print's lifeTime: long enough for a wrong new
    // print to turn the side, and for the old prints to go.
    stand(1);
    EXPECT_EQ(step->CurrentOrientation(), still);
    EXPECT_EQ(prints(), 0u) << "standing still, the old prints go and no new ones come";
}

// Ejected children are destroyed for good, and a pooled copy would come back without them.
TEST(FxEjector, NoPooledTemplateCarriesAnEjectorOrFootprints) {
    TestGame game;
    const Ref<GameData> data = GameData::Current();
    std::vector<Ref<SceneObject>> pooled;
    for (const auto& [name, prefab] : data->poolableObjectsLibrary->Prefabs()) pooled.push_back(prefab->Host());
    // Without this, an empty or half-loaded library would pass, as the loop below would have
    // little or nothing to check.
    ASSERT_GT(pooled.size(), 40u);
    for (const Ref<SceneObject>& prefab : pooled) {
        // Inactive children are searched too, since an ejector on a child that is switched off
        // would count as well.
        EXPECT_TRUE(prefab->FindAllInChildren<FxEjector>(Inactive::Include).empty()) << prefab->Name();
        EXPECT_TRUE(prefab->FindAllInChildren<FxStep>(Inactive::Include).empty()) << prefab->Name();
    }
}

} // namespace
} // namespace Torvane
