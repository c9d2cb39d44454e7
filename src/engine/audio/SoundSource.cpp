/*
 * Keeps a sound's play time and works out its loudness at the listener. `Play` puts the source on
 * SoundSystem's list, and from then on the system calls `Advance` once a frame and asks `GainAt`
 * before it lends a voice. `Stop` gives voice and list place back through `Release`; it also runs
 * when a clip ends or the component is disabled.
 */
#include "engine/audio/SoundSource.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSystem.h"

namespace Torvane {

REGISTER(LowPassFilter);
REGISTER(SoundSource);
REGISTER(SoundListener);

void LowPassFilter::Describe(Fields& f) {
    f("cutoffFrequency", cutoffFrequency);
    f("resonance", resonance);
}

// The response of a two-pole filter.
float LowPassFilter::GainAt(float frequency) const {
    // The lower limits keep both divisions away from zero. With resonance 1, a tone at twice the
    // cutoff gets 1 / hypot(-3, 2), about 0.28.
    const float ratio = frequency / std::max(cutoffFrequency, 10.f);
    return 1 / std::hypot(1 - ratio * ratio, ratio / std::max(resonance, 0.1f));
}

void SoundSource::Describe(Fields& f) {
    f("clip", clip);
    f("volume", volume);
    f("pitch", pitch);
    f("loop", loop);
    f("mute", mute);
    f("priority", priority);
    f("positioned", positioned);
    f("maxDistance", maxDistance);
    f("rollOff", rollOff);
    f("playWhenEnabled", playWhenEnabled);
}

void SoundSource::DescribeOperations(Operations& op) {
    op("Play", &SoundSource::Play);
    op("Stop", &SoundSource::Stop);
}

void SoundSource::WhenEnabled() {
    if (playWhenEnabled) Play();
}

void SoundSource::Play() {
    Stop();
    if (!clip || !IsActiveAndEnabled()) return;
    playing = clip;
    filter = FindComponent<LowPassFilter>();
    justStarted = true;
    SoundSystem::Get().sources.Add(this);
}

void SoundSource::Stop() {
    if (playing != Ref<SoundClip>()) SoundSystem::Get().Release(*this);
    playing = nullptr;
    time = 0;
    paused = false;
}

void SoundSource::Advance(float seconds) {
    if (!playing) return Stop();
    // `paused` is tested first, so a source paused in its starting frame still has that uncounted
    // frame left when it resumes.
    if (paused || std::exchange(justStarted, false)) return;
    time += seconds * std::max(pitch, 0.f);
    if (time < playing->Length()) return;
    if (loop)
        time = Wrap(time, playing->Length());
    else
        Stop();
}

float SoundSource::GainAt(Vector3 listener) const {
    if (mute || !IsPlaying()) return 0;
    if (!positioned) return Clamp01(volume);
    const float distance = Distance(listener, GetTransform()->Position());
    // Passing the test means `maxDistance` is above zero, so the division holds. By default, 16.5
    // of 33 units gives 0.5.
    return distance < maxDistance ? Clamp01(volume) * Clamp01(rollOff.Evaluate(distance / maxDistance)) : 0;
}

void SoundListener::WhenEnabled() { SoundSystem::Get().listeners.push_back(this); }
void SoundListener::WhenDisabled() { std::erase(SoundSystem::Get().listeners, Ref(this)); }

} // namespace Torvane
