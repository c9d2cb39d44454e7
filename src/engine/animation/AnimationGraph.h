#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/MotionClip.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Torvane {

class Animator;

// Code that content attaches to a state. One instance serves every animator of the graph.
class StateBehaviour : public Described {
public:
    virtual void WhenEntered(Animator&) {}
    // Once the state has faded out, or the animator has stopped.
    virtual void WhenExited(Animator&) {}
};

// A test of one parameter, written as "idle", "!idle" or "spellId == 3".
struct AnimationCondition {
    enum class Comparison { Equal, NotEqual, Less, Greater };

    size_t parameter = 0;
    Comparison comparison = Comparison::NotEqual;
    double value = 0;

    bool Holds(std::span<const double> values) const;
};

struct AnimationTransition {
    size_t to = 0;
    std::vector<AnimationCondition> when;
    // How far the state must have got, in passes through its clip.
    float after = 0;
    float fade = 0.15f;
    // A trigger among `when` that must be set, if there is one. Most transitions wait for one, and testing it first
    // spares reading their other conditions.
    std::optional<size_t> neededTrigger;
};

// A clip of a state, and where it lies in the state's blend.
struct AnimationMotion {
    Ref<MotionClip> clip;
    Vector2 at;
    // For each track of the clip: the graph's channel that it drives.
    std::vector<size_t> channels;
};

struct AnimationState {
    std::string name;
    // With none, the layers below show through.
    std::vector<AnimationMotion> motions;
    std::optional<size_t> blendX, blendY, speedParameter;
    float speed = 1;
    std::vector<AnimationTransition> transitions;
    std::vector<std::unique_ptr<StateBehaviour>> behaviours;

    // Gives one weight for each motion; they add up to 1.
    void Weigh(std::span<const double> values, std::vector<float>& weights) const;
};

struct AnimationLayer {
    std::string name;
    float weight = 1;
    // Bones, each with all below it. An empty mask is the whole body.
    std::vector<std::string> mask, except;
    bool ikPass = false;
    // The layer begins in the first.
    std::vector<AnimationState> states;
    std::vector<AnimationTransition> fromAny;
    // Whether each of `fromAny` needs a trigger, and which triggers they need: while none of those is set, no
    // transition from any state is due.
    bool fromAnyNeedTriggers = false;
    std::vector<size_t> fromAnyTriggers;

    std::optional<size_t> FindState(std::string_view stateName) const;
};

// One property of one object, or a parameter, that any clip of a graph drives.
struct AnimationChannel {
    std::string target;
    const AnimatedProperty* property = nullptr;
    size_t parameter = 0; // if there is no property

    bool IsPose() const { return property && property->isPose; }
    bool operator==(const AnimationChannel&) const = default;
};

// Layers of state machines whose states play clips. docs/content/animation.md shows how one is written.
class AnimationGraph : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationLayer> layers;
    std::vector<AnimationChannel> channels;

    void Describe(Fields& f) override;

    std::optional<size_t> FindParameter(ParameterKey key) const;
    Ref<MotionClip> FindClip(std::string_view clipName) const;
};

} // namespace Torvane
