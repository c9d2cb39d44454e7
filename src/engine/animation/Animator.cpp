#include "engine/animation/Animator.h"

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/IkRig.h"
#include "engine/animation/LayerPlayback.h"
#include "engine/animation/PoseMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentList.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <map>
#include <set>

namespace Torvane {

// Steps the enabled animators.
class AnimationSystem : public WorldSystem {
public:
    // After navigation has moved the characters.
    static constexpr int Order = 10;

    ComponentList<Animator> animators;

    void AfterUpdate() override {
        animators.ForEach([](Animator& animator) { Guarded(animator.Name(), [&] { animator.Step(Time::Delta()); }); });
    }
};

namespace {

Argument CueArgument(const Data& data) {
    if (data.IsNumber()) return data.AsNumber();
    if (data.IsBool()) return data.AsBool();
    return data.IsText() ? Argument(data.AsText()) : Argument();
}

} // namespace

struct Animator::Playback {
    Playback(const AnimationGraph& graph, SceneObject& host)
        : graph(graph), rig(host),
          mixer(graph, host,
                std::ranges::any_of(graph.layers, &AnimationLayer::ikPass) ? rig.Bones()
                                                                           : std::vector<Ref<SceneObject>>()) {
        Reset();
    }

    void Reset() {
        values.clear();
        for (const AnimatorParameter& parameter : graph.parameters) values.push_back(parameter.initial);
        layers.clear();
        for (const AnimationLayer& layer : graph.layers) layers.emplace_back(layer);
        rig.Clear();
    }

    bool HasLayer(int layer) const { return layer >= 0 && size_t(layer) < layers.size(); }

    const AnimationGraph& graph;
    IkRig rig;
    PoseMixer mixer;
    std::vector<double> values;
    std::vector<LayerPlayback> layers;
    std::vector<AnimationNotice> notices;
    std::vector<size_t> usedTriggers;
    std::set<int32_t> warnedOf;
    size_t delivered = 0;
    bool ikPending = false;
    // By the mixer's posed transforms: those that wait for their pose. Most readers want only a bone or two.
    std::vector<bool> awaiting = std::vector<bool>(mixer.PosedTransforms().size());
    size_t awaitingCount = 0;
    // Where each of them lay when it was bound, to find the one that is read without asking each whether it lives.
    std::vector<const Transform*> boundAt = BoundAt(mixer.PosedTransforms());
    // By the operation that a clip's cue calls: the components beside the animator that have it, found again
    // only once the components have changed.
    struct CueReceivers {
        uint32_t revision = 0;
        std::vector<SceneObject::Receiver> receivers;
    };
    std::map<std::string, CueReceivers, std::less<>> cueReceivers;

    void CallCue(SceneObject& host, const MotionClip::Cue& cue) {
        auto found = cueReceivers.find(cue.call);
        if (found == cueReceivers.end() || found->second.revision != host.ComponentsRevision())
            found = cueReceivers
                        .insert_or_assign(cue.call, CueReceivers{host.ComponentsRevision(), host.Receivers(cue.call)})
                        .first;
        // A call may add or take away components, and so find them again.
        const std::vector<SceneObject::Receiver> receivers = found->second.receivers;
        if (receivers.empty()) return;
        const Argument argument = CueArgument(cue.argument);
        for (const auto& [component, operation] : receivers)
            if (component) operation->call(*component, argument);
    }

    static std::vector<const Transform*> BoundAt(const std::vector<Ref<Transform>>& bones) {
        std::vector<const Transform*> addresses;
        for (const Ref<Transform>& bone : bones) addresses.push_back(bone.Get());
        return addresses;
    }
};

REGISTER(Animator);

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields& f) {
    f("graph", graph);
    f("speed", speed);
}

void Animator::DescribeOperations(Operations& op) {
    op("Play", &Animator::PlayNamed);
    op("SetTrigger", &Animator::SetNamedTrigger);
}

void Animator::WhenEnabled() { World::Get<AnimationSystem>().animators.Add(this); }

void Animator::WhenDisabled() {
    World::Get<AnimationSystem>().animators.Remove(this);
    if (playback) StopLayers();
}

Animator::Playback& Animator::Bound() const {
    static const AnimationGraph none;
    if (!playback) playback = std::make_unique<Playback>(graph ? *graph : none, *Host());
    return *playback;
}

std::span<const AnimatorParameter> Animator::Parameters() const { return Bound().graph.parameters; }
std::span<const double> Animator::ParameterValues() const { return Bound().values; }
Ref<MotionClip> Animator::FindClip(std::string_view name) const { return Bound().graph.FindClip(name); }
IkRig& Animator::Ik() { return Bound().rig; }

double Animator::Read(ParameterKey key) const {
    const std::optional<size_t> index = Bound().graph.FindParameter(key);
    if (!index) WarnOfParameter(key);
    return index ? playback->values[*index] : 0;
}

void Animator::Write(ParameterKey key, ParameterKind kind, double value) {
    const std::optional<size_t> index = Bound().graph.FindParameter(key);
    if (!index || Parameters()[*index].kind != kind)
        WarnOfParameter(key);
    else if (std::isfinite(value))
        playback->values[*index] = value;
}

void Animator::WarnOfParameter(ParameterKey key) const {
    if (playback->warnedOf.insert(key.hash).second)
        Log::Warning("[Animator] {0} has no parameter '{1}' of that kind", Host()->Path(),
                     key.name.empty() ? std::to_string(key.hash) : std::string(key.name));
}

float Animator::LayerWeight(int layer) const { return Bound().HasLayer(layer) ? playback->layers[layer].weight : 0; }

void Animator::SetLayerWeight(int layer, float weight) {
    if (Bound().HasLayer(layer)) {
        // The bones posed so far and those still waiting share one mix.
        if (playback->awaitingCount < playback->awaiting.size()) ApplyPose();
        playback->layers[layer].weight = Clamp01(weight);
    } else
        Log::Warning("[Animator] {0} has no layer {1}", Host()->Path(), layer);
}

void Animator::Play(std::string_view state) {
    for (size_t i = 0; i < Bound().layers.size(); ++i)
        if (const std::optional<size_t> found = playback->graph.layers[i].FindState(state))
            return playback->layers[i].Request(*found);
    Log::Warning("[Animator] {0} has no state '{1}'", Host()->Path(), state);
}

std::string_view Animator::CurrentState(int layer) const {
    if (!Bound().HasLayer(layer) || playback->layers[layer].States().empty()) return {};
    return playback->layers[layer].States().back().state->name;
}

void Animator::Rebind() {
    Playback& bound = Bound();
    StopLayers();
    bound.Reset();
    bound.mixer.Apply(PoseMixer::Group::Rest, bound.layers, bound.values);
    bound.mixer.Apply(PoseMixer::Group::Pose, bound.layers, bound.values);
}

void Animator::Step(float seconds) {
    const Ref<Animator> self = this;
    Playback& bound = Bound();
    StepLayers(seconds * speed);
    bound.mixer.Apply(PoseMixer::Group::Rest, bound.layers, bound.values);
    bound.ikPending = false;
    DeferPose();
    DeliverNotices();
    if (self && IsActiveAndEnabled()) RunIkPasses();
}

// Triggers are spent only after the last layer, so that one of them can move several layers.
void Animator::StepLayers(float seconds) {
    Playback& bound = *playback;
    bound.usedTriggers.clear();
    for (LayerPlayback& layer : bound.layers)
        if (const AnimationTransition* taken = layer.Step(seconds, bound.values, bound.notices))
            for (const AnimationCondition& condition : taken->when)
                if (bound.graph.parameters[condition.parameter].kind == ParameterKind::Trigger)
                    bound.usedTriggers.push_back(condition.parameter);
    for (size_t trigger : bound.usedTriggers) bound.values[trigger] = 0;
}

// The handlers run now, as they cast rays and count frames; only the solving waits for a reader.
void Animator::RunIkPasses() {
    Playback& bound = *playback;
    bound.rig.Clear();
    for (size_t i = 0; i < bound.layers.size(); ++i)
        if (bound.graph.layers[i].ikPass) IkPass(int(i));
    bound.ikPending = bound.rig.HasGoals();
    if (bound.ikPending && IsActiveAndEnabled()) DeferPose();
}

void Animator::StopLayers() {
    ApplyPose();
    for (LayerPlayback& layer : playback->layers) layer.Stop(playback->notices);
    DeliverNotices();
}

// A handler may stop the animator, which comes back in here; sharing the count keeps exits after their entries.
void Animator::DeliverNotices() {
    Playback& bound = *playback;
    while (bound.delivered < bound.notices.size()) {
        const AnimationNotice notice = bound.notices[bound.delivered++];
        if (notice.cue) {
            // Nobody need listen: a skin in the lobby runs without footsteps.
            if (IsActiveAndEnabled()) bound.CallCue(*Host(), *notice.cue);
            continue;
        }
        for (const auto& behaviour : notice.state->behaviours)
            notice.kind == AnimationNotice::Kind::Entered ? behaviour->WhenEntered(*this)
                                                          : behaviour->WhenExited(*this);
    }
    bound.notices.clear();
    bound.delivered = 0;
}

void Animator::DeferPose() {
    Playback& bound = *playback;
    if (bound.awaitingCount == bound.awaiting.size()) return;
    const Ref<PoseSource> source(this, this);
    const std::vector<Ref<Transform>>& bones = bound.mixer.PosedTransforms();
    for (size_t i = 0; i < bones.size(); ++i) {
        if (bound.awaiting[i]) continue;
        bound.awaiting[i] = true;
        if (bones[i]) bones[i]->AwaitPose(source);
    }
    bound.awaitingCount = bones.size();
}

void Animator::ApplyPose(const Transform& used) {
    Playback& bound = *playback;
    const std::vector<Ref<Transform>>& bones = bound.mixer.PosedTransforms();
    // The goals of the inverse kinematics move bones by where others stand.
    if (bound.ikPending) return ApplyPose();
    // A bone that is gone no longer awaits the pose, and another at its address never did.
    const auto found = std::ranges::find(bound.boundAt, &used);
    const auto index = size_t(found - bound.boundAt.begin());
    if (found == bound.boundAt.end() || bones[index].Get() != &used) return ApplyPose();
    if (!bound.awaiting[index]) return;
    bound.awaiting[index] = false;
    --bound.awaitingCount;
    bones[index]->AwaitPose(nullptr);
    bound.mixer.ApplyTo(index, bound.layers);
}

void Animator::ApplyPose() {
    Playback& bound = *playback;
    if (bound.awaitingCount == 0) return;
    const std::vector<Ref<Transform>>& bones = bound.mixer.PosedTransforms();
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] && bound.awaiting[i]) bones[i]->AwaitPose(nullptr);
    bound.awaiting.assign(bones.size(), false);
    bound.awaitingCount = 0;
    bound.mixer.Apply(PoseMixer::Group::Pose, bound.layers, bound.values);
    if (bound.ikPending) bound.rig.Solve();
}

} // namespace Torvane
