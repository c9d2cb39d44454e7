/*
 * Guards calls on an animator. The setters pass through IsAnimating and drop the value if it
 * fails; the two duration lookups share ClipLengthOrWarn and differ only in the wording of their
 * warning.
 */
#include "foundation/helpers/AnimatorExtensions.h"

#include "engine/animation/Animator.h"
#include "engine/animation/MotionClip.h"
#include "engine/core/Log.h"

namespace Torvane {
namespace {

bool IsAnimating(Ref<Animator> animator) { return animator && animator->IsActiveAndEnabled(); }

// The animator must exist here, as only the clip is tested. The format type takes a reference
// because the name is passed on as a named variable.
float ClipLengthOrWarn(Ref<Animator> animator, std::string_view name, fmt::format_string<std::string_view&> warning) {
    if (const Ref<MotionClip> clip = animator->FindClip(name)) return clip->Length();
    Log::Warning(warning, name);
    return 0;
}

} // namespace

float AnimatorExtensions::GetAnimationDuration(Ref<Animator> animator, std::string_view animationName) {
    return ClipLengthOrWarn(animator, animationName, "Animation clip with name: [{0}] not found!");
}

float Utils::GetAnimationTime(Ref<Animator> animator, std::string_view animationName) {
    return ClipLengthOrWarn(animator, animationName, "Animation clip {0} not found");
}

void AnimatorExtensions::SaveSetBool(Ref<Animator> animator, ParameterKey id, bool value) {
    // A dropped value is not kept for later, so a caller must set it again once the animator is
    // active.
    if (IsAnimating(animator)) animator->SetBool(id, value);
}

void AnimatorExtensions::SaveSetFloat(Ref<Animator> animator, ParameterKey id, float value) {
    if (IsAnimating(animator)) animator->SetFloat(id, value);
}

void AnimatorExtensions::SaveSetInteger(Ref<Animator> animator, ParameterKey id, int value) {
    if (IsAnimating(animator)) animator->SetInt(id, value);
}

void AnimatorExtensions::SaveSetTrigger(Ref<Animator> animator, ParameterKey id) {
    // Likewise, a trigger sent to an inactive animator does not fire when it is enabled.
    if (IsAnimating(animator)) animator->SetTrigger(id);
}

} // namespace Torvane
