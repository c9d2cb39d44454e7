#include "visuals/animation/StateBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

#include <charconv>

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

namespace {

template <class T> bool Parse(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

bool ParseBool(const std::string& text, bool& value) {
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "true" || lower == "false") {
        value = lower == "true";
        return true;
    }
    return false;
}

} // namespace

void ParamsModifier::WhenEntered(Animator& animator) {
    if (!isActive) return;
    for (const ParamPreset& preset : paramsList) {
        bool parsed = true;
        switch (preset.animatorControllerParameterType) {
        case ParameterType::Float: {
            float value = 0;
            if ((parsed = Parse(preset.value, value))) animator.SetFloat(preset.paramName, value);
            break;
        }
        case ParameterType::Int: {
            int value = 0;
            if ((parsed = Parse(preset.value, value))) animator.SetInt(preset.paramName, value);
            break;
        }
        case ParameterType::Bool: {
            bool value = false;
            if ((parsed = ParseBool(preset.value, value))) animator.SetBool(preset.paramName, value);
            break;
        }
        default: break;
        }
        if (!parsed) Log::Warning("TryParse failed");
    }
}

} // namespace Torvane
