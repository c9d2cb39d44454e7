#pragma once

#include "audio/AudioTypes.h"
#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"

#include <limits>
#include <vector>

namespace Torvane {

class AudioSettingsLibrary;
class AudioSettingsPreset;
class SoundClip;
class SoundSource;
class Transform;

// The clips of one sound, and how they are played.
class AudioClipContainer : public Asset {
public:
    AudioType audioType = AudioType::Custom;
    bool isLoop = false, setParent = false, is3d = true;
    std::vector<Ref<SoundClip>> clips;

    void Describe(Fields& f) override;
};

// One sound to play. Starting a player writes the preset's values and the volume into the caller's request, and the
// player then keeps a copy of its own, which later changes to the request do not reach.
struct AudioFxParam {
    AudioType audioType = AudioType::Custom;
    Vector3 startPosition;
    int priority = 128;
    float distanceVolume = 33;
    bool overrideMaxDistance = false;
    float AudioVolumePercent = 1;
    Ref<SoundClip> audioClip;
    float delay = 0;
    bool setParent = false;
    Ref<Transform> parent;
    bool is3D = true;
    bool fadeIn = false, fadeOut = false;
    float fadeInProcent = 0, fadeOutProcent = 0;
    bool usePitch = false;
    bool isLooped = false;
    LoopSoundLifetimeMode loopSoundLifetimeMode = LoopSoundLifetimeMode::LinkToParent;
    float loopLifeTime = std::numeric_limits<float>::infinity();
    // Written by each start: the volume that was set, and the preset's distance.
    float typeVolume = 0;
    float maxDistanceVolume = 0;

    AudioFxParam() = default;
    AudioFxParam(bool is3D, bool setParent) : setParent(setParent), is3D(is3D) {}
    explicit AudioFxParam(const AudioClipContainer& container);

    void Describe(Fields& f);

    // Warns when there is none.
    Ref<Transform> Parent() const;
    void SetParentTransform(Ref<Transform> value) { parent = value; }
    Ref<SoundClip> Clip() const { return audioClip; }
    // A null clip changes nothing.
    void SetClip(Ref<SoundClip> clip);
    float Delay() const { return delay < 0 ? 0 : delay; }
    void SetDelay(float value) { delay = value; }
    float Volume() const { return AudioVolumePercent; }
    float Distance() const { return distanceVolume; }
    int Priority() const { return priority; }
    bool Is3D() const { return is3D; }
    bool IsLoop() const { return isLooped; }
    bool SetParent() const { return setParent; }
    float LoopLifeTime() const { return loopLifeTime; }
    bool FadeIn() const { return fadeIn; }
    bool FadeOut() const { return fadeOut; }
    bool UsePitch() const { return usePitch; }
    float FadeInProcent() const { return fadeInProcent; }
    float FadeOutProcent() const { return fadeOutProcent; }
    float MaxDistance() const { return maxDistanceVolume; }
    float TypeVolume() const { return typeVolume; }

    // Sets the source up from the request and its type's preset; tells whether the sound follows its parent.
    bool InitialSource(SoundSource& source, const AudioSettingsLibrary& library);
    void LoadSettingsFromPreset(SoundSource& source, const AudioSettingsPreset& preset);
    // The preset of another type, from the manager's library; the request keeps its own type.
    void ChangeAudioType(SoundSource& source, AudioType type);

    // For messages.
    std::string ClipText() const;
};

} // namespace Torvane
