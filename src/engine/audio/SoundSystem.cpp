/*
 * Moves the playing sources on in time and then shares out the device's voices, once a frame after
 * the late update. Sources keep their time with or without a voice, so one that gets a voice
 * later, or on a newly opened device, starts at the place it has reached by then. A source's
 * `voice` and its bit in `takenVoices` are set and cleared together.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Torvane {

SoundSystem& SoundSystem::Get() { return World::Get<SoundSystem>(); }

void SoundSystem::OpenDevice() {
    CloseDevice();
    device = SoundDevice::OpenDefault();
    if (!device) Log::Warning("[SoundSystem] No sound device was found; the game will be silent");
    SetSpeakerMode(speakerMode);
}

SoundDevice& SoundSystem::OpenLoopback() {
    CloseDevice();
    device = SoundDevice::OpenLoopback();
    if (!device) throw std::runtime_error("the sound library has no loopback device");
    SetSpeakerMode(speakerMode);
    return *device;
}

void SoundSystem::CloseDevice() {
    // The voices must be given back while the device still exists, since `Silence` calls it. The
    // sources stay on the list and go on keeping time.
    sources.ForEach([&](SoundSource& source) { Silence(source); });
    device = nullptr;
}

void SoundSystem::SetSpeakerMode(SpeakerMode mode) {
    speakerMode = IsDefined(mode) ? mode : SpeakerMode::Stereo;
    if (device) device->SetSpeakerMode(speakerMode);
}

void SoundSystem::AfterLateUpdate() {
    // `Advance` can end in `Release`, which removes the source from the list during this walk.
    if (!paused) sources.ForEach([](SoundSource& source) { source.Advance(Time::UnscaledDelta()); });
    if (device) AssignVoices();
}

void SoundSystem::Release(SoundSource& source) {
    Silence(source);
    sources.Remove(&source);
}

void SoundSystem::Silence(SoundSource& source) {
    if (!source.voice) return;
    device->Stop(*source.voice);
    takenVoices.reset(*source.voice);
    source.voice.reset();
}

void SoundSystem::AssignVoices() {
    const Ref<Transform> listener = listeners.empty() ? nullptr : listeners.back()->GetTransform();
    const Vector3 ears = listener ? listener->Position() : Vector3();

    ranking.clear();
    sources.ForEach([&](SoundSource& source) {
        if (const float gain = paused ? 0 : Clamp01(volume) * source.GainAt(ears); gain > 0)
            ranking.push_back({&source, gain});
        else
            Silence(source);
    });
    // A lower priority number wins whatever the gain: 10 at gain 0.2 comes before 128 at gain 1.
    // Ties keep the list's order.
    std::ranges::stable_sort(ranking, {}, [](const Audible& a) { return std::pair(a.source->priority, -a.gain); });
    // The surplus gives up its voices before any source is mixed, so that `Mix` has them to hand
    // out.
    for (; ranking.size() > SoundDevice::VoiceCount; ranking.pop_back()) Silence(*ranking.back().source);
    for (const Audible& audible : ranking) Mix(audible, ears, listener ? listener->Rotation() : Quaternion());
}

void SoundSystem::Mix(const Audible& audible, Vector3 ears, Quaternion facing) {
    SoundSource& source = *audible.source;
    VoiceMix mix{.gain = audible.gain, .pitch = source.pitch, .loop = source.loop};
    if (source.positioned) mix.position = Inverse(facing) * (source.GetTransform()->Position() - ears);
    if (source.filter && source.filter->IsEnabled()) mix.treble = source.filter->GainAt(SoundDevice::TrebleFrequency);
    if (source.voice) return device->Adjust(*source.voice, mix);

    // At most `VoiceCount` sources are ranked and this one has no voice yet, so the search finds a
    // free bit.
    int voice = 0;
    while (takenVoices[voice]) ++voice;
    takenVoices.set(voice);
    source.voice = voice;
    device->Start(voice, source.playing->Samples(), source.time, mix);
}

} // namespace Torvane
