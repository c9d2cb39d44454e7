/*
 * Answers the questions put to an animation graph: whether a condition holds, how much each motion
 * of a state counts, and where a state, parameter or clip is. Parameter values come in as one
 * span, indexed by parameter position.
 */
#include "engine/animation/AnimationGraph.h"

#include <algorithm>

namespace Torvane {

bool AnimationCondition::Holds(std::span<const double> values) const {
    // The index must lie within the span; it isn't checked.
    const double actual = values[parameter];
    switch (comparison) {
    case Comparison::Equal: return actual == value;
    case Comparison::NotEqual: return actual != value;
    case Comparison::Less: return actual < value;
    case Comparison::Greater: return actual > value;
    }
    return false;
}

// A motion's weight falls from 1 at its own point to 0 at each other's. On a line, that is linear interpolation.
void AnimationState::Weigh(std::span<const double> values, std::vector<float>& weights) const {
    const Vector2 point(blendX ? values[*blendX] : 0, blendY ? values[*blendY] : 0);
    weights.clear();
    float total = 0;
    for (const AnimationMotion& motion : motions) {
        float weight = 1;
        // With motions at 0, 1 and 3 and the point at 2, the weights are 0, 0.5 and 0.5.
        for (const AnimationMotion& other : motions)
            if (const Vector2 step = other.at - motion.at; &other != &motion)
                weight = std::min(weight, 1 - Dot(point - motion.at, step) / SqrMagnitude(step));
        total += weights.emplace_back(std::max(weight, 0.f));
    }
    // The motion nearest to the point keeps at least 0.5, so total isn't zero.
    for (float& weight : weights) weight /= total;
}

std::optional<size_t> AnimationLayer::FindState(std::string_view stateName) const {
    // Of several states with one name, the first is found.
    const auto found = std::ranges::find(states, stateName, &AnimationState::name);
    return found == states.end() ? std::nullopt : std::optional<size_t>(found - states.begin());
}

std::optional<size_t> AnimationGraph::FindParameter(ParameterKey key) const {
    const auto found = std::ranges::find(parameters, key.hash, &AnimatorParameter::hash);
    return found == parameters.end() ? std::nullopt : std::optional<size_t>(found - parameters.begin());
}

Ref<MotionClip> AnimationGraph::FindClip(std::string_view clipName) const {
    for (const AnimationLayer& layer : layers)
        for (const AnimationState& state : layer.states)
            for (const AnimationMotion& motion : state.motions)
                if (motion.clip->Name() == clipName) return motion.clip;
    return nullptr;
}

} // namespace Torvane
