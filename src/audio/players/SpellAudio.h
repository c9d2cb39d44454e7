#pragma once

#include "audio/AudioTypes.h"
#include "combat/impacts/ImpactDataId.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/casting/SpellEnums.h"

#include <string>
#include <vector>

namespace Torvane {

class AudioFx;
class AudioFxManager;
class PlayerSpellController;
class SoundClip;
class Spell;

// One clip for the caster and one for everyone else.
struct AudioSingleSpellTypePreset {
    Ref<SoundClip> localClip, remoteClip;

    void Describe(Fields& f);
    bool Validated() const { return localClip && remoteClip; }
    Ref<SoundClip> GetClip(bool isLocal) const { return isLocal ? localClip : remoteClip; }
    bool Equals(const std::string& nameClip, bool isLocal) const;
    void SetClip(Ref<SoundClip> clip) { localClip = remoteClip = clip; }
};

// Clips to draw from, for the caster and for everyone else.
struct AudioRandomSpellTypePreset {
    std::vector<Ref<SoundClip>> localClips, remoteClips;

    void Describe(Fields& f);
    bool Validated() const;
    Ref<SoundClip> GetClip(bool isLocal) const;
    bool Equals(const std::string& nameClip, bool isLocal) const;
    void SetClips(const std::vector<Ref<SoundClip>>& randomClips) { localClips = remoteClips = randomClips; }
};

// A sound of a spell: what starts it, what it plays and, for a loop, what ends it.
struct SpellAudioSlot {
    SpellEvent startSpellEvent = SpellEvent::OnStartExecuting;
    AudioType audioType = AudioType::Custom;
    AudioSingleSpellTypePreset audioSpellTypePreset;
    AudioRandomSpellTypePreset audioRandomSpellTypePreset;
    bool isRandom = false;
    float delay = 0;
    bool setParent = false;
    bool isLoop = false;
    LoopSoundLifetimeMode loopLifeTimeMode = LoopSoundLifetimeMode::LinkToLifeTimeValue;
    SpellEvent endSpellEvent = SpellEvent::OnEndExecuting;
    RemoteSettableFloat loopLifeTime{"loop_life_time", 5};

    void Describe(Fields& f);
    bool Validated() const;
    bool IsEqualClipName(const std::string& nameClip, bool isLocal, bool random) const;

    int AudioTypeInt() const { return int(audioType); }
    AudioType TypeAudio() const { return audioType; }
    bool IsLoop() const { return isLoop; }
    bool IsRandom() const { return isRandom; }
    bool SetParent() const { return setParent; }
    float Delay() const { return delay; }
    LoopSoundLifetimeMode LoopSoundLifeTimeMode() const { return loopLifeTimeMode; }
    float LoopLifeTime() const { return loopLifeTime; }
    const AudioSingleSpellTypePreset& Clip() const { return audioSpellTypePreset; }
    const AudioRandomSpellTypePreset& RandomClip() const { return audioRandomSpellTypePreset; }
};

// The sounds of a spell, on its template.
class SpellAudioTrigger : public Component {
public:
    Ref<Spell> spell;
    std::vector<SpellAudioSlot> spellAudioSlots;

    void Describe(Fields& f) override;
    const std::vector<SpellAudioSlot>& SpellAudioSlots() const { return spellAudioSlots; }
};

// Plays the spells of its actor as they are cast: flat for the caster, at the caster for the others. A bot's spells
// make no sound here.
class SpellAudioController : public Component {
public:
    Ref<PlayerSpellController> spellController;

    void Describe(Fields& f) override;
    bool IsLocal() const { return isLocal; }
    // The loops still sounding.
    std::vector<Ref<AudioFx>> Loops() const;

private:
    // A player and the start that was ours: once it has gone on to another sound, it is not ours to stop.
    struct Cast {
        Ref<AudioFx> player;
        int use = 0;

        bool IsOurs() const;
    };

    void WhenStarted() override;
    void WhenDestroyed() override;
    void SetUp();
    void OnNetworkSpellEvent(ImpactDataId id, SpellEvent spellEvent, int netId, uint8_t level);
    void StopMatching(const SpellAudioSlot& slot);
    void Start(const SpellAudioSlot& slot);

    std::vector<Cast> castAudioFxList;
    Ref<AudioFxManager> audioManager;
    bool isLocal = false;
    Ref<Transform> playerTransform;
};

} // namespace Torvane
