#pragma once

#include "engine/animation/AnimationGraph.h"

#include <optional>
#include <span>
#include <vector>

namespace Torvane {

// Something that happened in a layer, of which game code must hear once the step is over.
struct AnimationNotice {
    enum class Kind { Entered, Exited, Cue };

    Kind kind;
    const AnimationState* state = nullptr;
    const MotionClip::Cue* cue = nullptr;
};

// Where one animator stands in one layer of its graph.
class LayerPlayback {
public:
    // A state that is playing. Each fades in over those before it, so an interrupted fade never jumps.
    struct Playing {
        const AnimationState* state = nullptr;
        float fade = 0, elapsed = 0;
        // In passes through the state's clips.
        float progress = 0;
        std::vector<float> motionWeights;

        float FadeWeight() const { return elapsed >= fade ? 1 : SmoothStep(0, 1, elapsed / fade); }
    };

    explicit LayerPlayback(const AnimationLayer& layer) : weight(layer.weight), layer(&layer) {}

    // The next step begins in this state.
    void Request(size_t state) { requested = state; }
    // Takes at most one transition, which it returns, and moves time on.
    const AnimationTransition* Step(float seconds, std::span<const double> values,
                                    std::vector<AnimationNotice>& notices);
    void Stop(std::vector<AnimationNotice>& notices) { DropOldest(playing.size(), notices); }

    // Oldest first.
    const std::vector<Playing>& States() const { return playing; }

    float weight;

private:
    const AnimationTransition* ChooseTransition(std::span<const double> values) const;
    void Enter(size_t state, float fade, std::vector<AnimationNotice>& notices);
    void DropOldest(size_t count, std::vector<AnimationNotice>& notices);
    static void Advance(Playing& entry, float seconds, std::span<const double> values);
    void NoteCues(float from, std::vector<AnimationNotice>& notices) const;

    const AnimationLayer* layer;
    std::vector<Playing> playing;
    std::optional<size_t> requested;
};

} // namespace Torvane
