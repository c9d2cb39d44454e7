#pragma once

#include "engine/animation/AnimationGraph.h"
#include "engine/animation/LayerPlayback.h"
#include "engine/scene/SceneObject.h"

#include <span>
#include <vector>

namespace Torvane {

// Ties a graph's channels to the objects below one animator, and writes what its layers play into them.
// A channel whose object the hierarchy lacks is left out, so that one clip can serve skins with and without a cloak.
class PoseMixer {
public:
    // Poses wait until they are read; the rest is written every frame.
    enum class Group { Pose, Rest };

    // Takes the present values as the rest pose. `alsoPosed` are bones that something else turns after the clips.
    PoseMixer(const AnimationGraph& graph, SceneObject& root, std::span<const Ref<SceneObject>> alsoPosed);

    void Apply(Group group, std::span<const LayerPlayback> layers, std::span<double> parameters);
    // Poses one of `PosedTransforms()` alone, by its index, exactly as `Apply` would pose it.
    void ApplyTo(size_t posedIndex, std::span<const LayerPlayback> layers);
    const std::vector<Ref<Transform>>& PosedTransforms() const { return posed; }

private:
    struct Channel {
        const AnimatedProperty* property = nullptr;
        size_t parameter = 0;
        Ref<SceneObject> target;
        Vector4 rest;
        Group group = Group::Rest;
        // For each layer: whether its mask lets it through.
        std::vector<bool> inLayer;
        // The result of the layers so far, and of this layer's states so far.
        Vector4 below, layered;
        // The weighted sum of this state's clips, and the weight of those that have keys for it.
        Vector4 sum;
        float keyed = 0;
        // The pass that mixes it, if it is the present one.
        uint64_t pass = 0;

        Vector4 Mixed(Vector4 from, Vector4 to, float t) const;
    };

    void Bind(const AnimationGraph& graph, const AnimationChannel& source, Ref<SceneObject> target);
    // Each channel's result depends on its own values alone, so any set of them can be mixed by itself.
    void Mix(std::span<const size_t> mixed, std::span<const LayerPlayback> layers);
    void MixLayer(std::span<const size_t> mixed, size_t index, const LayerPlayback& layer);
    void AddMotion(size_t layer, const AnimationMotion& motion, float progress, float weight);
    std::vector<size_t>& Members(Group group) { return members[group == Group::Pose]; }

    std::vector<Channel> channels;
    std::vector<size_t> members[2];
    std::vector<Ref<Transform>> posed;
    // For each posed transform, the channels that pose it.
    std::vector<std::vector<size_t>> posedMembers;
    uint64_t pass = 0;
};

} // namespace Torvane
