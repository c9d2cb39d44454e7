/*
 * Keeps one spell task current and moves to another when that task raises an event listed in its
 * transitions. Only the current task is listened to, and updates, cancels and interrupts go to it
 * alone.
 */
#include "spells/casting/SpellStateMachine.h"

#include "spells/casting/SpellTask.h"

namespace Torvane {

SpellStateMachine::~SpellStateMachine() { Detach(); }

void SpellStateMachine::AddStage(Ref<SpellTask> task, Transitions transitions) {
    const SpellStage stage = task->Stage();
    const bool wasCurrent = current == &stageDictionary[stage];
    if (wasCurrent) Detach();
    stageDictionary[stage] = {task, std::move(transitions)};
    // The first stage added becomes current but is neither started nor listened to; ChangeState
    // does both.
    if (!current) current = &stageDictionary[stage];
    if (wasCurrent || current == &stageDictionary[stage]) TellChange();
}

void SpellStateMachine::TellChange() const {
    if (whenChanged) whenChanged();
}

void SpellStateMachine::Detach() {
    if (current && current->spellTask) current->spellTask->OnTaskStateChange.Remove(listener);
    listener = Subscription::None;
}

void SpellStateMachine::ChangeState(SpellStage newStage) {
    if (current && CurrentStage() == newStage) return;
    const auto next = stageDictionary.find(newStage);
    // A stage without a task is refused before the detach, so the present one stays current and
    // heard.
    if (next == stageDictionary.end() || !next->second.spellTask) return;
    Detach();
    current = &next->second;
    TellChange();
    const Ref<SpellTask> task = current->spellTask;
    // Listening begins before the start, because a task may complete within StartTask, as a reload
    // that already holds a stack does.
    listener = task->OnTaskStateChange.Add([this](SpellTaskEvent taskEvent) { CheckTransition(taskEvent); });
    task->ResetInternalValues();
    task->StartTask();
}

void SpellStateMachine::CheckTransition(SpellTaskEvent taskEvent) {
    if (!current) return;
    const auto next = current->transitions.find(taskEvent);
    // Events without an entry, such as OnStart in the spell's tables, change nothing.
    if (next != current->transitions.end()) ChangeState(next->second);
}

void SpellStateMachine::Update(float deltaTime) {
    if (const Ref<SpellTask> task = CurrentTask()) task->UpdateTask(deltaTime);
}

void SpellStateMachine::CancelCurrentTask() {
    if (const Ref<SpellTask> task = CurrentTask()) task->CancelTask();
}

void SpellStateMachine::InterruptCurrentTask() {
    if (const Ref<SpellTask> task = CurrentTask()) task->InterruptTask();
}

SpellStage SpellStateMachine::CurrentStage() const {
    const Ref<SpellTask> task = CurrentTask();
    return task ? task->Stage() : SpellStage::None;
}

Ref<SpellTask> SpellStateMachine::CurrentTask() const { return current ? current->spellTask : nullptr; }

} // namespace Torvane
