#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace Torvane {

class Animator;

namespace AnimatorExtensions {

// In seconds; 0, after a warning, for a clip that the animator lacks.
float GetAnimationDuration(Ref<Animator> animator, std::string_view animationName);

// These do nothing unless the animator exists and is active and enabled.
void SaveSetBool(Ref<Animator> animator, ParameterKey id, bool value);
void SaveSetFloat(Ref<Animator> animator, ParameterKey id, float value);
void SaveSetInteger(Ref<Animator> animator, ParameterKey id, int value);
void SaveSetTrigger(Ref<Animator> animator, ParameterKey id);

} // namespace AnimatorExtensions

namespace Utils {

// As `GetAnimationDuration`.
float GetAnimationTime(Ref<Animator> animator, std::string_view animationName);

} // namespace Utils

} // namespace Torvane
