#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "spells/casting/SpellEnums.h"

#include <functional>
#include <map>

namespace Torvane {

class SpellTask;

// Moves a spell through its stages. It keeps no time of its own: a stage changes only when the current task raises
// an event for which the stage has a transition.
class SpellStateMachine {
public:
    using Transitions = std::map<SpellTaskEvent, SpellStage>;

    struct State {
        Ref<SpellTask> spellTask;
        Transitions transitions;
    };

    // Told after every change of the current stage, or of its task.
    std::function<void()> whenChanged;

    SpellStateMachine() = default;
    SpellStateMachine(const SpellStateMachine&) = delete;
    SpellStateMachine& operator=(const SpellStateMachine&) = delete;
    ~SpellStateMachine();

    // The first stage added becomes current without being started.
    void AddStage(Ref<SpellTask> task, Transitions transitions);
    void ChangeState(SpellStage newStage);
    void Update(float deltaTime);
    void CancelCurrentTask();
    void InterruptCurrentTask();

    SpellStage CurrentStage() const;
    const State* CurrentState() const { return current; }
    Ref<SpellTask> CurrentTask() const;

private:
    void CheckTransition(SpellTaskEvent taskEvent);
    void TellChange() const;
    void Detach();

    std::map<SpellStage, State> stageDictionary;
    State* current = nullptr;
    Subscription listener = Subscription::None;
};

} // namespace Torvane
