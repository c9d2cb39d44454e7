#pragma once

#include "audio/AudioFxParam.h"
#include "engine/scene/Component.h"

namespace Torvane {

class AudioFx;
class Chest;

// Announces each supply crate that falls from the sky.
class AirdropAudioController : public Component {
public:
    void PlayAirDrop(Ref<Chest> chest);
    Ref<AudioFx> Player() const { return airdropAudioFx; }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<AudioFx> airdropAudioFx;
};

// The sound of the battle, from the start of the match.
class BattleAudioController : public Component {
public:
    AudioFxParam audioFxParam;

    void Describe(Fields& f) override;
    void GameStarted();
    Ref<AudioFx> Player() const { return audioFx; }

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<AudioFx> audioFx;
    int ownUse = 0;
};

} // namespace Torvane
