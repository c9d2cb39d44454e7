/*
 * Changes an animator's parameters as states of its graph are entered and left. One behaviour
 * clears a trigger at the single moment it is set for; the other turns texts into typed values and
 * writes them on entry. Both work from described fields alone and keep nothing between calls.
 */
#include "visuals/animation/StateBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Torvane {

REGISTER(ResetTrigger);
REGISTER(ParamsModifier);

void ResetTrigger::Describe(Fields& f) {
    f("customTrigger", customTrigger);
    f("trigger", trigger);
    f("stateResets", stateResets);
}

void ResetTrigger::Reset(Animator& animator, StateResets moment) const {
    if (moment != stateResets) return;
    // A listed trigger wins, and customTrigger counts only while trigger is none. The enumerator's
    // own name is the parameter name, so renaming castP or castE here changes which parameter is
    // reset.
    if (trigger != Triggers::none)
        animator.ResetTrigger(EnumName(trigger));
    else if (!customTrigger.empty())
        animator.ResetTrigger(customTrigger);
}

void ParamsModifier::ParamPreset::Describe(Fields& f) {
    f("animatorControllerParameterType", animatorControllerParameterType);
    f("paramName", paramName);
    f("value", value);
}

void ParamsModifier::Describe(Fields& f) {
    f("isActive", isActive);
    f("paramsList", paramsList);
}

void ParamsModifier::WhenEntered(Animator& animator) {
    if (!isActive) return;
    for (const ParamPreset& preset : paramsList) {
        bool parsed = true;
        // A text that does not parse leaves its parameter as it was, and the later presets are
        // still applied.
        switch (preset.animatorControllerParameterType) {
        case ParameterType::Float:
            if (const std::optional<float> value = ParseFloat(preset.value))
                animator.SetFloat(preset.paramName, *value);
            else
                parsed = false;
            break;
        case ParameterType::Int:
            if (const std::optional<int> value = ParseInt(preset.value))
                animator.SetInt(preset.paramName, *value);
            else
                parsed = false;
            break;
        case ParameterType::Bool:
            if (const std::optional<bool> value = ParseBool(preset.value))
                animator.SetBool(preset.paramName, *value);
            else
                parsed = false;
            break;
        // A Trigger preset ends up here: it sets nothing and logs no warning.
        default: break;
        }
        if (!parsed) Log::Warning("TryParse failed");
    }
}

} // namespace Torvane
