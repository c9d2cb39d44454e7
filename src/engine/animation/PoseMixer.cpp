/*
 * Mixes the layers of a graph into one value per channel and writes it to an object or a
 * parameter. Binding records each channel's rest value and the layers that may touch it. Mix then
 * starts from rest and goes up through the layers: clips are summed into a state, states fade over
 * one another, and the result is blended in by the layer's weight. A whole group or a single
 * transform can be mixed, and both share the same scratch values in the channels.
 */
#include "engine/animation/PoseMixer.h"

#include <algorithm>

namespace Torvane {
namespace {

// The nearest bone that either list names decides.
bool IsInMask(const AnimationLayer& layer, Ref<SceneObject> bone) {
    for (; bone; bone = bone->Parent()) {
        if (std::ranges::count(layer.except, bone->Name())) return false;
        if (std::ranges::count(layer.mask, bone->Name())) return true;
    }
    // Neither the bone nor anything above it is named, so only a layer without a mask list takes
    // it.
    return layer.mask.empty();
}

Ref<SceneObject> FindAnimatedObject(SceneObject& root, const std::string& target) {
    if (target == ".") return &root;
    return target.find('/') == target.npos ? root.Descendant(target) : root.Child(target);
}

} // namespace

PoseMixer::PoseMixer(const AnimationGraph& graph, SceneObject& root, std::span<const Ref<SceneObject>> alsoPosed) {
    for (const AnimationChannel& channel : graph.channels)
        Bind(graph, channel, channel.property ? FindAnimatedObject(root, channel.target) : nullptr);

    // Without channels that put them back, these bones would keep each frame's turn and add the next to it.
    for (const Ref<SceneObject>& bone : alsoPosed) {
        for (const AnimatedProperty& property : AnimatedProperty::All()) {
            const auto isSame = [&](const Channel& c) { return c.target == bone && c.property == &property; };
            // No motion refers to these added channels, so they write the rest value each time.
            // Bind extends the list being searched, which keeps a bone given twice from being
            // bound twice.
            if (property.isPose && std::ranges::none_of(channels, isSame)) Bind(graph, {{}, &property}, bone);
        }
    }
}

void PoseMixer::Bind(const AnimationGraph& graph, const AnimationChannel& source, Ref<SceneObject> target) {
    // A channel is added even when its object is absent, because motions refer to channels by
    // index. Such a channel joins no group, so its pass stays 0 and AddMotion skips it.
    Channel& channel = channels.emplace_back(Channel{source.property, source.parameter, target});
    channel.inLayer.resize(graph.layers.size());
    if (source.property && !target) return;

    channel.rest = target ? source.property->read(*target) : Vector4(graph.parameters[source.parameter].initial);
    channel.group = source.IsPose() ? Group::Pose : Group::Rest;
    for (size_t i = 0; i < graph.layers.size(); ++i) channel.inLayer[i] = !target || IsInMask(graph.layers[i], target);
    Members(channel.group).push_back(channels.size() - 1);
    if (!source.IsPose()) return;
    // Entries of `posed` and `posedMembers` match by index, and all channels of one transform
    // gather in one entry.
    const auto index = size_t(std::ranges::find(posed, target->GetTransform()) - posed.begin());
    if (index == posed.size()) {
        posed.push_back(target->GetTransform());
        posedMembers.emplace_back();
    }
    posedMembers[index].push_back(channels.size() - 1);
}

void PoseMixer::Apply(Group group, std::span<const LayerPlayback> layers, std::span<double> parameters) {
    if (Members(group).empty()) return;
    Mix(Members(group), layers);
    for (size_t member : Members(group)) {
        const Channel& channel = channels[member];
        if (!channel.property)
            parameters[channel.parameter] = channel.below.x;
        else if (channel.target)
            channel.property->write(*channel.target, channel.below);
    }
}

void PoseMixer::ApplyTo(size_t posedIndex, std::span<const LayerPlayback> layers) {
    const std::vector<size_t>& own = posedMembers.at(posedIndex);
    Mix(own, layers);
    for (size_t member : own) channels[member].property->write(*channels[member].target, channels[member].below);
}

void PoseMixer::Mix(std::span<const size_t> mixed, std::span<const LayerPlayback> layers) {
    // Marks the channels of this mix. AddMotion walks all of a clip's tracks and can tell by this
    // number which to leave alone.
    ++pass;
    for (size_t member : mixed) {
        channels[member].below = channels[member].rest;
        channels[member].pass = pass;
    }
    // A layer's position here must be its position in the graph, since it also picks the entry in
    // `inLayer`.
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].weight > 0) MixLayer(mixed, i, layers[i]);
}

// Wherever a clip has no keys, the layers below show through.
void PoseMixer::MixLayer(std::span<const size_t> mixed, size_t index, const LayerPlayback& layer) {
    for (size_t member : mixed) channels[member].layered = channels[member].below;
    for (const LayerPlayback::Playing& entry : layer.States()) {
        for (size_t i = 0; i < entry.motionWeights.size(); ++i)
            if (entry.motionWeights[i] > 0)
                AddMotion(index, entry.state->motions[i], entry.progress, entry.motionWeights[i]);
        for (size_t member : mixed) {
            Channel& channel = channels[member];
            // What the clips leave unkeyed is filled from below. If a clip of weight 0.7 has the
            // value 10, another of 0.3 has no key, and below is 2, the state is 7 + 0.6 = 7.6. The
            // exchanges reset both sums for the next state.
            const Vector4 state =
                std::exchange(channel.sum, {}) + channel.below * (1 - std::exchange(channel.keyed, 0));
            channel.layered = channel.Mixed(channel.layered, state, entry.FadeWeight());
        }
    }
    for (size_t member : mixed) {
        Channel& channel = channels[member];
        // The layer's weight acts once on the finished blend of states, not on each of them.
        channel.below = channel.Mixed(channel.below, channel.layered, layer.weight);
    }
}

void PoseMixer::AddMotion(size_t layer, const AnimationMotion& motion, float progress, float weight) {
    const MotionClip& clip = *motion.clip;
    for (size_t i = 0; i < motion.channels.size(); ++i) {
        // The motion's channel list runs parallel to the clip's tracks.
        Channel& channel = channels[motion.channels[i]];
        if (channel.pass != pass || !channel.inLayer[layer]) continue;
        Vector4 value = clip.Sample(clip.Tracks()[i], progress);
        // Resolve gets the rest value taken at binding, not what the object holds now. Each value
        // is aligned with the same `below` because they are then added number by number.
        if (const AnimatedProperty* property = channel.property)
            value = property->Aligned(property->Resolve(value, channel.rest), channel.below);
        channel.sum += value * weight;
        channel.keyed += weight;
    }
}

Vector4 PoseMixer::Channel::Mixed(Vector4 from, Vector4 to, float t) const {
    // At full weight the target is returned exactly, with no alignment.
    return t >= 1 ? to : glm::mix(from, property ? property->Aligned(to, from) : to, t);
}

} // namespace Torvane
