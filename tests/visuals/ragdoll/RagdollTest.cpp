/*
 * Kills a player through his health component and follows what becomes of the body: the animator
 * gives way to free rigid bodies, the pelvis gets a push, the skin dissolves and is hidden, and a
 * resurrection undoes it. The fixture records the skin's own materials before any death, and later
 * checks compare against that copy. The last two tests cover the separate body that can replace a
 * skin and the library that picks a ragdoll by skin type.
 */
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "engine/physics/dynamics/RigidBody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchFixture.h"
#include "shell/data/GameData.h"
#include "visuals/ragdoll/RagdollController.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Ragdolls : MatchFixture, testing::Test {
    Ragdolls() {
        game.Step(Time::FixedStep);
        ragdoll = victim->skin->FindComponent<RagdollController>();
        renderer = victim->skin->FindComponent<SkinnedMeshRenderer>();
        own = renderer->Materials();
    }

    // A null killer still gives the impact an owner, only one with no actor. A failed ASSERT
    // leaves just this helper; the calling test runs on.
    void Kill(const Ref<PlayerController>& by) {
        const auto source = MakeShared<ImpactSource>(
            ImpactDataId::Environment, MakeShared<ImpactOwner>(by ? by->Actor() : nullptr), ImpactSourceType::Spell);
        victim->health->RpcReceiveImpact(Impact(source, -1000));
        ASSERT_TRUE(victim->health->IsDead());
    }

    Vector3 PelvisVelocity() const { return ragdoll->RagdollPairs()[0].rigidbody->Velocity(); }
    bool Shows() const { return victim->skin->Host()->IsActive() && renderer->IsEnabled(); }

    // Initialisers run in declaration order, before the constructor body, so both players exist by
    // the time it looks up the victim's parts.
    Ref<PlayerController> victim = AddPlayer(), killer = AddPlayer();
    Ref<RagdollController> ragdoll;
    Ref<SkinnedMeshRenderer> renderer;
    std::vector<Ref<Material>> own;
};

TEST_F(Ragdolls, TheBodyFliesAwayFromTheKillerAndDissolvesAfterItsDelay) {
    ASSERT_TRUE(ragdoll);
    for (const auto& bone : ragdoll->RagdollPairs()) EXPECT_TRUE(bone.rigidbody && bone.rigidbody->IsKinematic());
    Kill(killer);
    EXPECT_FALSE(victim->skin->animator->IsEnabled());
    for (const auto& bone : ragdoll->RagdollPairs()) EXPECT_FALSE(bone.rigidbody->IsKinematic());
    // The killer stands 3 m along x: the push is as much away from him as it is up.
    const Vector3 push = PelvisVelocity();
    // The push is expected to act as an impulse, so speed is force over mass: that much along
    // minus x, and about as much upwards.
    const float speed = ragdoll->force / ragdoll->RagdollPairs()[0].rigidbody->Mass();
    EXPECT_LT(push.x, -2) << "knocked back, not merely let fall";
    EXPECT_NEAR(push.x, -speed, 0.1f);
    EXPECT_NEAR(push.y, -push.x, 0.5f);

    // At 2.4 s after death the materials are untouched, by 2.6 s the dissolving one is on, and by
    // 3.1 s the skin is hidden with its own materials back.
    game.Step(2.4f);
    EXPECT_EQ(renderer->Materials(), own);
    game.Step(0.2f);
    EXPECT_EQ(renderer->GetMaterial(), Load<Material>("materials/dissolving_mage"));
    EXPECT_TRUE(Shows());
    EXPECT_EQ(renderer->castShadows, ShadowCasting::Off) << "the shadow map would show it whole";
    game.Step(0.5f);
    EXPECT_FALSE(Shows()) << "gone three seconds after death";
    EXPECT_EQ(renderer->Materials(), own);
}

TEST_F(Ragdolls, AResurrectionDuringTheDissolveBringsBackTheAnimatedSkinWithItsOwnMaterials) {
    // The three times fall before the dissolve, during it and after the skin is hidden.
    for (const float dead : {1.f, 2.7f, 4.f}) {
        Kill(killer);
        game.Step(dead);
        victim->health->Resurrect(BattleManager::EnvironmentImpactSource());
        game.Step(0.1f);
        EXPECT_TRUE(Shows()) << dead;
        EXPECT_EQ(renderer->Materials(), own) << dead;
        EXPECT_EQ(renderer->Properties().GetFloat("_Dissolve"), 0) << dead;
        EXPECT_TRUE(victim->skin->animator->IsEnabled()) << dead;
        EXPECT_EQ(renderer->castShadows, ShadowCasting::On) << dead;
        for (const auto& bone : ragdoll->RagdollPairs()) EXPECT_TRUE(bone.rigidbody->IsKinematic()) << dead;
        // In the first case this ends 4.1 s after death, beyond the 3.1 s by which a dissolve left
        // running would have hidden the skin.
        game.Step(3);
        EXPECT_TRUE(Shows()) << "no dissolve is left to finish " << dead;
    }
}

TEST_F(Ragdolls, AKillerWhoIsGoneThrowsNothingAndADownedActorStaysAnimated) {
    // The same -1000 that kills elsewhere only downs the victim while this flag is set; it is
    // cleared below so that Kill can finish him.
    victim->health->allowPreDeath = true;
    victim->health->RpcReceiveImpact(Impact(BattleManager::EnvironmentImpactSource(), -1000));
    ASSERT_TRUE(victim->health->IsPreDeath());
    EXPECT_TRUE(victim->skin->animator->IsEnabled());
    victim->health->allowPreDeath = false;
    Kill(nullptr);
    EXPECT_EQ(PelvisVelocity(), Vector3());
    EXPECT_FALSE(victim->skin->animator->IsEnabled());
}

TEST_F(Ragdolls, TheSkinsSeparateBodyTakesItsPlace) {
    const Ref<RagDollBehaviour> body = victim->skin->InitRagdoll();
    ASSERT_TRUE(body);
    EXPECT_FALSE(victim->skin->Host()->IsActiveSelf());
    EXPECT_LT(Distance(body->GetTransform()->Position(), victim->skin->GetTransform()->Position()), 1e-4f);
    game.Step(0.1f);
    EXPECT_EQ(body->delay, 15);
}

TEST(RagdollLibrary, GivesTheFirstPresetForATypeItLacks) {
    TestGame game;
    const Ref<RagdollLibrary> library = game.Hub().gameData->ragdollLibrary;
    ASSERT_TRUE(library && library->GetRagdollBySkinType(SkinType::DefaultMan));
    EXPECT_EQ(library->GetRagdollBySkinType(SkinType::FireMage), library->GetRagdollBySkinType(SkinType::DefaultMan));
    // With no presets at all there is no first one to fall back on, so the result is null.
    EXPECT_FALSE(RagdollLibrary().GetRagdollBySkinType(SkinType::FireMage));
}

} // namespace
} // namespace Torvane
