/*
 * Moves one layer through its states and notes what game code must hear. A step first settles a
 * requested or initial state, then takes a transition, and only then advances time for all the
 * states still fading. The newest state is last in the list, and it alone decides transitions and
 * cues. States that a full fade hides are dropped at the end.
 */
#include "engine/animation/LayerPlayback.h"

#include <algorithm>

namespace Torvane {

const AnimationTransition* LayerPlayback::Step(float seconds, std::span<const double> values,
                                               std::vector<AnimationNotice>& notices) {
    if (requested || playing.empty()) {
        Stop(notices);
        // Without a request the layer begins in state 0. The exchange clears the request, so that
        // it acts once.
        Enter(std::exchange(requested, std::nullopt).value_or(0), 0, notices);
    }
    const AnimationTransition* taken = ChooseTransition(values);
    if (taken) Enter(taken->to, taken->fade, notices);

    // Read after a transition, so that a state just entered counts its cues from 0.
    const float from = playing.back().progress;
    for (Playing& entry : playing) Advance(entry, seconds, values);
    if (weight > 0) NoteCues(from, notices);

    // Finds the newest state at full weight, which hides those before it. With weights 1, 1 and
    // 0.5 only the first is dropped.
    size_t covered = playing.size() - 1;
    while (covered > 0 && playing[covered].FadeWeight() < 1) --covered;
    DropOldest(covered, notices);
    return taken;
}

const AnimationTransition* LayerPlayback::ChooseTransition(std::span<const double> values) const {
    const Playing& current = playing.back();
    const auto isSet = [&](size_t trigger) { return values[trigger] != 0; };
    const auto isDue = [&](const AnimationTransition& transition) {
        return (!transition.neededTrigger || isSet(*transition.neededTrigger)) &&
               (transition.after == 0 || current.progress >= transition.after) &&
               std::ranges::all_of(transition.when, [&](const auto& condition) { return condition.Holds(values); });
    };
    // While none of the triggers that they all need is set, no transition from any state is due.
    if (!layer->fromAnyNeedTriggers || std::ranges::any_of(layer->fromAnyTriggers, isSet)) {
        // Only a trigger restarts the current state: any other condition would do so every frame.
        for (const AnimationTransition& transition : layer->fromAny)
            if ((transition.neededTrigger || &layer->states[transition.to] != current.state) && isDue(transition))
                return &transition;
    }
    // The current state's own transitions come second, and in either list the first one due wins.
    const auto found = std::ranges::find_if(current.state->transitions, isDue);
    return found == current.state->transitions.end() ? nullptr : &*found;
}

void LayerPlayback::Enter(size_t state, float fade, std::vector<AnimationNotice>& notices) {
    playing.push_back({&layer->states[state], fade});
    notices.push_back({AnimationNotice::Kind::Entered, playing.back().state});
}

void LayerPlayback::DropOldest(size_t count, std::vector<AnimationNotice>& notices) {
    for (size_t i = 0; i < count; ++i) notices.push_back({AnimationNotice::Kind::Exited, playing[i].state});
    playing.erase(playing.begin(), playing.begin() + count);
}

// The clips of a blend share one progress, which keeps their footfalls together.
void LayerPlayback::Advance(Playing& entry, float seconds, std::span<const double> values) {
    const AnimationState& state = *entry.state;
    state.Weigh(values, entry.motionWeights);
    // A pass lasts the weighted mean of the clips. Clips of 1 and 0.6 seconds at half weight each
    // give 0.8, so a step of 0.2 seconds adds 0.25. A state without clips takes one second.
    float length = state.motions.empty() ? 1 : 0;
    for (size_t i = 0; i < state.motions.size(); ++i)
        length += entry.motionWeights[i] * state.motions[i].clip->Length();
    const float speed = state.speed * float(state.speedParameter ? values[*state.speedParameter] : 1);
    entry.progress += seconds * speed / length;
    // Fades run in plain seconds, whatever the state's speed.
    entry.elapsed += seconds;
}

// Only the strongest clip of the newest state is heard, or a blend of two runs would step twice.
void LayerPlayback::NoteCues(float from, std::vector<AnimationNotice>& notices) const {
    const Playing& current = playing.back();
    if (current.motionWeights.empty() || current.progress <= from) return;
    const size_t strongest = std::ranges::max_element(current.motionWeights) - current.motionWeights.begin();
    const MotionClip& clip = *current.state->motions[strongest].clip;
    for (const MotionClip::Cue& cue : clip.Cues()) {
        float due = cue.time / clip.Length();
        // Moves the cue to the first pass in which it is not yet behind. From progress 2.1, a cue
        // at 0.25 becomes due at 2.25.
        if (clip.IsLooping()) due += std::max(std::ceil(from - due), 0.f);
        // The start counts and the end does not, so a cue on the border of two steps is heard
        // once.
        if (due >= from && due < current.progress) notices.push_back({AnimationNotice::Kind::Cue, nullptr, &cue});
    }
}

} // namespace Torvane
