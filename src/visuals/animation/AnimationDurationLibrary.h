#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "spells/SpellAnimations.h"

#include <vector>

namespace Torvane {

class MotionClip;

// How long each spell animation's clip runs, so that a spell's stage can play it at the speed that fits its time.
class AnimationDurationLibrary : public Asset {
public:
    struct AnimationPreparationDurationPreset {
        SpellPreparationAnimation spellPreparationAnimation = SpellPreparationAnimation::None;
        Ref<MotionClip> clip;
        void Describe(Fields& f);
    };
    struct AnimationExucationDurationPreset {
        SpellExecutionAnimation spellExecutionAnimation = SpellExecutionAnimation::None;
        Ref<MotionClip> clip;
        void Describe(Fields& f);
    };
    struct AnimationDurationPreset {
        AnimationPreparationDurationPreset preparationDurationPreset;
        AnimationExucationDurationPreset exucationDurationPreset;
        void Describe(Fields& f);
    };

    std::vector<AnimationDurationPreset> animationDurationPresets;

    void Describe(Fields& f) override;
    // The first preset's clip length in seconds, or 1 when none has that animation.
    float GetPreparationAnimLenght(SpellPreparationAnimation animation) const;
    float GetExucationAnimLenght(SpellExecutionAnimation animation) const;
};

} // namespace Torvane
