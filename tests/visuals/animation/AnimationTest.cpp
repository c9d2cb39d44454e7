/*
 * Drives the animation code from outside: speed modifiers, the table from ids to triggers, clip
 * lengths, the mage's animator graph and the idle variation. The graph tests share one pattern:
 * set a bool, an int or a trigger on the animator, step the game, then read the name of the state
 * that a layer is in. Parameters take effect during a step, so each step has to be long enough for
 * its transition, and an id usually goes in before the trigger that reads it. State carries over
 * within a test, so later checks build on where earlier ones left the layers.
 */
#include "actors/player/PlayerController.h"
#include "engine/animation/AnimationGraph.h"
#include "engine/animation/Animator.h"
#include "engine/animation/MotionClip.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Scene.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/sync/AnimatorView.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "visuals/animation/AnimSpeed.h"
#include "visuals/animation/AnimationDurationLibrary.h"
#include "visuals/animation/AnimationIdleController.h"
#include "visuals/animation/AnimatorParams.h"
#include "visuals/animation/StateBehaviours.h"
#include "visuals/skins/Skin.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Three separate stacks, each starting from a base speed of 1. A plain sum for the first would be
// 1 + 6 + 6 = 13, so the expected 10 shows the upper limit.
TEST(AnimSpeed, ClampsAtEachStepAndLetsAModifierCountInTheFrameItEnds) {
    TestWorld world;
    AnimSpeed stack(1);
    stack.AddModifier(6, 10, false);
    stack.AddModifier(6, 10, false);
    stack.UpdateModifiers();
    EXPECT_EQ(stack.Speed(), 10);

    AnimSpeed fading(1);
    fading.AddModifier(1, 2, true);
    // 100 frames of 0.02 s are exactly the two seconds given to the modifier. Each update comes
    // after its step, so it sees the new time.
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(0.02f);
        fading.UpdateModifiers();
    }
    // The modifier must still be listed at its full time, faded from 1 to 0.5. One more frame
    // takes it out of the list, yet the speed worked out in that frame still includes it.
    EXPECT_NEAR(fading.speedModifiers.at(0).speed, 0.5f, 1e-4) << "half its contribution at its time";
    world.Step(0.02f);
    fading.UpdateModifiers();
    EXPECT_TRUE(fading.speedModifiers.empty());
    EXPECT_GT(fading.Speed(), 1) << "it counted in the frame in which it ended";

    AnimSpeed set(1);
    set.AddModifier(3, 5, false);
    // A set speed replaces the sum instead of joining it: the result is 1.5 although the modifier
    // of 3 is still running. ResetSpeed then gives back the base of 1 at once, with no further
    // update.
    set.SetSpeed(1.5f, 5, false);
    set.UpdateModifiers();
    EXPECT_EQ(set.Speed(), 1.5f);
    set.ResetSpeed();
    EXPECT_EQ(set.Speed(), 1);
}

TEST(AnimatorLibrary, GivesTheActionsTriggerForAnIdItLacks) {
    AnimatorLibrary library;
    // StopEffect is left out of the presets on purpose for the second lookup, which must fall back
    // to the name stored for Action.
    library.animatorParameterPresets = {{Triggers::Jump, "jump"}, {Triggers::Action, "action"}};
    library.Init();
    EXPECT_EQ(library.GetParameterById(Triggers::Jump), "jump");
    EXPECT_EQ(library.GetParameterById(Triggers::StopEffect), "action");
}

TEST(AnimationDurations, GiveTheClipsLengthAndOneSecondForAnAnimationWithoutOne) {
    TestGame game;
    const AnimationDurationLibrary& library = *game.Hub().gameData->animationDurationLibrary;
    // The expected lengths come from the clips themselves, so a clip may be retimed without
    // touching this test. Exact equality holds only while the library passes the length on
    // unchanged.
    const float prepare = Load<MotionClip>("characters/animation/cast_prepare")->Length();
    EXPECT_EQ(library.GetPreparationAnimLenght(SpellPreparationAnimation::Cast_Swipe_P), prepare);
    EXPECT_EQ(library.GetExucationAnimLenght(SpellExecutionAnimation::Cast_Swipe_E),
              Load<MotionClip>("characters/animation/cast_execute")->Length());
    // The wolf spell shares the raising clip, in line with the PrepareRaise state that the graph
    // gives it. Proxy stands for the case with no clip, where the length is 1.
    EXPECT_EQ(library.GetPreparationAnimLenght(SpellPreparationAnimation::Wolf_P),
              Load<MotionClip>("characters/animation/cast_raise_prepare")->Length());
    EXPECT_EQ(library.GetPreparationAnimLenght(SpellPreparationAnimation::Proxy), 1);
    EXPECT_EQ(library.GetExucationAnimLenght(SpellExecutionAnimation::Proxy), 1);
}

// Members are initialised in the order of their declaration: the game has to exist before the mage
// is spawned, and the mage before its animator is looked up. Every test gets a new mage.
class MageAnimator : public testing::Test {
protected:
    TestGame game;
    Ref<SceneObject> mage = game.Spawn(R"({"base": "characters/models/fire",
        "components": {"Animator": {"graph": "@characters/animator"}}})");
    Ref<Animator> animator = mage->FindComponent<Animator>();
};

TEST_F(MageAnimator, HasTheLayersAndTheCompactFloatsFirst) {
    const Ref<AnimationGraph> graph = Load<AnimationGraph>("characters/animator");
    std::vector<std::string> layers;
    for (const AnimationLayer& layer : graph->layers) layers.push_back(layer.name);
    EXPECT_THAT(layers, testing::ElementsAre("Base", "Up", "Bottom", "FallLayer", "FullBody"));
    // The layer constants are used as indexes into this list, so FullBody, the last of the five,
    // must be 4. Adding or moving a layer in the graph means changing the constants too.
    ASSERT_EQ(int(graph->layers.size()), AnimatorParams::FullBody + 1);
    const auto parameters = animator->Parameters();
    // A compact float is known by its position, so the graph has to declare these parameters first
    // and in the same order as RegularOptimizedParams. A parameter inserted before them would
    // shift every index after it.
    for (size_t i = 0; i < AnimatorView::RegularOptimizedParams.size(); ++i) {
        EXPECT_EQ(parameters[i].name, AnimatorView::RegularOptimizedParams[i]);
        EXPECT_EQ(AnimatorParams::RegularOptimizedIndex(parameters[i].name), int(i));
    }
    for (std::string_view name :
         {AnimatorParams::CastPreparation, AnimatorParams::IdleSwap, AnimatorParams::FatalityCast,
          AnimatorParams::Levitate, AnimatorParams::Walk, AnimatorParams::Crawling})
        EXPECT_TRUE(graph->FindParameter(name)) << name;
}

TEST_F(MageAnimator, CastsInTwoStepsAndResetsTheOtherTrigger) {
    game.Step(0.1f);
    animator->SetTrigger(AnimatorParams::CastPreparation);
    game.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "Prepare");
    animator->SetTrigger(AnimatorParams::CastExecution);
    game.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "Execute");
    // No parameter is set here: one second outlasts the execution, and the layer finds its own way
    // back to None.
    game.Step(1);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "None");
    animator->SetBool(AnimatorParams::Dead, true);
    game.Step(0.2f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::FullBody), "Death");
}

TEST_F(MageAnimator, EachFamilyOfSpellsHasItsStagesAndTheirEndClearsTheSpellAndTheInterrupt) {
    // Each row pairs the two ids of a spell with the states expected on the upper layer, one row
    // for each family of stages.
    const struct {
        SpellPreparationAnimation preparation;
        SpellExecutionAnimation execution;
        std::string prepare, execute;
    } cases[] = {
        {SpellPreparationAnimation::Cast_Swipe_P, SpellExecutionAnimation::Cast_Swipe_E, "Prepare", "Execute"},
        {SpellPreparationAnimation::FireWave_P, SpellExecutionAnimation::FireWave_E, "PreparePush", "ExecutePush"},
        {SpellPreparationAnimation::Wolf_P, SpellExecutionAnimation::Wolf_E, "PrepareRaise", "ExecuteRaise"},
        {SpellPreparationAnimation::StoneSpikes_P, SpellExecutionAnimation::StoneSpikes_E, "PrepareSlam",
         "ExecuteSlam"},
    };
    game.Step(0.1f);
    for (const auto& c : cases) {
        // All rows run on the same animator, so Interrupt is raised anew each time; otherwise its
        // clearing would be proved for the first row only.
        animator->SetBool(AnimatorParams::Interrupt, true);
        // The id goes in before the trigger, because the graph needs it to choose among the
        // families at the moment the trigger fires.
        animator->SetInt(AnimatorParams::SpellId, int(c.preparation));
        animator->SetTrigger(AnimatorParams::CastPreparation);
        game.Step(0.1f);
        EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), c.prepare);
        animator->SetInt(AnimatorParams::SpellId, int(c.execution));
        animator->SetTrigger(AnimatorParams::CastExecution);
        game.Step(0.1f);
        EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), c.execute);
        game.Step(1);
        EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "None") << c.execute;
        // The test itself never writes these values back, so the 0 and the false can only come
        // from the end of the execution.
        EXPECT_EQ(animator->GetInt(AnimatorParams::SpellId), 0) << c.execute;
        EXPECT_FALSE(animator->GetBool(AnimatorParams::Interrupt)) << c.execute;
    }
}

TEST_F(MageAnimator, WalkingLeapingInTheAirEffectsAndChestsHaveTheirStates) {
    game.Step(0.1f);
    animator->SetBool(AnimatorParams::Walk, true);
    animator->SetBool(AnimatorParams::Idle, false);
    game.Step(0.3f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Base), "Walk");
    // Walk is still true here. Idle alone is enough to leave the walking state.
    animator->SetBool(AnimatorParams::Idle, true);
    game.Step(0.3f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Base), "Idle") << "no input leaves on idle";

    animator->SetTrigger("doubleJump");
    game.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::FallLayer), "DoubleJump");

    // Both effects use the full-body layer, so each round stops its effect and waits for None
    // before the next one starts.
    for (const auto& [effect, state] : {std::pair(6, "Dash"), {333, "Stun"}}) {
        animator->SetInt(AnimatorParams::EffectId, effect);
        animator->SetTrigger("effectAction");
        game.Step(0.1f);
        EXPECT_EQ(animator->CurrentState(AnimatorParams::FullBody), state);
        animator->SetTrigger("stopEffect");
        game.Step(0.3f);
        EXPECT_EQ(animator->CurrentState(AnimatorParams::FullBody), "None");
    }

    // The trigger may come before the id that says which action it is.
    animator->SetTrigger("action");
    game.Step(0.1f);
    animator->SetInt(AnimatorParams::ActionId, 455);
    game.Step(0.2f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "OpenChest");
    // Here the id is set before the trigger, the reverse of the order above, and the layer goes on
    // from the chest state it is already in.
    animator->SetInt(AnimatorParams::ActionId, 456);
    animator->SetTrigger("action");
    game.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "OpenChestNow");

    animator->SetTrigger(AnimatorParams::FatalityCast);
    game.Step(0.2f);
    animator->SetTrigger(AnimatorParams::Fatality);
    game.Step(0.1f);
    EXPECT_EQ(animator->CurrentState(AnimatorParams::Up), "Fatality");
}

TEST_F(MageAnimator, StateBehavioursActOnlyAtTheirMoment) {
    ResetTrigger onExit;
    onExit.trigger = ResetTrigger::Triggers::castP;
    onExit.stateResets = StateResets::Exit;
    // There is no step between setting the trigger and the checks, so the graph cannot consume it.
    // Only the behaviour can clear it, and with Exit it must ignore the entry.
    animator->SetTrigger(AnimatorParams::CastPreparation);
    onExit.WhenEntered(*animator);
    EXPECT_TRUE(animator->GetBool(AnimatorParams::CastPreparation));
    onExit.WhenExited(*animator);
    EXPECT_FALSE(animator->GetBool(AnimatorParams::CastPreparation));

    ResetTrigger custom;
    // With stateResets left at its default the reset happens on entry, and it applies to the
    // trigger named here.
    custom.customTrigger = "jump";
    animator->SetTrigger("jump");
    custom.WhenEntered(*animator);
    EXPECT_FALSE(animator->GetBool("jump"));

    ParamsModifier modifier;
    using Type = ParamsModifier::ParameterType;
    // "seven" is no number: that entry is logged once and skipped, while the entries after it
    // still apply, as walk shows. The Trigger entry leaves jump unset even with the value "true".
    modifier.paramsList = {{Type::Float, "velocity", "1.5"},
                           {Type::Int, "spellId", "seven"},
                           {Type::Bool, "walk", "true"},
                           {Type::Trigger, "jump", "true"}};
    modifier.WhenEntered(*animator);
    EXPECT_EQ(animator->GetFloat("velocity"), 1.5f);
    EXPECT_TRUE(animator->GetBool("walk"));
    EXPECT_FALSE(animator->GetBool("jump"));
    EXPECT_EQ(CountLogged("TryParse failed"), 1);
}

TEST_F(MageAnimator, TheIdleVariationStaysOffOutsideItsScenes) {
    const Ref<Skin> skin = game.Hub().gameData->skinLibrary->InstantiateSkin(nullptr, SkinType::EarthMage);
    const Ref<AnimationIdleController> idle = skin->FindComponent<AnimationIdleController>();
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->IsEnabled());
    // Four seconds is longer than the three after which the idle pose would blend over on a map,
    // so a blend still at 0 means the controller is really off.
    game.Step(4);
    EXPECT_EQ(skin->animator->GetFloat(AnimatorParams::IdleSwap), 0);
}

// On a map the local player's idle pose blends over after three seconds without input, and any held key brings it
// back a frame later.
TEST(IdleVariation, BlendsOverAfterAWhileWithoutInputAndBackAtAnyKey) {
    TestGame game;
    SceneDirector::Current().LoadNow("AutoTestMap");
    const Ref<PlayerController> player =
        Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
    player->FindComponent<NetworkView>()->SetNetId(2000);
    player->OnNetworkObjectInitialize();
    // The player is first set up as a network object, then its registration is changed to that of
    // the local player, whose skin is the one expected to run the idle variation.
    MatchPlayers()->UnRegisterPlayer(player->Actor());
    MatchPlayers()->RegisterLocalPlayer(player);
    game.Step(0.1f);
    const Ref<Skin> skin = player->skin;
    ASSERT_TRUE(skin && skin->FindComponent<AnimationIdleController>()->IsEnabled());
    const Ref<Animator> animator = skin->animator;
    // 0.1 + 2.5 = 2.6 s is still short of the three seconds. One more second makes 3.6 s, so the
    // blend has at most about 0.6 s to reach 1.
    game.Step(2.5f);
    EXPECT_EQ(animator->GetFloat(AnimatorParams::IdleSwap), 0);
    game.Step(1);
    EXPECT_EQ(animator->GetFloat(AnimatorParams::IdleSwap), 1);
    Input::Inject(KeyEvent{KeyCode::W, true});
    game.Step(0.02f);
    game.Step(0.02f);
    EXPECT_EQ(animator->GetFloat(AnimatorParams::IdleSwap), 0);
    Input::Inject(KeyEvent{KeyCode::W, false});
}

} // namespace
} // namespace Torvane
