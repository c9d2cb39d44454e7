#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Shared.h"

#include <fmt/core.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Torvane {

template <class T> struct TransitionCondition {
    std::function<bool()> predicate;
    T nextState{};
};

// States by label, each with optional callbacks and with conditions that are tested in order after its update.
template <class T> class StateMachine {
public:
    using Callback = std::function<void()>;

    // Replaces a state with the same label.
    void AddState(T label, Callback onStart = {}, Callback onUpdate = {}, Callback onStop = {},
                  std::vector<TransitionCondition<T>> transitionConditions = {}) {
        states[label] = MakeShared<State>(State{label, onStart, onUpdate, onStop, std::move(transitionConditions)});
    }

    bool IsInited() const { return current != nullptr; }
    T CurrentState() const { return current ? current->label : T{}; }
    void SetCurrentState(const T& label) { ChangeState(label); }

    // Throws for an unknown label, and leaves the current state running.
    void ChangeState(const T& label) {
        const Shared<State> next = states.at(label), previous = current;
        if (previous && previous->onStop) previous->onStop();
        current = next;
        if (next->onStart) next->onStart();
    }

    void Update() {
        if (!current) return;
        if (const Shared<State> updated = current; updated->onUpdate) updated->onUpdate();
        const Shared<State> state = current;
        for (const auto& [predicate, nextState] : state->transitionConditions)
            if (predicate && predicate()) return ChangeState(nextState);
    }

    std::string ToString() const {
        if constexpr (NamedEnum<T>)
            return EnumName(CurrentState());
        else
            return fmt::format("{}", CurrentState());
    }

private:
    struct State {
        T label;
        Callback onStart, onUpdate, onStop;
        std::vector<TransitionCondition<T>> transitionConditions;
    };

    std::map<T, Shared<State>> states;
    Shared<State> current;
};

} // namespace Torvane
