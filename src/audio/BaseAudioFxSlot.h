#pragma once

#include "audio/AudioFxParam.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace Torvane {

class AudioFx;

// A request and the clips it may take.
struct AudioRandomFx {
    AudioFxParam audioFxParam;
    std::vector<Ref<SoundClip>> clips;

    void Describe(Fields& f);
    Ref<SoundClip> RandomClip() const;
    AudioFxParam& RandomAudioFxParam();
};

// The requests of one sound of a slot, and the players of its last play. A player that has since gone on to another
// sound is left alone.
class CashedAudioFx {
public:
    CashedAudioFx(std::vector<AudioFxParam>* requests, bool random) : audioFxParameters(requests), random(random) {}

    void Play(Ref<Transform> parent);
    void Pause();
    void UnPause();
    void Stop();
    const std::vector<AudioFxParam>& Requests() const { return *audioFxParameters; }
    int RandomId() const { return randomId; }
    // The players of the last play that still serve it.
    std::vector<Ref<AudioFx>> Players() const;

private:
    struct Use {
        Ref<AudioFx> player;
        int use;
    };

    // The slot's own list, or one the slot keeps for it.
    std::vector<AudioFxParam>* audioFxParameters;
    bool random = false;
    std::vector<Use> audioFxes;
    int randomId = 0;
};

// The sounds of an object, by what sets them off.
class BaseAudioFxSlot : public Component {
public:
    bool bornRandom = false, diedRandom = false;
    std::vector<AudioFxParam> bornFx, diedFx;
    std::vector<AudioRandomFx> randomFx;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    virtual void BornTrigger();
    virtual void DiedTrigger();
    virtual void RandomTrigger();

    void Play(AudioTriggerType type);
    void Play(AudioTriggerType type, Ref<Transform> targetTransform);
    void Pause(AudioTriggerType type);
    void UnPause(AudioTriggerType type);
    void Stop(AudioTriggerType type);
    float GetFirstSoundLengthByType(AudioTriggerType type);
    const CashedAudioFx* Cached(AudioTriggerType type) const;

protected:
    void WhenCreated() override;
    void CashedTrigger(AudioTriggerType type, std::vector<AudioFxParam>& audioFxParameters, bool random);
    void CashedTrigger(AudioTriggerType type, std::vector<AudioRandomFx>& entries);

private:
    CashedAudioFx* Find(AudioTriggerType type, const char* what);

    std::map<AudioTriggerType, CashedAudioFx> cashedAudioFxes;
    // The requests of the Random sound, in entry order.
    std::vector<AudioFxParam> randomRequests;
};

} // namespace Torvane
