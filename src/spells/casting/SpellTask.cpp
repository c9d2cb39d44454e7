/*
 * Drives the stages of a spell's cast: the wait for the start signal, the wind-up and the action
 * itself. Each stage counts its own time down in UpdateTask, passes its starts, ticks and endings
 * to its modules, and raises a task event when it is done. A module may end the cast from inside a
 * call, so the code asks IsCurrent after such calls and leaves at once when the answer is no.
 * Modules hear of an ending before the task event is raised, while the stage is still the one that
 * called them.
 */
#include "spells/casting/SpellTask.h"

#include "actors/ActorEntity.h"
#include "actors/movement/Movement.h"
#include "engine/core/Log.h"
#include "engine/maths/Scalar.h"
#include "spells/casting/Spell.h"
#include "spells/conditions/SpellConditionChecker.h"
#include "spells/controller/SpellController.h"
#include "spells/modules/ExecutionLogic.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(Readiness);
REGISTER(Preparation);
REGISTER(ChargeablePreparation);
REGISTER(Execution);
REGISTER(ChannelingExecution);

void SpellTask::Describe(Fields& f) { f("spell", spell); }

void SpellTask::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

int SpellTask::Level() const { return spell ? spell->Level() : 0; }

// False without a spell, so a loop over modules in a task that has none stops after its first
// module.
bool SpellTask::IsCurrent() const { return spell && spell->CurrentTask().Get() == this; }

void Readiness::Describe(Fields& f) {
    SpellTask::Describe(f);
    f("startCastSignal", startCastSignal);
    f("inGroundCast", inGroundCast);
    f("spellConditions", spellConditions);
}

// The signal is compared first, so CanCast, which can interrupt other casts, runs for the start
// signal alone.
void Readiness::ReceiveControlSignal(SpellControlSignal signal) {
    if (signal == startCastSignal && CanCast()) CompleteTask();
}

bool Readiness::CanCast() {
    if (!spell || spell->IsReloading()) return false;
    for (const Ref<SpellConditionChecker>& condition : spellConditions)
        if (condition && !condition->Check()) return false;
    const Ref<ActorEntity> caster = spell->ImpactOwnerActor();
    if (inGroundCast && caster) {
        Ref<Movement> movement;
        // A caster with no Movement passes the ground test.
        if (caster->TryGetActorComponent(movement) && !movement->IsGrounded()) return false;
    }
    // Asked after the other tests, so a cast refused for reloading, a condition or the ground
    // leaves the caster's other spells running. A caster without a SpellController has no such
    // gate.
    Ref<SpellController> controller;
    if (caster && caster->TryGetActorComponent(controller))
        return controller->InterruptLowerPrioritySpellsAndTryStartCast(spell);
    return true;
}

namespace {

// Each module in turn, until one of them ends the task.
template <class Call>
bool ForEachModule(const SpellTask& task, const std::vector<Ref<ExecutionLogic>>& modules, Call call) {
    for (const Ref<ExecutionLogic>& module : modules) {
        if (!module) continue;
        call(*module);
        // Checked after the last module too, so true means the task is still current, or that
        // there was no module to call.
        if (!task.IsCurrent()) return false;
    }
    return true;
}

} // namespace

void Preparation::Describe(Fields& f) {
    SpellTask::Describe(f);
    f("executionLogic", executionLogic);
    f("channelingInterval", channelingInterval);
    f("preparationDuration", preparationDuration);
    f("preparationAnimation", preparationAnimation);
    f("waitKeyUp", waitKeyUp);
}

void Preparation::ResetInternalValues() {
    preparationTimeLeft = LeveledPreparationTime();
    // Zero makes the first update with any time in it tick the modules at once; Execution waits a
    // full interval instead.
    channelingIntervalTimeLeft = 0;
    isKeyHoldPressed = false;
}

// OnStart is raised only when all modules have started and the task is still current, so listeners
// never hear of a start that a module has already ended.
void Preparation::StartTask() {
    if (ForEachModule(*this, executionLogic, [](ExecutionLogic& module) { module.OnExecutionStart(); }))
        SpellTask::StartTask();
}

void Preparation::ReceiveControlSignal(SpellControlSignal signal) {
    if (signal == SpellControlSignal::KeyHold) isKeyHoldPressed = true;
}

bool Preparation::TickModules(float deltaTime) {
    channelingIntervalTimeLeft -= deltaTime;
    if (channelingIntervalTimeLeft >= 0) return true;
    // Set afresh rather than added to, so overshoot is lost. With an interval of 0.1 and frames of
    // 0.03, a tick leaves 0.1, then 0.07, 0.04, 0.01 and -0.02, which ticks again: one tick in
    // 0.12.
    channelingIntervalTimeLeft = LeveledChannelingInterval();
    return ForEachModule(*this, executionLogic, [](ExecutionLogic& module) { module.OnExecutionUpdate(); });
}

void Preparation::UpdateTask(float deltaTime) {
    preparationTimeLeft -= deltaTime;
    OnUpdate();
    if (!IsCurrent() || !TickModules(deltaTime)) return;
    // The hold flag lasts for one update and must be signalled again before the next. With
    // waitKeyUp each held frame puts off completion, even when the time is over; otherwise the
    // flag changes nothing here.
    if (isKeyHoldPressed) {
        isKeyHoldPressed = false;
        if (waitKeyUp) return;
    }
    if (preparationTimeLeft <= 0) CompleteTask();
}

void Preparation::CompleteTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionEnd();
    SpellTask::CompleteTask();
}

void Preparation::InterruptTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionInterrupt();
    SpellTask::InterruptTask();
}

void Preparation::CancelTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionCancel();
    SpellTask::CancelTask();
}

float Preparation::Charge() const {
    const float time = LeveledPreparationTime();
    if (time <= 0) return 1;
    // With a time of 2 and 0.5 left this gives 0.75001. The small addition keeps rounding from
    // leaving a full charge just under 1, and the clamp holds the result at 1 when the time left
    // goes below zero.
    return std::clamp((time - preparationTimeLeft) / time + 0.00001f, 0.f, 1.f);
}

void ChargeablePreparation::Describe(Fields& f) {
    Preparation::Describe(f);
    f("minCharge", minCharge);
}

void ChargeablePreparation::UpdateTask(float deltaTime) {
    preparationTimeLeft -= deltaTime;
    OnUpdate();
    if (!IsCurrent()) return;
    // Written before the modules tick or the task completes, so the impact source carries this
    // frame's charge by then.
    if (spell && spell->GetImpactSource()) spell->GetImpactSource()->charge = Charge();
    // Held, or still under the minimum, the charge goes on. With a time of 2 and a minimum of
    // 0.25, a key released at 0.3 completes once 0.5 has passed, and one released at 1.2 completes
    // in the next update without a further module tick.
    if (isKeyHoldPressed || !IsMinChargePassed()) {
        isKeyHoldPressed = false;
        if (!TickModules(deltaTime)) return;
        if (!waitKeyUp && preparationTimeLeft <= 0) CompleteTask();
    } else {
        CompleteTask();
    }
}

void Execution::Describe(Fields& f) {
    SpellTask::Describe(f);
    f("executionLogic", executionLogic);
    f("channelingInterval", channelingInterval);
    f("executionDuration", executionDuration);
    f("animationDuration", animationDuration);
    f("executionAnimation", executionAnimation);
}

void Execution::WhenCreated() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnLogicExecuted.Add(this, &Execution::OnModuleExecuted);
}

void Execution::WhenDestroyed() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnLogicExecuted.RemoveAll(this);
}

void Execution::ResetInternalValues() {
    executionTimeLeft = LeveledExecutionTime();
    channelingIntervalTimeLeft = LeveledChannelingInterval();
    logicExecuted = false;
}

void Execution::StartTask() {
    logicExecuted = false;
    if (ForEachModule(*this, executionLogic, [](ExecutionLogic& module) { module.OnExecutionStart(); }))
        SpellTask::StartTask();
}

void Execution::TickModules(float deltaTime) {
    // With no modules the interval clock stands still and OnExecutionUpdate is not raised.
    if (std::none_of(executionLogic.begin(), executionLogic.end(), [](const auto& module) { return bool(module); }))
        return;
    const float interval = LeveledChannelingInterval();
    // Judged by the base value, not the leveled one: a zero interval means one pass a frame, where
    // the loop could not catch up by adding it.
    const bool oncePerFrame = Approximately(channelingInterval.baseValue, 0.f);
    channelingIntervalTimeLeft -= deltaTime;
    // Makes up for intervals missed in a long frame. With an interval of 0.1, 0.05 left and a
    // frame of 0.2, the clock goes to -0.15, then -0.05, then 0.05: two passes.
    for (int passes = 1; channelingIntervalTimeLeft < 0; ++passes) {
        channelingIntervalTimeLeft += interval;
        if (!ForEachModule(*this, executionLogic, [](ExecutionLogic& module) { module.OnExecutionUpdate(); })) return;
        OnExecutionUpdate();
        if (!IsCurrent() || oncePerFrame) return;
        if (passes >= MaxPassesPerFrame) {
            Log::Error("Exceeded operations count. Error in spell {0}", Name());
            return;
        }
    }
}

void Execution::UpdateTask(float deltaTime) {
    executionTimeLeft -= deltaTime;
    // Ticks come before the end is tested, so passes due in the last frame still run.
    TickModules(deltaTime);
    if (IsCurrent() && executionTimeLeft <= 0) CompleteTask();
}

void Execution::CompleteTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionEnd();
    // Reset before the event, so its listeners find full timers and logicExecuted false.
    ResetInternalValues();
    SpellTask::CompleteTask();
}

void Execution::InterruptTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionInterrupt();
    ResetInternalValues();
    SpellTask::InterruptTask();
}

void Execution::CancelTask() {
    for (const Ref<ExecutionLogic>& module : executionLogic)
        if (module) module->OnExecutionCancel();
    ResetInternalValues();
    SpellTask::CancelTask();
}

} // namespace Torvane
