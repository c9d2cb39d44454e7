#pragma once

#include "audio/AudioFxParam.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace Torvane {

class AudioFxManager;
class AudioModeLibrary;
class AudioSettingsLibrary;
class LowPassFilter;
class PoolableObject;
class SoundSource;

// What a player took from its request when it was started: playback reads these, not the request.
struct AudioParamsContainer {
    float delay = 0;
    Ref<Transform> parent;
    Vector3 startParentPosition;
    float loopLifeTime = 0;
    LoopSoundLifetimeMode loopLifetimeMode = LoopSoundLifetimeMode::LinkToParent;
    bool fadeIn = false, fadeOut = false, usePitch = false;
    float fadeInProcent = 0, fadeOutProcent = 0;
};

// A pooled sound player: one source and its low-pass filter. The manager hands it out for one sound or to an owner,
// and each start counts as a new use, which is how holders tell whether it still plays their sound.
class AudioFx : public Component {
public:
    float minPitchValue = 0.95f, maxPitchValue = 1.05f;

    void Describe(Fields& f) override;

    // Sets the player up for the request and, if asked and it succeeded, plays it.
    void Init(AudioFxParam& param, const AudioSettingsLibrary& library, bool playOnAwake);
    void PlayAudio();
    void StopAudio();
    // At once, without a fade-out, and free again.
    void StopNow();
    // Hands it back to the manager. It goes on playing: owners stop it first.
    void ReturnToPool();
    void SwapClip(Ref<SoundClip> clip, bool playAfterReplacament);
    void SwapClipForce(Ref<SoundClip> clip);
    void PauseAudio();
    void UnPauseAudio();
    void SwitchMute(bool state);
    void SwitchedLowPass(bool) {}
    void SetPosition(Vector3 parentPosition);
    void ChangeType(AudioType type);
    void ChangeDistance(float distance);
    bool IsPlaying() const;
    bool Busy() const { return IsPlaying() || busy; }
    bool Reserved() const { return reserved; }
    void Enable();
    // Not while it is reserved.
    void Disable();
    std::string NameClip() const;
    float CurrentVolume() const;
    std::string LogBaseData() const;
    std::string LogPriorityData() const;

    // Counts the starts: a holder compares it with the count of its own start.
    int Uses() const { return uses; }
    Ref<SoundSource> Source() const { return audioSource; }
    // The copy of the request of the last start.
    const AudioFxParam& Request() const { return audioFxParam; }

private:
    friend class AudioFxManager;

    void WhenCreated() override;
    bool InitAudioFx(AudioFxParam& param, const AudioSettingsLibrary& library);
    void ResetAudioSett();
    void StopEveryRoutine();
    void PlaceAtParent();
    bool ParentGone() const;
    bool LoopEnded() const;
    Routine Play();
    Routine FadeInOver(float seconds);
    Routine FadeOutOver(float seconds);
    Routine SwapWhenSilent(Ref<SoundClip> clip, bool play);
    Routine FollowParent();
    Routine WatchLoop();

    Ref<SoundSource> audioSource;
    Ref<LowPassFilter> audioLowPassFilter;
    bool busy = false, reserved = false;
    RoutineHandle playRoutine, fadeRoutine, swapRoutine, followRoutine, loopRoutine;
    Ref<AudioSettingsLibrary> audioSettingsLibrary;
    std::optional<AudioParamsContainer> audioParamsContainer;
    AudioFxParam audioFxParam;
    Ref<AudioModeLibrary> audioModeLibrary;
    Ref<AudioFxManager> audioFxManager;
    Ref<Transform> cashedTransform;
    Ref<PoolableObject> parentPoolable;
    float loopStartTime = 0;
    float fadeSpeed = 0, targetTime = 0, finishFadeValue = 0;
    int uses = 0;
};

} // namespace Torvane
