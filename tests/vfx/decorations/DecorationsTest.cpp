/*
 * Tests scenery and effects on shipped prefabs or small spawned objects, with a local player at
 * the origin as the point they react to. Each test places or triggers an effect, steps the game
 * and reads the result from lights, renderer properties, particle emitters or child objects.
 * Several effects work at intervals or over a fade, so the length of the steps matters as much as
 * the final state. Other tests cover effects that must remove themselves when their setup is
 * incomplete, and the ones tied to a player: the finishing move, the ring round a returned mage
 * and the network-dependent ward.
 */
#include "combat/fatality/Fatality.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/Light.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "items/chests/Chest.h"
#include "match/MatchFixture.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"
#include "vfx/decorations/Blinker.h"
#include "vfx/decorations/ChestFadeOut.h"
#include "vfx/decorations/CreateFXAround.h"
#include "vfx/decorations/InvisUntilInit.h"
#include "vfx/decorations/LaternControl.h"
#include "vfx/decorations/LightningWaveAnimation.h"
#include "vfx/decorations/OverloadHandVFX.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "vfx/particles/LoDGroup.h"
#include "visuals/skins/SnapPoint.h"

#include <gtest/gtest.h>

#include <set>

namespace Torvane {
namespace {

// The shipped player as this peer's own, standing on flat ground at the origin.
struct Scenery : MatchFixture, testing::Test {
    Scenery() {
        game.Spawn(
            R"({"layer": "Terrain", "position": [0, -1, 0], "components": {"BoxCollider": {"size": [200, 2, 200]}}})");
        local = AddLocalPlayer();
        // The skin loads over several frames, and the tests must not begin before it is there.
        EXPECT_TRUE(game.StepUntil([&] { return local->IsSkinLoaded(); }));
        game.Step(0.5f);
    }

    // Measured from where the player stands now, so distances in the tests are distances to the
    // player, along x.
    Vector3 Beside(float metres) const { return local->GetTransform()->Position() + Vector3(metres, 0, 0); }

    Ref<PlayerController> local;
};

// Inactive objects are included, so the flame is still found if its object has been switched off.
Ref<Light> FlameOf(const Ref<SceneObject>& lantern) { return lantern->FindInChildren<Light>(Inactive::Include); }

TEST_F(Scenery, ALanternAtItsRangeStaysLitAndOneBeyondItGoesOutAtItsNextCheckNotSooner) {
    const Ref<SceneObject> lantern = Load<SceneObject>("props/lantern");
    // The prefab stores the squared range, so the root gives the distance to place the lanterns
    // at. Taking it from the prefab keeps the test valid when the range is tuned.
    const float range = std::sqrt(lantern->FindComponent<LaternControl>()->sqrCullRange);
    const Ref<SceneObject> atRange = Instantiate(lantern, Beside(range), Quaternion());
    const Ref<SceneObject> beyond = Instantiate(lantern, Beside(range + 0.5f), Quaternion());
    // The far lantern is beyond its range from the start but still burns after 0.3 s, since the
    // distance is looked at only now and then. By 0.7 s a check has happened. The one exactly at
    // the range stays lit, so only a greater distance puts it out.
    game.Step(0.3f);
    EXPECT_TRUE(FlameOf(beyond)->IsEnabled());
    game.Step(0.4f);
    EXPECT_TRUE(FlameOf(atRange)->IsEnabled());
    EXPECT_FALSE(FlameOf(beyond)->IsEnabled());
    EXPECT_TRUE(beyond->FindComponent<LaternControl>()->IsCulled());

    // While out its flame stands still; brought near, it lights and flickers again.
    const float still = FlameOf(beyond)->intensity;
    // Longer than the wait that was enough for a check above, so the flame keeps still through a
    // further check as well.
    game.Step(0.7f);
    EXPECT_EQ(FlameOf(beyond)->intensity, still);
    beyond->GetTransform()->SetPosition(Beside(10));
    game.Step(0.6f);
    EXPECT_TRUE(FlameOf(beyond)->IsEnabled());
    std::set<float> seen;
    // Twenty samples, 0.1 s apart. The set keeps distinct values only, so a steady flame would
    // leave one entry and a flickering one leaves more than five.
    for (int i = 0; i < 20; ++i, game.Step(0.1f)) seen.insert(FlameOf(beyond)->intensity);
    EXPECT_GT(seen.size(), 5u);
}

TEST_F(Scenery, ALanternWithoutLightsSaysSoAndRemovesItsControl) {
    const Ref<SceneObject> lantern = game.Spawn(R"({"components": {"LaternControl": {}}})");
    game.Step(0.1f);
    EXPECT_EQ(CountLogged("[LaternControl] lights field is empty"), 1);
    // Only the control is removed. The lantern object itself stays, which is why it can still be
    // asked for its component.
    EXPECT_FALSE(lantern->FindComponent<LaternControl>());
}

TEST_F(Scenery, AnOpenedChestStopsItsSparklesAndDimsItsLightsAndGlowToNothing) {
    const Ref<Chest> chest = ChestManager::Current()->SpawnChest(Load<Chest>("items/chests/rare_chest"), Beside(3), {});
    game.Step(0.2f);
    const Ref<SceneObject> shine = chest->Host()->Child("Shine");
    const Ref<Light> lamp = shine->FindInChildren<Light>();
    const Ref<ParticleEmitter> sparkles = shine->Child("Sparkles")->FindComponent<ParticleEmitter>();
    const Ref<Renderer> disc = shine->Child("Disc")->FindComponent<Renderer>();
    // Both starting values are asserted to be above zero, since the fade checks below compare
    // against fractions of them and would mean nothing for a light that was dark already.
    const float lit = lamp->intensity;
    const float glow = disc->Properties().GetFloat("_EmissionPower");
    ASSERT_GT(lit, 0);
    ASSERT_GT(glow, 0);
    EXPECT_TRUE(sparkles->IsEmitting());

    chest->HandleOpening();
    const float fadeTime = shine->FindComponent<ChestFadeOut>()->lightFadeTime;
    // Half the fade time leaves half the light, within 5 percent of the full value. The glow is
    // held to a looser rule: it must have lost more than a quarter.
    game.Step(fadeTime / 2);
    EXPECT_FALSE(sparkles->IsEmitting());
    EXPECT_FALSE(shine->FindComponent<LoDGroup>()->IsEnabled());
    EXPECT_NEAR(lamp->intensity, lit / 2, lit * 0.05f);
    EXPECT_LT(disc->Properties().GetFloat("_EmissionPower"), glow * 0.75f);
    // The extra 0.1 s carries the fade past its end, where the light must be exactly zero and the
    // fade must report that it is over.
    game.Step(fadeTime / 2 + 0.1f);
    EXPECT_EQ(lamp->intensity, 0);
    EXPECT_NEAR(disc->Properties().GetFloat("_EmissionPower"), 0, glow * 0.05f);
    EXPECT_FALSE(shine->FindComponent<ChestFadeOut>()->IsFadingLights());
}

TEST_F(Scenery, ARingOfFourSetsItsCopiesAtMinusXPlusZPlusXAndMinusZAndOfNoneSetsNone) {
    const Ref<SceneObject> mote = game.Template(R"({"name": "Mote"})");
    const auto ring = [&](int count) {
        const Ref<SceneObject> centre = game.Spawn(R"({"position": [5, 0, 5], "components": {"CreateFXAround": {}}})");
        const Ref<CreateFXAround> around = centre->FindComponent<CreateFXAround>();
        // The fields are filled in after the spawn and before the step. The copies therefore have
        // to be made during that step; made at the spawn, they would have neither template nor
        // count.
        around->VFXpref = mote;
        around->count = count;
        around->distance = 2;
        game.Step(0.05f);
        std::vector<Vector3> offsets;
        for (const Ref<SceneObject>& child : centre->Children())
            offsets.push_back(child->GetTransform()->Position() - Vector3(5, 0, 5));
        return offsets;
    };
    const std::vector<Vector3> four = ring(4);
    // Four copies at a distance of 2 stand a quarter turn apart, in this order. The comparison
    // goes by index, so both the starting side and the direction of the turn are fixed.
    const Vector3 expected[] = {{-2, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 0, -2}};
    ASSERT_EQ(four.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_LT(Distance(four[i], expected[i]), 1e-4f) << i;
    EXPECT_TRUE(ring(0).empty());
    // A negative count is treated like zero and yields no copies.
    EXPECT_TRUE(ring(-1).empty());
}

TEST_F(Scenery, ABlinkerLoopsItsRimAndGlowAlongTheirCurvesAndAMissingRendererRemovesItsObject) {
    const Ref<SceneObject> stone = Instantiate(Load<SceneObject>("props/runestone"), Beside(6), Quaternion());
    const Ref<Blinker> blinker = stone->FindComponent<Blinker>();
    const Ref<Renderer> renderer = stone->FindComponent<Renderer>();
    std::set<float> rims, glows;
    // Samples two full loops at intervals of 0.1 s, so the repeat is covered as well as the first
    // pass.
    for (float t = 0; t < blinker->rimLoopDuration * 2; t += 0.1f, game.Step(0.1f)) {
        rims.insert(renderer->Properties().GetFloat(blinker->rimPowerPropertyName));
        glows.insert(renderer->Properties().GetFloat(blinker->emissionPowerPropertyName));
    }
    EXPECT_GT(rims.size(), 10u);
    EXPECT_GT(glows.size(), 10u);
    // The lowest rim value may not fall below the curve's start, and the highest must come within
    // a tenth of its value at the middle. This relies on a curve that is lowest at its ends and
    // rises towards the centre.
    EXPECT_GE(*rims.begin(), blinker->rimPowerCurve.Evaluate(0) - 1e-4f);
    EXPECT_GT(*rims.rbegin(), blinker->rimPowerCurve.Evaluate(0.5f) * 0.9f);

    // The list holds the object's own renderer and then a null, and the index in the message
    // counts from zero, so the gap is number 1.
    ExpectError("[Blinker] missing renderer[1]!");
    const Ref<SceneObject> broken =
        game.Spawn(R"({"base": "vfx/lightning/wave", "components": {"Blinker": {"renderers": [".", null]}}})");
    ExpectError("[Blinker] missing renderers!");
    const Ref<SceneObject> bare = game.Spawn(R"({"components": {"Blinker": {}}})");
    game.Step(0.1f);
    // Both references turn false, because the blinker takes its whole object away and not just
    // itself.
    EXPECT_FALSE(broken);
    EXPECT_FALSE(bare);
}

TEST_F(Scenery, ALightningWaveScrollsItsOwnMaterialAndLeavesTheSharedOneAlone) {
    const Ref<SceneObject> wave = game.Spawn(R"({"base": "vfx/lightning/wave",
        "components": {"LightningWaveAnimation": {"meshRenderer": ".", "stepFloat": [0.5, -0.25]}}})");
    const Ref<MeshRenderer> renderer = wave->FindComponent<MeshRenderer>();
    // Read before any time has passed, so this is the offset that the prefab's material must still
    // have at the end.
    const Vector2 shared = renderer->GetMaterial()->TextureOffset("_MainTex");
    game.Step(2);
    const Vector2 offset = renderer->GetMaterial()->TextureOffset("_MainTex");
    // Two seconds at 0.5 and -0.25 a second come to 1.0 and -0.5. The tolerances allow for about a
    // frame more or less.
    EXPECT_NEAR(offset.x, 1.0f, 0.03f);
    EXPECT_NEAR(offset.y, -0.5f, 0.02f);
    // The prefab is read again after the scrolling. If the wave moved the shared material, every
    // other user of it would scroll along.
    EXPECT_EQ(Load<SceneObject>("vfx/lightning/wave")
                  ->FindComponent<MeshRenderer>()
                  ->GetMaterial()
                  ->TextureOffset("_MainTex"),
              shared);
}

TEST_F(Scenery, AFinishingMoveLightsBothHandsWhileItGathersAndPutsThemOutWhenItEnds) {
    const Ref<OverloadHandVFX> hands = local->FindComponent<OverloadHandVFX>();
    ASSERT_EQ(hands->Effects().size(), 2u);
    const Ref<SnapController> snaps = local->FindComponent<SnapController>();
    // The order is fixed: the first effect hangs on the left hand's snap point and the second on
    // the right's.
    EXPECT_EQ(hands->Effects()[0]->GetTransform()->Parent(), snaps->GetSpanPointTransform(SnapPointType::LeftHand));
    EXPECT_EQ(hands->Effects()[1]->GetTransform()->Parent(), snaps->GetSpanPointTransform(SnapPointType::RightHand));
    const auto shown = [&] { return hands->Effects()[0]->IsActive() && hands->Effects()[1]->IsActive(); };
    // Written as "neither is active" because the negation of shown() would also pass with one hand
    // lit.
    EXPECT_FALSE(hands->Effects()[0]->IsActive() || hands->Effects()[1]->IsActive());

    const Ref<FatalityHandler> finisher = local->FindComponent<FatalityHandler>();
    finisher->OnStartPrepareFatality(1.5f);
    EXPECT_TRUE(shown());
    // A gathering can stop in two ways, by interruption or by coming to its end, and each has to
    // put the hands out. It is started again in between so that the second way begins with lit
    // hands.
    finisher->OnInterruptPrepareFatality();
    EXPECT_FALSE(hands->Effects()[0]->IsActive());
    finisher->OnStartPrepareFatality(1.5f);
    finisher->OnEndPrepareFatality();
    EXPECT_FALSE(hands->Effects()[1]->IsActive());
}

// The sigil under the gathering mage lasts as long as the gathering takes, and goes when it is cut short.
TEST_F(Scenery, AFinishingMoveTurnsASigilForAsLongAsItGathers) {
    const Ref<FatalityHandlerVfxSlot> sigil = local->FindComponent<FatalityHandlerVfxSlot>();
    ASSERT_TRUE(sigil && sigil->snapable);
    const Ref<FatalityHandler> finisher = local->FindComponent<FatalityHandler>();
    finisher->OnStartPrepareFatality(1.5f);
    ASSERT_EQ(sigil->vfxSlot.SpawnedVfxes().size(), 1u);
    // The effect's lifetime comes from the duration given to the finisher, 1.5 s, and not from the
    // effect's own settings.
    EXPECT_NEAR(sigil->vfxSlot.SpawnedVfxes()[0]->LifetimeLeft(), 1.5f, 0.05f);
    game.Step(0.5f);
    EXPECT_EQ(sigil->vfxSlot.SpawnedVfxes().size(), 1u);
    // A third of the time has passed and about a second is left, so the sigil can only have gone
    // because of the interruption. It goes within the call, before another frame.
    finisher->OnInterruptPrepareFatality();
    EXPECT_TRUE(sigil->vfxSlot.SpawnedVfxes().empty());
}

// Round a mage who has just come back the others see a ring of his side's colour, a foe's red; on this peer's own
// player it ends at once, since it is for the others' eyes.
TEST_F(Scenery, AReturnedMageShowsTheOthersWhetherHeIsAFriendOrAFoe) {
    const Ref<PlayerController> foe = AddPlayer();
    // Marked as a network effect and attached to the mage's origin point, so one preset serves for
    // both mages and only the target differs.
    VfxPreset ring;
    ring.vfxPrefab = Load<VfxEffect>("vfx/status/return_side");
    ring.isNetwork = true;
    ring.setParent = true;
    ring.parentSnapPoint = SnapPointType::Origin;
    const auto returnOf = [&](const Ref<PlayerController>& mage) {
        return BattleManager::instance->vfxManager->SpawnVfx(ring, mage->GetTransform()->Position(), {}, Vector3(1),
                                                             mage->FindComponent<SnapController>().Get(), {});
    };
    const Ref<VfxEffect> onFoe = returnOf(foe), onMine = returnOf(local);
    EXPECT_EQ(onFoe->Host()->Child("Ring")->FindComponent<ParticleEmitter>()->settings.color, ParseColor("#e2280b"));
    EXPECT_TRUE(onFoe->isNetwork);
    EXPECT_FALSE(onMine->isNetwork);
    // For the local player the effect is spawned and then cut off within the same call: its
    // network mark is cleared and no lifetime is left.
    EXPECT_EQ(onMine->LifetimeLeft(), 0);
    // One step is enough to retire the effect on the local mage, while the foe's ring plays on.
    game.Step(0.1f);
    EXPECT_TRUE(onFoe->IsEnabled());
    EXPECT_FALSE(onMine->IsEnabled()) << "back in the pool";
}

TEST_F(Scenery, AHealingWardIsUnseenUntilItsReplicatedCopyIsReady) {
    const Ref<SceneObject> ward = Instantiate(Load<SceneObject>("spawnables/healing_ward"), Beside(4), Quaternion());
    const Ref<Renderer> model = ward->Child("Model")->FindComponent<Renderer>();
    game.Step(0.1f);
    EXPECT_FALSE(model->IsEnabled());
    // The id is set before the callbacks run, so whatever listens for them finds the view already
    // identified. The model then appears within the call, with no frame in between.
    ward->FindComponent<NetworkView>()->SetNetId(3100);
    ward->FindComponent<NetworkView>()->CallNetworkObjectInstantiatedCallbacks();
    EXPECT_TRUE(model->IsEnabled());
}

} // namespace
} // namespace Torvane
