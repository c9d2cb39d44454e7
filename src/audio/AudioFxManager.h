#pragma once

#include "audio/AudioFxParam.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <array>
#include <vector>

namespace Torvane {

class AudioFx;
class AudioSettingsLibrary;
class SoundListener;

// The interface's three clicks, on one reserved player.
struct ClickFx {
    // The main click, the back click and the secondary click.
    std::array<Ref<SoundClip>, 3> clicksClips;
    AudioFxParam clicksFxParams;
    Ref<AudioFx> clickFxes;

    void Describe(Fields& f);
};

struct AudioModuleManager {
    RemoteSettableBool allowBattleAudio{"audio_manager", "allow_battle_audio", true};

    bool AllowBattleAudio() const { return allowBattleAudio; }
    void Describe(Fields& f);
};

// The one way to sound: it owns the listener and a pool of players, which it lends for one sound or to an owner.
// A dedicated instance has neither, and every request there yields none.
class AudioFxManager : public Component {
public:
    Ref<SoundListener> audioListenerPrefab;
    Ref<AudioFx> audioFxPrefab;
    Ref<AudioSettingsLibrary> audioSettingsLibrary;
    int poolCapacity = 5;
    ClickFx clickFx;
    AudioModuleManager audioModuleManager;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    // For one sound: the player frees itself when the sound ends.
    Ref<AudioFx> GetSpawnAudioFx(AudioFxParam& param, bool playOnAwake);
    // For an owner, until it hands the player back. A parent given here is written into the request.
    Ref<AudioFx> ReserveAudioFx(AudioFxParam& param, Ref<Transform> parent, bool playOnAwake);
    void ReturnToPool(Ref<AudioFx> audioFx);

    void AssignListenerSnapPoint(Ref<Transform> snapPoint) { audioListenerSnapPoint = snapPoint; }
    void SetListenerPosition();
    void SetListenerPosition(Vector3) { SetListenerPosition(); }

    void PlayMainClick() { PlayClick(0); }
    void PlayExitClick() { PlayClick(1); }
    void PlaySecondaryClick() { PlayClick(2); }

    void Mute() { SetMute(0); }
    void UnMute() { SetMute(1); }
    void SetMute(float state);
    void PauseAudioSystem() { SetPauseStateOnListener(true); }
    void UnPauseAudioSystem() { SetPauseStateOnListener(false); }
    void SetPauseStateOnListener(bool state);

    // Those in use, for the debug window.
    std::vector<Ref<AudioFx>> AudioFxPool() const;
    std::vector<Ref<AudioFx>> AudioFxes() const;
    // Every player that an owner holds, playing or not.
    const std::vector<Ref<AudioFx>>& ReservedAudioFxes() const { return otherAudioFxes; }
    Ref<SceneObject> PoolContainer() const { return poolContainer; }
    Ref<SoundListener> Listener() const { return audioListener; }

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDestroyed() override;
    Routine FillPool();
    Ref<AudioFx> MakePlayer();
    Ref<AudioFx> GetFreeAudioFx();
    Ref<AudioFx> GetFreeAudioFxFromPool();
    void PlayClick(size_t index);

    RemoteSettableFloat cuttOffFrequency{"audio_manager", "cuttOff_frequency", 500};
    RemoteSettableFloat loopLifeTime{"loop_sound_life_type", 5};
    RemoteSettableBool allowMixers{"allow_mixers", true};
    RemoteSettableModifiableFloat maxAudioAudibility{"max_audio_audibility", 300};

    std::vector<Ref<AudioFx>> audioFxPool, otherAudioFxes;
    Ref<SceneObject> poolContainer;
    Ref<SoundListener> audioListener;
    Ref<Transform> audioListenerTransform, audioListenerSnapPoint;
    bool clickReserved = false;
};

} // namespace Torvane
