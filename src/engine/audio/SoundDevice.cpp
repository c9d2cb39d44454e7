/*
 * Plays sounds through OpenAL on a fixed set of voices, either to the default output or to a
 * loopback device that renders on request. Handles owns the device and context, and must be open
 * before the constructor makes any sources. Start gives a voice its sound and Adjust its mix,
 * which may be changed while it plays. Uploaded sounds are kept for reuse.
 */
#include "engine/audio/SoundDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#include <algorithm>
#include <array>

namespace Torvane {
namespace {

// Within this many metres a sound surrounds the listener instead of jumping from ear to ear.
constexpr float SoundRadius = 1;

} // namespace

struct SoundDevice::Handles {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isLoopback = false;
    std::array<ALuint, VoiceCount> voices{};
    ALuint lowPass = 0;

    // Also cleans up after an Open that failed halfway. The context has to be released before it
    // is destroyed, and the device closed last.
    ~Handles() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    std::vector<ALCint> Attributes(SpeakerMode mode) const {
        // The list is made of pairs of name and value, ended by a single 0.
        std::vector<ALCint> list{ALC_HRTF_SOFT, mode == SpeakerMode::Headphones};
        if (isLoopback)
            list.insert(list.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, LoopbackRate});
        list.push_back(0);
        return list;
    }

    bool Open(ALCdevice* opened) {
        device = opened;
        if (device) context = alcCreateContext(device, Attributes(SpeakerMode::Stereo).data());
        return context && alcMakeContextCurrent(context);
    }
};

std::unique_ptr<SoundDevice> SoundDevice::OpenDefault() {
    auto handles = std::make_unique<Handles>();
    if (!handles->Open(alcOpenDevice(nullptr))) return nullptr;
    return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(handles)));
}

std::unique_ptr<SoundDevice> SoundDevice::OpenLoopback() {
    auto handles = std::make_unique<Handles>();
    // Must be set before Open, whose attributes then include the format that a loopback context
    // needs.
    handles->isLoopback = true;
    if (!handles->Open(alcLoopbackOpenDeviceSOFT(nullptr))) return nullptr;
    return std::unique_ptr<SoundDevice>(new SoundDevice(std::move(handles)));
}

SoundDevice::SoundDevice(std::unique_ptr<Handles> opened) : handles(std::move(opened)) {
    // Each sound has its own roll-off curve, which the caller puts into the gain.
    alDistanceModel(AL_NONE);
    alGenSources(VoiceCount, handles->voices.data());
    for (ALuint voice : handles->voices) {
        // Positions are relative to the listener, so the listener itself is never moved.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(voice, AL_SOURCE_RADIUS, SoundRadius);
    }
    alGenFilters(1, &handles->lowPass);
    alFilteri(handles->lowPass, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
}

SoundDevice::~SoundDevice() {
    // Voices go first, since OpenAL refuses to delete a buffer that a source still holds. The
    // context is still current, as `handles` is destroyed after this body.
    alDeleteSources(VoiceCount, handles->voices.data());
    alDeleteFilters(1, &handles->lowPass);
    for (const auto& [sound, buffer] : buffers) alDeleteBuffers(1, &buffer);
}

void SoundDevice::Start(int voice, const Shared<const Pcm>& sound, float fromSeconds, const VoiceMix& mix) {
    const ALuint source = handles->voices[voice];
    // OpenAL does not let a playing source change its buffer.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(sound)));
    alSourcef(source, AL_SEC_OFFSET, fromSeconds);
    // The mix is set before playing, or the first moments would sound with the voice's previous
    // one.
    Adjust(voice, mix);
    alSourcePlay(source);
}

void SoundDevice::Adjust(int voice, const VoiceMix& mix) {
    const ALuint source = handles->voices[voice];
    const Vector3 position = speakerMode == SpeakerMode::Mono ? Vector3(0) : mix.position;
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, mix.pitch);
    alSourcei(source, AL_LOOPING, mix.loop);
    // OpenAL's listener faces negative z by default, so a sound at z = 5 goes to -5, straight
    // ahead.
    alSource3f(source, AL_POSITION, position.x, position.y, -position.z);
    // A voice copies the filter when it is attached, so one filter serves them all.
    alFilterf(handles->lowPass, AL_LOWPASS_GAINHF, std::clamp(mix.treble, 0.0f, 1.0f));
    alSourcei(source, AL_DIRECT_FILTER, static_cast<ALint>(handles->lowPass));
}

void SoundDevice::Stop(int voice) { alSourceStop(handles->voices[voice]); }

void SoundDevice::SetSpeakerMode(SpeakerMode mode) {
    if (mode == speakerMode) return;
    speakerMode = mode;
    // A reset replaces the attributes, so the full list is passed again, including the loopback
    // format.
    alcResetDeviceSOFT(handles->device, handles->Attributes(mode).data());
}

std::vector<float> SoundDevice::Record(float seconds) {
    const int frames = handles->isLoopback ? static_cast<int>(seconds * LoopbackRate) : 0;
    // Two floats per frame, left and right in turn. A device that is not a loopback yields an
    // empty list.
    std::vector<float> samples(2 * frames);
    if (frames > 0) alcRenderSamplesSOFT(handles->device, samples.data(), frames);
    return samples;
}

unsigned SoundDevice::BufferOf(const Shared<const Pcm>& sound) {
    const auto [entry, isNew] = buffers.try_emplace(sound);
    // Only the first use of a sound uploads it. OpenAL copies the samples, and the size is given
    // in bytes.
    if (isNew) {
        alGenBuffers(1, &entry->second);
        alBufferData(entry->second, sound->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound->samples.data(),
                     static_cast<ALsizei>(sound->samples.size() * sizeof(int16_t)), sound->sampleRate);
    }
    return entry->second;
}

} // namespace Torvane
