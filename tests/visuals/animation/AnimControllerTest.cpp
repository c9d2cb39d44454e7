/*
 * Checks how animation controllers turn spells, damage, chests, finishers and jumps into
 * parameters of the skin's Animator. Apart from the plain speed calculation, the tests share a
 * fixture that places the shipped player and lets its skin load. Each then calls the controller,
 * or raises an event of another component that the controller follows, and reads triggers, numbers
 * and layer weights back from the animator. No step is needed between a call and its check, except
 * where a layer fades over time.
 */
#include "visuals/animation/AnimController.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/interaction/Interactions.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "engine/animation/Animator.h"
#include "items/chests/Chest.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/SpellController.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "visuals/animation/AnimationDurationLibrary.h"
#include "visuals/skins/Skin.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(AnimController, PlaysAClipAsFastAsItsLeveledStageAsksAndNeverByZero) {
    struct Case {
        float length, duration, preparation, execution;
    };
    // The speed is the clip's length over the stage's duration: 1 / 0.5 = 2 and 2 / 4 = 0.5.
    // Preparation stands at 200 for 0 and for 0.001 seconds alike, where plain division would give
    // infinity and 1000. Execution gives 5 for a duration of 0, but still divides by 0.001.
    for (const Case& c :
         {Case{1, 0.5f, 2, 2}, Case{1, 0, 200, 5}, Case{1, 0.001f, 200, 1000}, Case{2, 4, 0.5f, 0.5f}}) {
        EXPECT_FLOAT_EQ(BaseAnimController::PreparationSpeed(c.length, c.duration), c.preparation) << c.duration;
        EXPECT_FLOAT_EQ(BaseAnimController::ExecutionSpeed(c.length, c.duration), c.execution) << c.duration;
    }
}

// The shipped player on the proving ground, as a copy that another peer owns.
struct AnimatedPlayer : testing::Test {
    AnimatedPlayer() {
        player = PlaceShippedPlayer();
        // The skin loads during this half second, and its animator can be taken only afterwards;
        // the controller is read at the same point.
        game.Step(0.5f);
        controller = player->baseAnimController.As<PlayerAnimController>();
        animator = player->skin->animator;
    }

    TestGame game;
    Ref<PlayerController> player;
    Ref<PlayerAnimController> controller;
    Ref<Animator> animator;
};

TEST_F(AnimatedPlayer, TakesTheSkinsAnimatorOnceTheSkinHasLoaded) {
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetAnimator(), animator);
    EXPECT_TRUE(BaseAnimController::IsInititalized());
    EXPECT_TRUE(animator->IsEnabled());
}

TEST_F(AnimatedPlayer, AnUnknownRemoteTriggerPlaysTheActionAfterAnError) {
    // Announced before the call that logs it. The number 9 names no trigger, so the controller
    // reports it and falls back to the action trigger.
    ExpectError("id param is Undefined for Triggers enum type");
    controller->RpcSetTrigger(9);
    EXPECT_TRUE(animator->GetBool("action"));
    controller->RpcSetTrigger(uint8_t(Triggers::Jump));
    EXPECT_TRUE(animator->GetBool("jump"));
}

TEST_F(AnimatedPlayer, DamageFlinchesAndInterruptsButAHealDoesNot) {
    player->health->ImpactReceived(player->health, Impact(BattleManager::EnvironmentImpactSource(), 5), 5);
    EXPECT_EQ(animator->GetInt("actionId"), 0);
    EXPECT_FALSE(animator->GetBool("interrupt"));
    // The last argument is 5 here as in the heal above, so the sign inside the Impact alone
    // decides between a flinch and nothing.
    player->health->ImpactReceived(player->health, Impact(BattleManager::EnvironmentImpactSource(), -5), 5);
    EXPECT_EQ(animator->GetInt("actionId"), int(Actions::Hit));
    EXPECT_TRUE(animator->GetBool("interrupt"));
}

TEST_F(AnimatedPlayer, PlaysEachStageOfASpellAtTheSpeedThatFitsItsDuration) {
    const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {},
        "Preparation": {"preparationDuration": 0.5, "preparationAnimation": "Cast_Swipe_P"},
        "Execution": {"animationDuration": 0.25, "executionAnimation": "Cast_Swipe_E"}}})")
                                 ->FindComponent<Spell>();
    const Ref<AnimationDurationLibrary> clips = GameData::Current()->animationDurationLibrary;
    const float preparation = clips->GetPreparationAnimLenght(SpellPreparationAnimation::Cast_Swipe_P);
    // A missing clip with a length of 0 would let the speed check below pass as 0 / 0.5, so a real
    // length is asked for first.
    EXPECT_GT(preparation, 0.3f);
    controller->SpellPreparation(spell, 0);
    EXPECT_TRUE(animator->GetBool(AnimatorParams::CastPreparation));
    EXPECT_EQ(animator->GetInt(AnimatorParams::SpellId), int(SpellPreparationAnimation::Cast_Swipe_P));
    // Half a second for the stage makes the speed twice the clip's length in seconds; the 0.25 of
    // the execution below makes it four times.
    EXPECT_FLOAT_EQ(animator->GetFloat(AnimatorParams::SpellCastSpeedP), preparation / 0.5f);
    controller->PlayExecution(spell, 0);
    EXPECT_TRUE(animator->GetBool(AnimatorParams::CastExecution));
    EXPECT_FLOAT_EQ(animator->GetFloat(AnimatorParams::SpellCastSpeedE),
                    clips->GetExucationAnimLenght(SpellExecutionAnimation::Cast_Swipe_E) / 0.25f);
    controller->SpellInterrupted(spell);
    EXPECT_TRUE(animator->GetBool("stopCast"));

    // Without a clip for the stage, nothing of the cast changes.
    const Ref<Spell> still = game.Spawn(R"({"components": {"Spell": {}, "Preparation": {"preparationDuration": 0.5}}})")
                                 ->FindComponent<Spell>();
    // 7 is only a mark: it is still there afterwards if the controller wrote no speed for the
    // stage without a clip.
    animator->SetFloat(AnimatorParams::SpellCastSpeedP, 7);
    controller->SpellPreparation(still, 0);
    EXPECT_EQ(animator->GetFloat(AnimatorParams::SpellCastSpeedP), 7);
}

// A stage of a spell that the actor no longer holds, as a peer hears it after a drop, still plays its clip.
TEST_F(AnimatedPlayer, ASpellStageFromAnotherPeerPlaysTheTemplatesClip) {
    // Makes sure that the player does not hold the spell, so that the clip can be found only
    // through the spell's template.
    ASSERT_FALSE(player->spellController->GetSpell(ImpactDataId::Thunderstorm));
    player->spellController->OnNetworkSpellEvent(ImpactDataId::Thunderstorm, SpellEvent::OnStartPreparing, 0, 0);
    EXPECT_EQ(animator->GetInt(AnimatorParams::SpellId), int(SpellPreparationAnimation::LightingRain_P));
    EXPECT_TRUE(animator->GetBool(AnimatorParams::CastPreparation));
}

TEST_F(AnimatedPlayer, GathersAFinisherAndOpensAChestAsItsPlayerDoes) {
    Instantiate(Load<SceneObject>("shell/battle_hub")); // whose effects show the gathering
    const Ref<FatalityHandler> finisher = player->FindComponent<FatalityHandler>();
    finisher->OnStartPrepareFatality(2);
    EXPECT_TRUE(animator->GetBool(AnimatorParams::FatalityCast));
    finisher->OnEndPrepareFatality();
    EXPECT_TRUE(animator->GetBool("stopCast"));

    const Ref<ChestOpenController> opener = player->FindComponent<ChestOpenController>();
    const Ref<Chest> chest = Instantiate(Load<Chest>("items/chests/common_chest"), Vector3(0, 0, 5), Quaternion());
    // The first two rows raise the same event: an interaction time of 2 plays OpenChest, and 0
    // plays OpenChestNow. The struct holds a reference to the opener's own event, so that raising
    // it reaches the listeners already attached there.
    const struct {
        Event<Ref<Chest>>& event;
        float interactionTime;
        Actions action;
    } cases[] = {{opener->OnStartOpeningChest, 2, Actions::OpenChest},
                 {opener->OnStartOpeningChest, 0, Actions::OpenChestNow},
                 {opener->OnInterruptOpeningChest, 2, Actions::CancelChestOpen},
                 {opener->OnEndOpeningChest, 2, Actions::FinishOpenChest}};
    for (const auto& c : cases) {
        // Overridden before the event is raised, since the choice of action depends on the chest's
        // time at that moment.
        chest->FindComponent<ChestOpenInteraction>()->interactionTime.OverrideValue(c.interactionTime);
        c.event(chest);
        EXPECT_EQ(animator->GetInt(AnimatorParams::ActionId), int(c.action)) << EnumName(c.action);
    }
}

TEST_F(AnimatedPlayer, TheFallLayerGoesOutHereAndOnTheCopies) {
    // Raised to 1 first, so that the 0 below can only come from the reset.
    animator->SetLayerWeight(AnimatorParams::FallLayer, 1);
    controller->RpcResetFallLayer();
    EXPECT_EQ(animator->LayerWeight(AnimatorParams::FallLayer), 0);
}

TEST_F(AnimatedPlayer, TheLowerBodyFadesOutWhileTheActorIsAirborne) {
    ASSERT_EQ(animator->LayerWeight(AnimatorParams::Bottom), 1);
    player->movementController->Jump();
    game.Step(0.5f);
    EXPECT_TRUE(controller->IsMoving());
    // The layer fades rather than switches, so nearly out is enough while the actor is in the air.
    EXPECT_LT(animator->LayerWeight(AnimatorParams::Bottom), 0.1f);
    // IsMoving is true in the air and turns false on landing; the wait gives up after 5 seconds.
    // The 0.2 seconds that follow let the lower body fade back in, all the way to exactly 1.
    EXPECT_TRUE(game.StepUntil([&] { return !controller->IsMoving(); }, 5));
    game.Step(0.2f);
    EXPECT_EQ(animator->LayerWeight(AnimatorParams::Bottom), 1);
}

} // namespace
} // namespace Torvane
