/*
 * Turns a sound request into settings on a SoundSource. InitialSource takes volume, distance and
 * priority from the preset of the request's type or, for Custom, from the request itself, then
 * adds the clip and the loop and 3D flags. Loading a preset also overwrites the request's fades
 * and pitch flag, so values a caller put there hold only for Custom.
 */
#include "audio/AudioFxParam.h"

#include "audio/AudioFxManager.h"
#include "audio/AudioSettings.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(AudioClipContainer);

void AudioClipContainer::Describe(Fields& f) {
    f("audioType", audioType);
    f("isLoop", isLoop);
    f("setParent", setParent);
    f("is3d", is3d);
    f("clips", clips);
}

// Picks none of the container's clips: audioClip stays null until the caller sets one.
AudioFxParam::AudioFxParam(const AudioClipContainer& container)
    : audioType(container.audioType), setParent(container.setParent), is3D(container.is3d), isLooped(container.isLoop) {
}

void AudioFxParam::Describe(Fields& f) {
    f("audioType", audioType);
    f("startPosition", startPosition);
    f("priority", priority);
    f("distanceVolume", distanceVolume);
    f("overrideMaxDistance", overrideMaxDistance);
    f("AudioVolumePercent", AudioVolumePercent);
    f("audioClip", audioClip);
    f("delay", delay);
    f("setParent", setParent);
    f("parent", parent);
    f("is3D", is3D);
    f("fadeIn", fadeIn);
    f("fadeOut", fadeOut);
    f("fadeInProcent", fadeInProcent);
    f("fadeOutProcent", fadeOutProcent);
    f("usePitch", usePitch);
    f("isLooped", isLooped);
    f("loopSoundLifetimeMode", loopSoundLifetimeMode);
    f("loopLifeTime", loopLifeTime);
}

std::string AudioFxParam::ClipText() const { return audioClip ? audioClip->Id() : std::string(); }

Ref<Transform> AudioFxParam::Parent() const {
    if (!parent) {
        if (audioClip)
            Log::Warning("No parent on audio slot! clip is called [{0}]", ClipText());
        else
            Log::Warning("No parent on audio slot! clip is called ");
    }
    // The warning does not stop the call, so callers must still expect null.
    return parent;
}

void AudioFxParam::SetClip(Ref<SoundClip> clip) {
    if (clip) audioClip = clip;
}

bool AudioFxParam::InitialSource(SoundSource& source, const AudioSettingsLibrary& library) {
    const float userVolume = GameData::Current()->settings.audioVolume;
    if (audioType != AudioType::Custom) {
        LoadSettingsFromPreset(source, library.GetPresetByType(audioType));
        // Has to follow the preset, which sets maxDistance too. With a preset distance of 33 and
        // distanceVolume 60, the source gets 60 while MaxDistance() still tells 33.
        if (overrideMaxDistance) source.maxDistance = distanceVolume;
    } else {
        // The user's setting scales the request's share: 0.5 times 0.8 gives 0.4.
        source.volume = userVolume * AudioVolumePercent;
        source.maxDistance = distanceVolume;
        source.priority = priority;
    }
    source.positioned = is3D;
    source.clip = audioClip;
    source.loop = isLooped;
    // Read back from the source so that one line serves both branches; the user's volume is
    // already in it.
    typeVolume = source.volume;
    return setParent;
}

void AudioFxParam::LoadSettingsFromPreset(SoundSource& source, const AudioSettingsPreset& preset) {
    source.volume = GameData::Current()->settings.audioVolume * preset.AudioVolumePercent();
    source.maxDistance = preset.MaxDistanceVolume();
    maxDistanceVolume = preset.MaxDistanceVolume();
    source.priority = preset.Priority();
    fadeIn = preset.FadeIn();
    fadeOut = preset.FadeOut();
    usePitch = preset.UsePitch();
    fadeInProcent = preset.FadeInProcent();
    fadeOutProcent = preset.FadeOutProcent();
}

void AudioFxParam::ChangeAudioType(SoundSource& source, AudioType type) {
    const Ref<AudioFxManager> manager = GameAudio();
    // Without a manager or its library, the source and the request stay as they are.
    if (manager && manager->audioSettingsLibrary)
        LoadSettingsFromPreset(source, manager->audioSettingsLibrary->GetPresetByType(type));
}

} // namespace Torvane
