/*
 * Checks what a MeshController shows on an actor: the materials of its mesh, and whether mesh and
 * shadow are visible. It also covers the spark that a hit lights, cloned materials, and effects
 * put on an invisible mage. The Meshes fixture joins an actor, a skin and a controller, and the
 * material and visibility tests read their results from the skin's renderer and from blob. The hit
 * and clone tests spawn objects of their own, and the invisible mage needs a whole match.
 */
#include "visuals/actors/MeshController.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchFixture.h"
#include "match/MatchHubs.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/effects/VfxManager.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using testing::ElementsAre;

class Meshes : public testing::Test {
protected:
    Meshes() {
        controller->shadow = actor->AddComponent<ShadowController>([&](ShadowController& s) { s.shadow = blob; });
        controller->InitSkin(*skin);
        // Asked for only after InitSkin has given the controller its skin; own is the skin's
        // material as it stands before a test changes anything.
        renderer = controller->MeshRenderers().at(0);
        own = renderer->GetMaterial();
    }

    std::vector<Ref<Material>> Shown() const { return renderer->Materials(); }

    // The order of declaration matters, as initialisers use the members above them: game spawns
    // actor, and blob, controller and skin are all made from actor.
    TestGame game;
    Ref<SceneObject> actor = game.Spawn(R"({"children": {"Shadow": {"components": {"DecalProjector": {}}}}})");
    Ref<Component> blob = actor->Child("Shadow")->FindComponent<Component>();
    Ref<MeshController> controller = actor->AddComponent<MeshController>();
    Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(actor, SkinType::FrostMage);
    Ref<SkinnedMeshRenderer> renderer;
    Ref<Material> own;
    Ref<Material> glow = Load<Material>("materials/glow"), glass = Load<Material>("materials/blended");
};

TEST_F(Meshes, ExtrasWaitBehindABlockerAndComeBackWithTheSkinsOwn) {
    controller->SetBlockerMaterial(glass);
    controller->AddMaterials(glow);
    EXPECT_THAT(Shown(), ElementsAre(glass));
    controller->RemoveBlockerMaterial(glass);
    EXPECT_THAT(Shown(), ElementsAre(own, glow));
    controller->ResetToStartingMaterials();
    EXPECT_THAT(Shown(), ElementsAre(own));
    // The reset took glow off the renderer but not out of the controller's extras, so adding glass
    // alone brings both back.
    controller->AddMaterials(std::vector{glass});
    EXPECT_THAT(Shown(), ElementsAre(own, glow, glass)) << "the extras were kept";
    // The asset is loaded again here, so the removal has to work with a handle obtained apart from
    // the one that was added.
    controller->RemoveMaterial(Load<Material>("materials/glow"));
    EXPECT_THAT(Shown(), ElementsAre(own, glass));
}

TEST_F(Meshes, MeshAndShadowShowAgainOnlyWhenTheLastSenderReleasesThem) {
    const Ref<SceneObject> first = SceneObject::Create("First"), second = SceneObject::Create("Second");
    controller->SetVisibility(second, true);
    EXPECT_TRUE(renderer->IsEnabled() && blob->IsEnabled()) << "a sender that never hid it changes nothing";
    controller->SetVisibility(first, false);
    controller->SetVisibility(second, false);
    // Negating the "or" demands that mesh and shadow are both off; one of them hidden would not
    // do.
    EXPECT_FALSE(renderer->IsEnabled() || blob->IsEnabled());
    controller->SetVisibility(first, true);
    EXPECT_FALSE(renderer->IsEnabled() || blob->IsEnabled());
    controller->SetVisibility(second, true);
    EXPECT_TRUE(renderer->IsEnabled() && blob->IsEnabled());
}

TEST_F(Meshes, TwoReplacingEffectsHideTheActorUntilBothHaveEnded) {
    const auto effect = [&] {
        return game.Spawn(R"({"components": {"ReplacingVfxEffect": {}}})")->FindComponent<ReplacingVfxEffect>();
    };
    const Ref<ReplacingVfxEffect> first = effect(), second = effect();
    for (const Ref<ReplacingVfxEffect>& replacing : {first, second}) {
        // Parented before Init, so that the effect already has the actor above it when it starts
        // and looks for what to hide.
        replacing->Host()->SetParent(actor);
        replacing->Init(1, VfxInitiationData());
    }
    EXPECT_FALSE(renderer->IsEnabled() || blob->IsEnabled());
    first->HandleDestroyVfx();
    EXPECT_FALSE(renderer->IsEnabled());
    second->HandleDestroyVfx();
    EXPECT_TRUE(renderer->IsEnabled() && blob->IsEnabled());
}

TEST_F(Meshes, AHitShowsTheSparkWhereItLandedAndAHealShowsNone) {
    const Ref<SceneObject> target = game.Spawn(R"({"position": [4, 0, 0], "components": {"Health": {},
        "SnapController": {}, "HitEffectController": {"onHitVFXprefab": "@vfx/common/hit"}},
        "children": {"Middle": {"position": [0, 1, 0], "components": {"SnapPoint": {"type": "Center"}}}}})");
    game.Step(0.02f);
    const Ref<HitEffectController> hits = target->FindComponent<HitEffectController>();
    const Ref<Health> health = target->FindComponent<Health>();
    ASSERT_TRUE(hits->HitVisual());
    EXPECT_FALSE(hits->HitVisual()->IsActiveSelf());

    // A positive power is a heal and a negative one is a hit; the heal must leave the spark off.
    hits->Health_ImpactReceived(health, Impact(nullptr, 5), 5);
    EXPECT_FALSE(hits->HitVisual()->IsActiveSelf());
    hits->Health_ImpactReceived(health, Impact(nullptr, -5), -5);
    EXPECT_TRUE(hits->HitVisual()->IsActiveSelf());
    // This impact was given no contact point, so the spark goes to the Center snap point, one unit
    // above the target's origin.
    EXPECT_EQ(hits->HitVisual()->GetTransform()->LocalPosition(), Vector3(0, 1, 0));

    Impact projectile(nullptr, -5);
    projectile.contactPoint = {4.5f, 1.5f, 0};
    hits->Health_ImpactReceived(health, projectile, -5);
    // One logged line for three impacts: only the one with a contact point is taken for a
    // projectile.
    EXPECT_EQ(CountLogged("Projectile hit!"), 1);
    // The contact point is in world space and the spark's place is local: (4.5, 1.5, 0) less the
    // target's (4, 0, 0) gives (0.5, 1.5, 0).
    EXPECT_EQ(hits->HitVisual()->GetTransform()->LocalPosition(), Vector3(0.5f, 1.5f, 0));
    game.Step(0.6f);
    EXPECT_FALSE(hits->HitVisual()->IsActiveSelf()) << "it switches itself off";
}

// Hits that come thick and fast move the one spark rather than start it over; once it is out, a hit lights it again.
TEST_F(Meshes, ASecondHitMovesTheSparkWithoutStartingItOver) {
    const Ref<SceneObject> target = game.Spawn(R"({"components": {"Health": {},
        "HitEffectController": {"onHitVFXprefab": "@vfx/common/hit"}}})");
    game.Step(0.02f);
    const Ref<HitEffectController> hits = target->FindComponent<HitEffectController>();
    const Ref<Health> health = target->FindComponent<Health>();
    const auto hitAt = [&](Vector3 point) {
        Impact impact(nullptr, -5);
        impact.contactPoint = point;
        hits->Health_ImpactReceived(health, impact, -5);
    };
    hitAt({1, 1, 0});
    game.Step(0.25f);
    hitAt({-1, 1, 0});
    EXPECT_EQ(hits->HitVisual()->GetTransform()->LocalPosition(), Vector3(-1, 1, 0));
    game.Step(0.25f);
    // By now 0.5 seconds have passed since the first hit and 0.25 since the second. Had the second
    // started the spark over, it would still be lit, as the last check shows for a spark that is
    // 0.25 seconds old.
    EXPECT_FALSE(hits->HitVisual()->IsActiveSelf()) << "out when the first hit's spark ends";
    hitAt({0, 2, 0});
    EXPECT_TRUE(hits->HitVisual()->IsActiveSelf());
    game.Step(0.25f);
    EXPECT_TRUE(hits->HitVisual()->IsActiveSelf()) << "a whole spark again";
}

TEST_F(Meshes, AClonedMaterialBelongsToEachSlot) {
    const Ref<SceneObject> prop =
        game.Spawn(R"({"components": {"MeshRenderer": {}, "CloneMaterial": {"mat": "@materials/glow"}}})");
    const Ref<Material> copy = prop->FindComponent<MeshRenderer>()->GetMaterial();
    // Another material with the same shader: the renderer holds a copy, and the shared glow asset
    // is not the one it draws with.
    EXPECT_NE(copy, glow);
    EXPECT_EQ(copy->GetShader(), glow->GetShader());
}

// An effect that settles on an invisible mage would give him away: it is stopped and emptied as it comes. On a mage
// in plain sight, or beside an invisible one, it plays.
TEST(InvisibleMage, SilencesTheEffectsPutOnHimAndOnlyThose) {
    MatchFixture match;
    const Ref<PlayerController> hidden = match.AddPlayer(), seen = match.AddPlayer();
    hidden->isVisible = false;
    match.game.Step(0.1f);
    const auto emitting = [&](Ref<SceneObject> parent) {
        const Ref<SceneObject> effect = parent ? Instantiate(Load<SceneObject>("vfx/frost/trail"), parent)
                                               : Instantiate(Load<SceneObject>("vfx/frost/trail"));
        match.game.Step(0.1f);
        // The effect was instantiated directly, so it is announced to the match's effects by hand
        // before its emitter is asked.
        MatchVfx()->VfxSpawned(effect->FindComponent<VfxEffect>());
        return effect->FindComponent<ParticleEmitter>()->IsPlaying();
    };
    EXPECT_FALSE(emitting(hidden->Host()));
    EXPECT_TRUE(emitting(seen->Host()));
    EXPECT_TRUE(emitting(nullptr));
    // Only an effect whose direct parent is the invisible mage is silenced; one on a child of his
    // plays on.
    EXPECT_TRUE(emitting(hidden->Host()->ChildAt(0))) << "below him, not on him";
}

} // namespace
} // namespace Torvane
