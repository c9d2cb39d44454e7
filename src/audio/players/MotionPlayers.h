#pragma once

#include "audio/AudioFxParam.h"

#include <vector>

namespace Torvane {

class AudioClipContainer;
class AudioFx;
class BaseAudioMotionLibrary;

// A set of clips played one at a time on one reserved player, each from where its owner stands at that moment.
class MotionAudioFx {
public:
    MotionAudioFx(Ref<Transform> parent, const AudioClipContainer& clipContainer);
    MotionAudioFx(Ref<Transform> parent, AudioType audioType, std::vector<Ref<SoundClip>> clips, bool isLoop);

    // A clip at random, never the last one twice in a row. Without clips it is silent.
    void PlayNext();
    void PlayNextNoRandom();
    void PlayPrevious();
    void StopAll();
    void Pause();
    void UnPause();
    // Stops the player and hands it back.
    void Deactivate();
    void ChangeType(AudioType audioType);
    void ChangeDistance(float distance);
    float CurrentDistance() const;

    Ref<AudioFx> Player() const { return currentMotion; }
    int Id() const { return id; }

private:
    void Reserve();
    void Restart(int index);

    Ref<AudioFx> currentMotion;
    AudioFxParam audioFxParam;
    Ref<Transform> parent;
    std::vector<Ref<SoundClip>> clips;
    int id = 0;
};

// The player of one kind of movement: its clips change with the surface under the actor.
class MotionMoveAFx {
public:
    MotionMoveAFx(BaseAudioMotionLibrary& audioMotionLibrary, Ref<Transform> parent, bool isLocal);

    // A clip that differs from the last one, from where the actor stands. Without clips it is silent.
    void PlayNext(bool forceReplacement);
    void InitMotions(const std::vector<AudioFxParam>& requests);
    bool IsPlayingAny() const;
    void StopAll();
    void Pause();
    void Continue();
    // Mutes another actor's movement; the local player's own stays as it is.
    void SwitchWalkMode(bool state);
    // Stops the player and hands it back.
    void Deactivate();
    int Id() const { return id; }
    int ActiveLength() const { return activeLength; }
    Ref<AudioFx> Player() const { return currentMotion; }

private:
    Ref<AudioFx> currentMotion;
    std::vector<Ref<SoundClip>> clips;
    int id = 0;
    Ref<Transform> parent;
    int activeLength = 0;
    AudioFxParam audioFxParam;
    bool isLocal = false;
};

} // namespace Torvane
