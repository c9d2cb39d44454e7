#pragma once

#include "engine/maths/Curve.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Torvane {

class SoundClip;

// Muffles the sound source beside it.
class LowPassFilter : public Component {
public:
    float cutoffFrequency = 5000;
    float resonance = 1;

    void Describe(Fields& f) override;

    // The share of a tone that gets through.
    float GainAt(float frequency) const;
};

// Plays one clip at a time. It keeps time whether or not it is heard; disabling it stops it.
class SoundSource : public Component {
public:
    // What the next `Play` starts.
    Ref<SoundClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // When voices are short, lower numbers are heard first, and then the louder.
    int priority = 128;
    // Heard from where it stands; otherwise the same everywhere.
    bool positioned = true;
    // Nothing is heard beyond it.
    float maxDistance = 33;
    // The gain over the distance, from 0 at the source to 1 at `maxDistance`.
    Curve rollOff = Curve::Linear(0, 1, 1, 0);
    bool playWhenEnabled = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Play();
    void Stop();
    void Pause() { paused = true; }
    void Resume() { paused = false; }
    // Not while it is paused.
    bool IsPlaying() const { return playing && !paused; }
    // Seconds into the clip.
    float PlayTime() const { return time; }
    // It has one of the device's voices.
    bool IsHeard() const { return voice.has_value(); }

private:
    friend class SoundSystem;

    void WhenEnabled() override;
    void WhenDisabled() override { Stop(); }
    void Advance(float seconds);
    float GainAt(Vector3 listener) const;

    Ref<SoundClip> playing;
    Ref<LowPassFilter> filter;
    float time = 0;
    bool paused = false;
    // The frame in which it is started does not count: the device hears of it only at that frame's end.
    bool justStarted = false;
    std::optional<int> voice;
};

// The ears. Of several, the one enabled last counts; without any, positioned sounds are heard from the origin.
class SoundListener : public Component {
private:
    void WhenEnabled() override;
    void WhenDisabled() override;
};

} // namespace Torvane
