#pragma once

#include "engine/animation/AnimatorParameter.h"
#include "engine/scene/Component.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Torvane {

class AnimationGraph;
class IkRig;
class MotionClip;

// Plays an animation graph on the objects below it. The state machines run every frame, between `Update` and
// `LateUpdate`; the bones are posed only when somebody reads one of their transforms.
// Disabling it leaves the pose and the parameters as they are; its layers begin anew when it is enabled again.
class Animator : public Component, private PoseSource {
public:
    // Raised every frame for each layer that asks for it, with the layer's index: the moment to set `Ik()`'s goals.
    Event<int> IkPass;

    Animator();
    ~Animator() override;
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // In the graph's order. Using a parameter that the graph lacks warns once and does nothing.
    std::span<const AnimatorParameter> Parameters() const;
    // Their values in the same order, as the getters read them.
    std::span<const double> ParameterValues() const;
    float GetFloat(ParameterKey key) const { return float(Read(key)); }
    int GetInt(ParameterKey key) const { return int(Read(key)); }
    // Also tells whether a trigger is set.
    bool GetBool(ParameterKey key) const { return Read(key) != 0; }
    void SetFloat(ParameterKey key, float value) { Write(key, ParameterKind::Float, value); }
    void SetInt(ParameterKey key, int value) { Write(key, ParameterKind::Int, value); }
    void SetBool(ParameterKey key, bool value) { Write(key, ParameterKind::Bool, value); }
    // It stays set until a transition uses it or it is reset.
    void SetTrigger(ParameterKey key) { Write(key, ParameterKind::Trigger, 1); }
    void ResetTrigger(ParameterKey key) { Write(key, ParameterKind::Trigger, 0); }

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    // Starts the state from its beginning, without a fade, in the first layer that has it.
    void Play(std::string_view state);
    // The state that the layer is in or fading to; empty before its first frame.
    std::string_view CurrentState(int layer = 0) const;
    // Null if no state plays a clip of that name.
    Ref<MotionClip> FindClip(std::string_view name) const;

    // Back to the rest pose, the first states and the graph's own parameters and weights.
    void Rebind();
    IkRig& Ik();

private:
    friend class AnimationSystem;
    struct Playback;

    void WhenEnabled() override;
    void WhenDisabled() override;
    void ApplyPose(const Transform& used) override;
    void ApplyPose();

    Playback& Bound() const;
    double Read(ParameterKey key) const;
    void Write(ParameterKey key, ParameterKind kind, double value);
    void WarnOfParameter(ParameterKey key) const;
    void Step(float seconds);
    void StepLayers(float seconds);
    void RunIkPasses();
    void StopLayers();
    void DeliverNotices();
    void DeferPose();
    void PlayNamed(const std::string& state) { Play(state); }
    void SetNamedTrigger(const std::string& name) { SetTrigger(name); }

    Ref<AnimationGraph> graph;
    float speed = 1;
    mutable std::unique_ptr<Playback> playback;
};

} // namespace Torvane
