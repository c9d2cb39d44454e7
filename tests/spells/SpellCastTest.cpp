/*
 * Drives spells through reloading, ready, preparing and executing in small simulated frames, and
 * checks stages, stacks, events, priorities and blockers along the way. A test builds a spell from
 * JSON for the current caster, lets its first reload run out, then sends a key signal to the spell
 * or presses a controller slot, and steps the game to the moment of interest. The fixture's
 * caster, controller and event list are shared by the spells of one test, so the order of making,
 * running and clearing matters. The last test needs no game and checks the blocker library alone.
 */
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "shell/data/GameData.h"
#include "spells/blockers/SpellBlocker.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/conditions/SpellConditionChecker.h"
#include "spells/controller/BattleStanceController.h"
#include "spells/controller/SpellController.h"
#include "spells/modules/ExecutionLogic.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Counts what its stage asks of it; it may end the cast from inside its start, or report its logic done on a tick.
class ProbeModule : public ExecutionLogic {
public:
    int starts = 0, updates = 0, ends = 0, interrupts = 0, cancels = 0;
    bool cancelOnStart = false, executeOnUpdate = false;

    void OnExecutionStart() override {
        ++starts;
        // The count rises before the cancel, so a start that ends its own cast is still counted.
        if (cancelOnStart) spell->CancelCasting(true);
    }
    void OnExecutionUpdate() override {
        ++updates;
        // Reports on each update while the flag is set, so a test must let at least one execution
        // tick pass before it relies on the logic having executed.
        if (executeOnUpdate) InvokeLogicExecuted();
    }
    void OnExecutionEnd() override { ++ends; }
    void OnExecutionInterrupt() override { ++interrupts; }
    void OnExecutionCancel() override { ++cancels; }
};

// The JSON in Make names this type by string, both as a component and in executionLogic.
REGISTER(ProbeModule);

// Holds one game with a caster of two empty slots. Spells are made for whatever caster points to
// at that moment, so a test may swap caster and controller before it makes any.
class SpellCast : public testing::Test {
protected:
    SpellCast() {
        // The member initialisers have run by now, so the game and the caster already exist when
        // this message is allowed.
        AllowError("is not Initiated in network");
        InputManager::SwitchLayer(InputLayerId::Battle);
    }

    // A spell on the caster, held in the caster's first slot. The fields go to its stages.
    Ref<Spell> Make(const std::string& spell = "{}", const std::string& preparation = R"({"preparationDuration": 0.1})",
                    const std::string& execution = R"({"executionDuration": 0.2, "executionLogic": [":ProbeModule"]})",
                    const std::string& reload = R"({"cooldown": 1})",
                    const std::string& preparationType = "Preparation") {
        // Each argument is pasted in as a whole JSON object, and preparationType becomes the
        // component's key, which is how a test swaps in another kind of preparation. The
        // ProbeModule component is present in every spell, but a test that passes its own
        // execution text must list ":ProbeModule" there again if it relies on the probe's counts
        // or flags.
        const Ref<SceneObject> object =
            game.Spawn(R"({"name": "probe", "components": {"Spell": )" + spell + R"(, "Readiness": {}, ")" +
                       preparationType + R"(": )" + preparation + R"(, "Execution": )" + execution + R"(, "Reload": )" +
                       reload + R"(, "ProbeModule": {}}})");
        const Ref<Spell> made = object->FindComponent<Spell>();
        made->Init(MakeShared<ImpactOwner>(caster->FindComponent<ActorEntity>()));
        // Added after Init, so nothing raised during Init is recorded. Spells made in the same
        // test append to the same list, without a mark of which one spoke.
        made->OnSpellEvent.Add(made, [this](SpellEvent spellEvent) { events.push_back(spellEvent); });
        return made;
    }
    Ref<Spell> MakeReady(const std::string& spell = "{}") {
        const Ref<Spell> made = Make(spell);
        // Outlasts the default cooldown of 1 second. The game runs on for spells made earlier too,
        // and the clear below drops their events along with this spell's, leaving the list empty
        // for the cast under test.
        Run(1.05f);
        events.clear();
        return made;
    }
    Ref<ProbeModule> Probe(const Ref<Spell>& spell) const { return spell->FindComponent<ProbeModule>(); }
    void Run(float seconds) {
        // Time passes in whole frames of 0.02, rounded up: 1.05 becomes 53 frames, or 1.06
        // seconds. The small threshold swallows the float remainder of the repeated subtraction,
        // so that 0.1 stays five frames and does not gain a sixth.
        for (; seconds > 0.0001f; seconds -= 0.02f) game.Step(0.02f);
    }

    TestGame game;
    // Declaration order matters here: the caster is spawned by game, and controller is looked up
    // on the caster.
    Ref<SceneObject> caster =
        game.Spawn(R"({"components": {"ActorEntity": {}, "SpellController": {"spellSlots": [{}, {}]}}})");
    Ref<SpellController> controller = caster->FindComponent<SpellController>();
    std::vector<SpellEvent> events;
};

using enum SpellEvent;

TEST_F(SpellCast, ANewSpellReloadsSilentlyBeforeItsFirstCast) {
    const Ref<Spell> spell = Make();
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Reloading);
    // A key pressed during the reload is dropped and not kept for later: when the reload ends the
    // spell stands at Ready instead of starting to prepare.
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    Run(0.9f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Reloading);
    Run(0.15f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Ready);
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 1);
    // The first reload's end comes after the stage has changed: the spell listens only once it has started.
    EXPECT_THAT(events, testing::ElementsAre(OnReady, OnEndReloading));
}

TEST_F(SpellCast, ACastRunsItsStagesInOrderAndSpendsAStack) {
    const Ref<Spell> spell = MakeReady();
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    // The stage changes inside the signal itself, with no frame in between.
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Preparing);
    Run(0.12f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Executing);
    // The stack is already gone while the spell executes, before the reload stage begins.
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 0);
    Run(0.22f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Reloading);
    EXPECT_THAT(events, testing::ElementsAre(OnStartPreparing, OnEndPreparing, OnStartExecuting, OnEndExecuting,
                                             OnStartReloading));
    const Ref<ProbeModule> probe = Probe(spell);
    EXPECT_EQ(probe->starts, 1);
    EXPECT_EQ(probe->ends, 1);
}

TEST_F(SpellCast, TwoStacksOfFiveSecondsReturnAtFiveAndTen) {
    const Ref<Spell> spell = Make("{}", R"({"preparationDuration": 0})", R"({"executionDuration": 0})",
                                  R"({"cooldown": 5, "maxStackCount": 2})");
    controller->spellSlots[0]->InsertSpell(spell);
    // Fills both stacks at once, so the two casts below can follow each other without a wait. The
    // skip goes through the slot, hence the insert before it.
    controller->spellSlots[0]->SkipSpellCooldown();
    for (int cast = 0; cast < 2; ++cast) {
        spell->SendControlSignal(SpellControlSignal::KeyDown);
        Run(0.04f);
    }
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 0);
    EXPECT_TRUE(spell->IsReloading());
    // The two casts took up to 0.08 seconds, so this ends near 4.98, just short of the first
    // return. The next 0.2 crosses 5, the 4.8 after it stops near 9.98 with one stack still, and
    // the last 0.2 crosses 10.
    Run(4.9f);
    EXPECT_TRUE(spell->IsReloading());
    Run(0.2f);
    // One stack is enough to be ready, while the second goes on loading.
    EXPECT_TRUE(spell->IsReady());
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 1);
    Run(4.8f);
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 1);
    Run(0.2f);
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 2);
}

TEST_F(SpellCast, ACancelGivesBackTheStackUntilTheLogicHasExecuted) {
    const Ref<Spell> spell = MakeReady();
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    Run(0.1f);
    ASSERT_EQ(spell->CurrentStage(), SpellStage::Executing);
    EXPECT_TRUE(spell->CancelCasting(false));
    EXPECT_TRUE(spell->IsReady());
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 1);

    Probe(spell)->executeOnUpdate = true;
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    // Preparation takes 0.1, and the frames beyond it let the probe tick and report its logic
    // executed. From then on a cancel keeps the stack spent and sends the spell to reload, unlike
    // the first cancel above.
    Run(0.14f);
    ASSERT_EQ(spell->CurrentStage(), SpellStage::Executing);
    spell->interruptible.value = false;
    EXPECT_FALSE(spell->CancelCasting(false));
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Executing);
    spell->interruptible.value = true;
    EXPECT_TRUE(spell->CancelCasting(false));
    EXPECT_TRUE(spell->IsReloading());
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 0);
    // A reloading spell has no cast to cancel, so the call reports false.
    EXPECT_FALSE(spell->CancelCasting(false));
}

// A module that ends the cast inside the stage's start must leave nothing taken and nothing locked.
TEST_F(SpellCast, AModuleThatCancelsInTheStartStopsTheStage) {
    const Ref<Spell> spell = MakeReady();
    Probe(spell)->cancelOnStart = true;
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    Run(0.1f);
    EXPECT_TRUE(spell->IsReady());
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 1);
    // The start event is raised after the modules have started, so a cancel from inside a module's
    // start keeps listeners from hearing of an execution at all.
    EXPECT_THAT(events, testing::Not(testing::Contains(OnStartExecuting)));
    EXPECT_FALSE(controller->IsCasting());
}

// One case: the channeling interval, the length of a single long frame, the updates expected in
// it, and whether the cap on passes is hit and logged.
struct Ticks {
    float interval, frame;
    int passes;
    bool overrun;
};

class ExecutionTicks : public SpellCast, public testing::WithParamInterface<Ticks> {};

TEST_P(ExecutionTicks, CatchUpAtMostFiftyOnePassesAFrame) {
    const Ticks ticks = GetParam();
    // Announced before the frame that logs it. The word "probe" in the text is the object name
    // Make gives the spell.
    if (ticks.overrun) ExpectError("Exceeded operations count. Error in spell probe");
    const Ref<Spell> spell =
        Make("{}", R"({"preparationDuration": 0})",
             R"({"executionDuration": 5, "executionLogic": [":ProbeModule"], "channelingInterval": )" +
                 std::to_string(ticks.interval) + "}");
    Run(1.05f);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    // With no preparation time one short frame reaches execution. Updates it may already have made
    // are taken off through the count before the long frame.
    game.Step(0.02f);
    ASSERT_EQ(spell->CurrentStage(), SpellStage::Executing);
    const int before = Probe(spell)->updates;
    game.Step(ticks.frame, ticks.frame);
    EXPECT_EQ(Probe(spell)->updates - before, ticks.passes);
}

// A frame of 0.35 holds three whole intervals of 0.1. A frame of 1 second would hold about 1000 of
// 0.001, so it stops at 51 and logs the error. An interval of 0 gives one pass a frame, however
// long the frame is.
INSTANTIATE_TEST_SUITE_P(SpellCast, ExecutionTicks,
                         testing::Values(Ticks{0.1f, 0.35f, 3, false}, Ticks{0.001f, 1, 51, true},
                                         Ticks{0, 0.5f, 1, false}));

TEST_F(SpellCast, AHigherPriorityCancelsAPreparingSpellAndAnEqualOneIsRefused) {
    const Ref<Spell> low = MakeReady(R"({"priorityLevel": 2})");
    const Ref<Spell> high = MakeReady(R"({"priorityLevel": 3})");
    const Ref<Spell> equal = MakeReady(R"({"priorityLevel": 3})");
    controller->spellSlots[0]->InsertSpell(low);
    controller->spellSlots[1]->InsertSpell(high);
    controller->SlotPress(0);
    ASSERT_TRUE(low->IsPreparing());
    controller->SlotPress(1);
    EXPECT_TRUE(low->IsReady());
    EXPECT_TRUE(high->IsPreparing());
    EXPECT_THAT(controller->CastingSpells(), testing::ElementsAre(high));
    // Both slots are taken, so this spell gets its signal directly. It is still weighed against
    // the one being cast, and a priority of 3 against 3 is not enough to displace it.
    equal->SendControlSignal(SpellControlSignal::KeyDown);
    EXPECT_TRUE(equal->IsReady());
    EXPECT_TRUE(high->IsPreparing());
}

TEST_F(SpellCast, OfTwoStunsOneEndsAndTheCasterIsStillBlocked) {
    const Ref<Spell> spell = MakeReady(R"({"spellBlockersToIgnore": ["Silence"]})");
    controller->spellSlots[0]->InsertSpell(spell);
    std::vector<std::string> told;
    // A null blocker is recorded as "none", so it would show up in the final comparison instead of
    // crashing the listener.
    controller->OnSpellBlocked.Add(
        controller, [&told](Shared<SpellBlocker> blocker) { told.push_back(blocker ? blocker->message : "none"); });
    controller->AddBlockCastModifier(SpellBlockerId::Silence);
    EXPECT_FALSE(controller->IsSpellCastBlocked(*spell));
    controller->AddBlockCastModifier(SpellBlockerId::Stun);
    controller->AddBlockCastModifier(SpellBlockerId::Stun);
    // Blocks of one id are counted: two were added, so one removal leaves the caster stunned until
    // the second.
    controller->RemoveBlockCastModifier(SpellBlockerId::Stun);
    controller->SlotPress(0);
    EXPECT_TRUE(spell->IsReady());
    controller->RemoveBlockCastModifier(SpellBlockerId::Stun);
    controller->SlotPress(0);
    EXPECT_TRUE(spell->IsPreparing());
    // One entry, from the refused press. Adding or removing a block tells listeners nothing, and
    // neither does the ignored Silence.
    EXPECT_THAT(told, testing::ElementsAre("Stunned"));
}

TEST_F(SpellCast, ASkippedCooldownAddsNoStackAboveTheMaximum) {
    const Ref<Spell> spell = Make("{}", R"({"preparationDuration": 0})", R"({"executionDuration": 0})",
                                  R"({"cooldown": 1, "maxStackCount": 2})");
    controller->spellSlots[0]->InsertSpell(spell);
    Run(1.05f);
    // One stack is in and the second is partly loaded when the skip fills up to two. The run below
    // outlasts a full cooldown, so a load left running would show as a third stack.
    controller->spellSlots[0]->SkipSpellCooldown();
    Run(1.1f);
    EXPECT_EQ(spell->GetReload()->CurrentStackCount(), 2);
}

TEST_F(SpellCast, WaitingForTheReleaseKeepsTheSpellPreparingWhileTheKeyIsHeld) {
    const Ref<Spell> spell = Make("{}", R"({"preparationDuration": 0.1, "waitKeyUp": true})");
    Run(1.05f);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    for (int frame = 0; frame < 20; ++frame) {
        // The hold must be sent again before each frame. Twenty frames make 0.4 seconds, well past
        // the preparation of 0.1. The first frame without a hold counts as the release, with no
        // separate signal for it.
        spell->SendControlSignal(SpellControlSignal::KeyHold);
        game.Step(0.02f);
    }
    EXPECT_TRUE(spell->IsPreparing());
    game.Step(0.02f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Executing);
}

TEST_F(SpellCast, AChargedSpellReleasedEarlyRunsToItsMinimumCharge) {
    const Ref<Spell> spell = Make("{}", R"({"preparationDuration": 1, "minCharge": 0.5})",
                                  R"({"executionDuration": 0.2})", R"({"cooldown": 1})", "ChargeablePreparation");
    Run(1.05f);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    // No hold follows the key down, so the key counts as released at once. The charge still climbs
    // to 0.5, which takes half of the 1 second preparation: not yet reached at 0.4, passed at 0.6.
    // One frame adds 0.02, which the tolerance of 0.03 covers.
    Run(0.4f);
    EXPECT_TRUE(spell->IsPreparing());
    Run(0.2f);
    EXPECT_EQ(spell->CurrentStage(), SpellStage::Executing);
    EXPECT_NEAR(spell->GetImpactSource()->charge, 0.5f, 0.03f);
}

// The meter refuses nothing by itself; with the condition an empty meter stops the cast, and a cancel refunds.
TEST_F(SpellCast, AShotChargeConditionGatesTheCastOnTheMeter) {
    const Ref<Spell> spell =
        Make("{}", R"({"preparationDuration": 0})", R"({"executionDuration": 0.1, "executionLogic": [":ProbeModule"]})",
             R"({"cooldown": 0, "maxStackCount": 3})");
    const Ref<SceneObject> host = spell->Host();
    const Ref<Charge> charge = host->AddComponent<Charge>([&spell](Charge& added) {
        added.spell = spell;
        added.maxChargeCount.baseValue.value = 2;
        added.chargePerShot.baseValue.value = 1;
    });
    // The cooldown is 0, so a single frame makes the spell ready, and the meter starts full at 2.
    game.Step(0.02f);
    ASSERT_TRUE(spell->IsReady());
    ASSERT_FLOAT_EQ(charge->CurrentChargeCount(), 2);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    game.Step(0.02f);
    EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), 1);
    spell->CancelCasting(true);
    EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), 2);
    charge->SetChargeValue(0);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    EXPECT_TRUE(spell->IsCasting());
    spell->CancelCasting(true);
    // The cast was cancelled before a frame passed, with nothing taken from the meter, so the
    // refund must not lift it above 0.
    EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), 0);

    const Ref<ShotChargeFillConditionCheck> condition =
        host->AddComponent<ShotChargeFillConditionCheck>([&](ShotChargeFillConditionCheck& added) {
            added.spell = spell;
            added.charge = charge;
        });
    // The readiness asks the conditions in this list, so the component is pushed here as well as
    // added to the host.
    spell->GetReadiness()->spellConditions.push_back(condition);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    EXPECT_TRUE(spell->IsReady());
}

TEST_F(SpellCast, AHealthConditionOnACasterWithoutHealthCountsAsFull) {
    const Ref<Spell> spell = MakeReady();
    const Ref<FullHealthConditionCheck> condition = spell->Host()->AddComponent<FullHealthConditionCheck>(
        [&spell](FullHealthConditionCheck& added) { added.spell = spell; });
    EXPECT_TRUE(condition->Check());
    // The caster has no health component and the plain check passes. Inverted, the same answer
    // must refuse the cast, which shows that the readiness really consults it.
    condition->returnInvertedValue = true;
    spell->GetReadiness()->spellConditions.push_back(condition);
    spell->SendControlSignal(SpellControlSignal::KeyDown);
    EXPECT_TRUE(spell->IsReady());
}

TEST_F(SpellCast, TheBattleStanceFollowsPreparingSpellsUntilTheReloadOrItsTime) {
    const Ref<SceneObject> player = game.Spawn(
        R"({"components": {"ActorEntity": {}, "PlayerController": {}, "SpellController": {"spellSlots": [{}, {}]}}})");
    const Ref<BattleStanceController> stance =
        player->AddComponent<BattleStanceController>([&player](BattleStanceController& added) {
            added.playerController = player->FindComponent<PlayerController>();
        });
    // Make reads these members, so they are pointed at the player before the spells are made.
    caster = player;
    controller = player->FindComponent<SpellController>();
    int entered = 0, left = 0;
    stance->OnBattleStanceEntered.Add(stance, [&entered] { ++entered; });
    stance->OnBattleStanceLeaved.Add(stance, [&left] { ++left; });
    game.Step(0.02f);
    const Ref<Spell> slow = MakeReady(R"({"battleStanceSlowMult": 0.5})");
    const Ref<Spell> dash = MakeReady(R"({"impactDataId": "ShiftDash"})");
    controller->spellSlots[0]->InsertSpell(slow);
    controller->spellSlots[1]->InsertSpell(dash);
    controller->SlotPress(1);
    EXPECT_FALSE(stance->IsInBattleState());
    // Covers the dash's 0.1 of preparation and 0.2 of execution, so it is no longer casting when
    // the slow spell is pressed. The dash never brings on the stance, which is why a single entry
    // is counted at the end.
    Run(0.5f);
    controller->SlotPress(0);
    EXPECT_TRUE(stance->IsInBattleState());
    EXPECT_FLOAT_EQ(stance->CurrenrMultiplier(), 0.5f);
    // Goes past the 0.3 seconds of the cast and into the reload, where the stance ends and the
    // multiplier returns to 1.
    Run(0.4f);
    EXPECT_FALSE(stance->IsInBattleState());
    EXPECT_FLOAT_EQ(stance->CurrenrMultiplier(), 1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

TEST(SpellBlockers, TheFirstOfAnIdWinsAndEveryFindIsACopy) {
    SpellBlockersLibrary library;
    for (const char* message : {"first", "second"}) {
        auto blocker = MakeShared<SpellBlocker>();
        blocker->id = SpellBlockerId::Stun;
        blocker->message = message;
        library.spellBlockersList.push_back(blocker);
    }
    // Init runs once the list is filled; it meets the second Stun, logs it and keeps the first.
    library.Init();
    EXPECT_EQ(CountLogged("SpellBlocker dublicate with id: Stun founded!"), 1);
    const Shared<SpellBlocker> one = library.Find(SpellBlockerId::Stun), two = library.Find(SpellBlockerId::Stun);
    EXPECT_EQ(one->message, "first");
    // Compares the pointers: two finds of one id hand out two separate objects.
    EXPECT_NE(one, two);
    EXPECT_EQ(library.Find(SpellBlockerId::Dash), nullptr);
    EXPECT_EQ(CountLogged("SpellBlocker with id: Dash not found!"), 1);
}

} // namespace
} // namespace Torvane
