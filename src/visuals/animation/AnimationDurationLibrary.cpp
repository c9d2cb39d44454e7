/*
 * Answers how long a spell animation runs by searching the presets in order. The preparation and
 * execution halves of a preset are matched separately, so one preset can serve two unrelated
 * animations. A length of 1 stands in when there is no match or the match has no clip.
 */
#include "visuals/animation/AnimationDurationLibrary.h"

#include "engine/animation/MotionClip.h"
#include "engine/content/Fields.h"

namespace Torvane {

REGISTER(AnimationDurationLibrary);

void AnimationDurationLibrary::AnimationPreparationDurationPreset::Describe(Fields& f) {
    f("spellPreparationAnimation", spellPreparationAnimation);
    f("clip", clip);
}

void AnimationDurationLibrary::AnimationExucationDurationPreset::Describe(Fields& f) {
    f("spellExecutionAnimation", spellExecutionAnimation);
    f("clip", clip);
}

void AnimationDurationLibrary::AnimationDurationPreset::Describe(Fields& f) {
    f("preparationDurationPreset", preparationDurationPreset);
    f("exucationDurationPreset", exucationDurationPreset);
}

void AnimationDurationLibrary::Describe(Fields& f) { f("animationDurationPresets", animationDurationPresets); }

// The first match decides even without a clip: a later preset for the same animation that has one
// is not consulted. A half left at its default matches a query for None.
float AnimationDurationLibrary::GetPreparationAnimLenght(SpellPreparationAnimation animation) const {
    for (const AnimationDurationPreset& preset : animationDurationPresets)
        if (preset.preparationDurationPreset.spellPreparationAnimation == animation)
            return preset.preparationDurationPreset.clip ? preset.preparationDurationPreset.clip->Length() : 1;
    return 1;
}

float AnimationDurationLibrary::GetExucationAnimLenght(SpellExecutionAnimation animation) const {
    for (const AnimationDurationPreset& preset : animationDurationPresets)
        if (preset.exucationDurationPreset.spellExecutionAnimation == animation)
            return preset.exucationDurationPreset.clip ? preset.exucationDurationPreset.clip->Length() : 1;
    return 1;
}

} // namespace Torvane
