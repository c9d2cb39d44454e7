/*
 * Two lookups for animator parameters: from a name to its place among the compact floats, and from
 * a trigger id to the name set up for it in the asset. Init builds the dictionary that
 * GetParameterById reads, so it has to run first, and again after the presets change.
 */
#include "visuals/animation/AnimatorParams.h"

#include "engine/content/Fields.h"
#include "net/replication/sync/AnimatorView.h"

#include <algorithm>

namespace Torvane {

REGISTER(AnimatorLibrary);

// RegularOptimizedIndex returns positions in this array, so a reorder stops the build here instead
// of changing which float an index means.
static_assert(AnimatorView::RegularOptimizedParams[0] == AnimatorParams::Horizontal &&
                  AnimatorView::RegularOptimizedParams[1] == AnimatorParams::Vertical &&
                  AnimatorView::RegularOptimizedParams[2] == AnimatorParams::MoveForward &&
                  AnimatorView::RegularOptimizedParams[3] == AnimatorParams::MoveSide &&
                  AnimatorView::RegularOptimizedParams[4] == AnimatorParams::Acceleration,
              "the animator view's compact floats are the mage's five movement floats, in this order");

// Compares by content: Vertical gives 1, a name outside the array gives -1.
int AnimatorParams::RegularOptimizedIndex(std::string_view name) {
    const auto& compact = AnimatorView::RegularOptimizedParams;
    const auto found = std::ranges::find(compact, name);
    return found == compact.end() ? -1 : int(found - compact.begin());
}

void AnimatorLibrary::ParameterPreset::Describe(Fields& f) {
    f("triggerId", triggerId);
    f("triggerName", triggerName);
}

void AnimatorLibrary::Describe(Fields& f) { f("animatorParameterPresets", animatorParameterPresets); }

// Clearing first makes a repeated call start afresh; of presets sharing an id, the first one is
// kept.
void AnimatorLibrary::Init() {
    animatorParameterDictionary.clear();
    for (const ParameterPreset& preset : animatorParameterPresets)
        animatorParameterDictionary.try_emplace(preset.triggerId, preset.triggerName);
}

// An id without a preset gets the name set for Action. The reference points into the dictionary,
// so it must not be kept across another Init.
const std::string& AnimatorLibrary::GetParameterById(Triggers id) const {
    static const std::string none;
    if (const auto found = animatorParameterDictionary.find(id); found != animatorParameterDictionary.end())
        return found->second;
    const auto action = animatorParameterDictionary.find(Triggers::Action);
    return action == animatorParameterDictionary.end() ? none : action->second;
}

} // namespace Torvane
