/*
 * Checks how an actor's skin changes its rim and its glow, mostly by reading the property values
 * on its renderer. Damage flashes the rim for a while; selection, squads and a status effect swap
 * it and have to leave the right one behind. The glow runs separately through fade-in, loop and
 * fade-out. Rims that depend on the viewer need MakeLocal first, which decides whose view counts.
 */
#include "vfx/materials/ActorMaterialController.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/render/components/MeshRenderer.h"
#include "match/MatchFixture.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "vfx/effects/VfxEffect.h"
#include "vfx/materials/MobileActorRimController.h"
#include "vfx/outline/OutlineController.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The MatchFixture base is built first, so the actor can be added by a member initializer. The
// skin's controller and renderer are fetched after one step.
struct ActorMaterials : MatchFixture, testing::Test {
    ActorMaterials() {
        game.Step(Time::FixedStep);
        materials = actor->skin->actorMaterialController;
        renderer = actor->skin->FindComponent<SkinnedMeshRenderer>();
    }

    // A negative value is damage and a positive one heals, which is how the first test uses them.
    void Hit(float value) { actor->health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), value)); }
    float RimPower() const { return renderer->Properties().GetFloat("_RimPower"); }
    Color Emission() const { return renderer->Properties().GetColor("_EmissionColor"); }

    Ref<PlayerController> actor = AddPlayer();
    Ref<ActorMaterialController> materials;
    Ref<SkinnedMeshRenderer> renderer;
};

TEST_F(ActorMaterials, AHitFlashesTheRimUntilItsDurationAfterTheLastHitAndAHealNever) {
    ASSERT_TRUE(materials);
    materials->onHitDuration = 0.5f;
    const float idle = materials->IdleRim().power, flash = materials->onHitRim.power;
    // With equal powers the comparisons below could not tell a flash from the idle rim.
    ASSERT_NE(idle, flash);
    Hit(10);
    EXPECT_FLOAT_EQ(RimPower(), idle);
    Hit(-5);
    EXPECT_FLOAT_EQ(RimPower(), flash);
    game.Step(0.1f);
    Hit(-5);
    // The hits are 0.1 apart, so this is 0.55 after the first and 0.45 after the second. With a
    // duration of 0.5 the first flash alone would be over by now. The next step reaches 0.55 after
    // the second hit.
    game.Step(0.45f);
    EXPECT_FLOAT_EQ(RimPower(), flash) << "the second hit began the flash anew";
    game.Step(0.1f);
    EXPECT_FLOAT_EQ(RimPower(), idle);
}

TEST_F(ActorMaterials, TheGlowSwellsPulsesAndFadesAndACancelFadesFromItsStart) {
    const Color outStart = materials->emissionOutGradient.Evaluate(0),
                outEnd = materials->emissionOutGradient.Evaluate(1);
    materials->SetEmission(false);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::FadeOut) << "a fade-out from nothing plays whole";
    game.Step(materials->emissionOutDuration + 0.05f);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::None);
    EXPECT_EQ(Emission(), outEnd);

    materials->SetEmission(true);
    game.Step(materials->emissionInDuration + 0.05f);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::FadeLoop);
    game.Step(materials->emissionLoopDuration * 2);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::FadeLoop) << "it pulses until a fade-out";
    materials->SetEmission(true);
    game.Step(0.05f);
    // The emission is read without a step in between, so the fade-out must write its first colour
    // at once, wherever the glow stood.
    materials->SetEmission(false);
    EXPECT_EQ(Emission(), outStart);
}

TEST_F(ActorMaterials, OverlappingGlowingStatesSwitchTheGlowOnOnceAndOffOnce) {
    EmissionController marked;
    Animator& animator = *actor->skin->animator;
    // An exit without an enter must leave the count at zero. From -1, the two enters would reach 1
    // and the first exit 0, switching the glow off while one state is still active.
    marked.WhenExited(animator);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::None) << "a state left that was never entered";
    marked.WhenEntered(animator);
    marked.WhenEntered(animator);
    marked.WhenExited(animator);
    game.Step(materials->emissionInDuration + 0.05f);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::FadeLoop);
    marked.WhenExited(animator);
    EXPECT_EQ(materials->EmissionState(), EmissionFadeMode::FadeOut);
    EXPECT_EQ(EmissionController::EnterCount(animator), 0);
}

TEST_F(ActorMaterials, RimsAreOwnAllyOrEnemyAsTheLocalPlayerSeesThemAndFollowTheSquads) {
    const Ref<PlayerController> friendly = AddPlayer(), foe = AddPlayer();
    // It stands for this peer's own player.
    MakeLocal(actor);
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    const Ref<Squad> ours = squads->InternalCreateSquad(true), theirs = squads->InternalCreateSquad(true);
    ours->AddMember(actor->squadMember);
    ours->AddMember(friendly->squadMember);
    theirs->AddMember(foe->squadMember);
    const Ref<MobileActorRimController> rims = actor->FindComponent<MobileActorRimController>();
    const auto rimOf = [](const Ref<PlayerController>& player) {
        return player->skin->FindComponent<SkinnedMeshRenderer>()->Properties().GetColor("_RimColor");
    };
    EXPECT_EQ(rimOf(actor), rims->selfRim.color);
    EXPECT_EQ(rimOf(friendly), rims->allyRim.color);
    EXPECT_EQ(rimOf(foe), rims->enemyRim.color);
    // Moving the foe into the local player's squad recolours it at once; no step runs between the
    // change and the check.
    theirs->RemoveMember(foe->squadMember);
    ours->AddMember(foe->squadMember);
    EXPECT_EQ(rimOf(foe), rims->allyRim.color);
    // Deselecting applies the selfRim of this skin's own material controller, a different field
    // from the selfRim of the rims object used above.
    friendly->skin->actorMaterialController->SetSelection(false);
    EXPECT_EQ(rimOf(friendly), friendly->skin->actorMaterialController->selfRim.color);
}

// What a downed actor's rescuer or finisher sees: the outline comes with the skin and is its selected rim, and
// afterwards the rim that the onlooker saw before comes back, an enemy's here.
TEST_F(ActorMaterials, AnActorsOutlineIsItsSelectedRimAndThenItsRimAsSeenBefore) {
    const Ref<PlayerController> onlooker = AddPlayer();
    // With another player as the local one, the actor counts as an enemy, and the check before the
    // outline pins the rim that has to return.
    MakeLocal(onlooker);
    const Ref<OutlineController> outline = actor->FindComponent<OutlineController>();
    ASSERT_TRUE(outline);
    const auto rim = [&] { return renderer->Properties().GetColor("_RimColor"); };
    const Color enemy = actor->FindComponent<MobileActorRimController>()->enemyRim.color;
    ASSERT_EQ(rim(), enemy);
    outline->EnableOutline();
    EXPECT_EQ(rim(), materials->selectedRim.color);
    outline->DisableOutline();
    EXPECT_EQ(rim(), enemy);
}

// The sign of a respawn's grace: a rim of its own while it lives, and then the rim that the player showed before.
TEST_F(ActorMaterials, ARespawnsGraceShowsARimOfItsOwnWhileItLives) {
    MakeLocal(actor);
    const auto rim = [&] { return renderer->Properties().GetColor("_RimColor"); };
    const Color own = rim();
    const Ref<VfxEffect> grace = Instantiate(Load<VfxEffect>("vfx/status/respawn_grace"), actor->Host());
    // No manager takes part: Init puts the rim on and HandleDestroyVfx takes it off again.
    grace->Init(1, VfxInitiationData());
    EXPECT_NE(rim(), own);
    grace->HandleDestroyVfx();
    EXPECT_EQ(rim(), own);
}

} // namespace
} // namespace Torvane
