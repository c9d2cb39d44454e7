#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/core/Enum.h"

#include <string>
#include <vector>

namespace Torvane {

NAMED_ENUM(ResetTriggers, int, none, castP, castE);
NAMED_ENUM(StateResets, int, Entry, Exit);
// The parameter kinds as the editor numbers them.
NAMED_ENUM(ControllerParameterType, int, Float = 1, Int = 3, Bool = 4, Trigger = 9);

// Resets a cast trigger, or another by name, when its state is entered or left.
class ResetTrigger : public StateBehaviour {
public:
    using Triggers = ResetTriggers;

    std::string customTrigger;
    Triggers trigger = Triggers::none;
    StateResets stateResets = StateResets::Entry;

    void Describe(Fields& f) override;
    void WhenEntered(Animator& animator) override { Reset(animator, StateResets::Entry); }
    void WhenExited(Animator& animator) override { Reset(animator, StateResets::Exit); }

private:
    void Reset(Animator& animator, StateResets moment) const;
};

// Sets parameters from texts when its state is entered.
class ParamsModifier : public StateBehaviour {
public:
    using ParameterType = ControllerParameterType;

    struct ParamPreset {
        ParameterType animatorControllerParameterType = ParameterType::Float;
        std::string paramName;
        std::string value;

        void Describe(Fields& f);
    };

    bool isActive = true;
    std::vector<ParamPreset> paramsList;

    void Describe(Fields& f) override;
    void WhenEntered(Animator& animator) override;
};

} // namespace Torvane
