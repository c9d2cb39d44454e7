#pragma once

#include "audio/AudioFxParam.h"
#include "audio/AudioSettings.h"
#include "engine/content/Asset.h"

#include <map>
#include <vector>

namespace Torvane {

struct UniversalAudioPreset {
    Ref<SoundClip> clip;
    AudioType audioType = AudioType::Custom;
    bool is3d = true;
    AudioFxType audioFxType = AudioFxType::AirDropSpawn;

    void Describe(Fields& f);
};

// The interface's sounds by kind. All of them are made from one request.
class MultiPurposeAudioLibrary : public Asset {
public:
    AudioFxParam audioFxParam;
    std::vector<UniversalAudioPreset> audioPresets;

    void Describe(Fields& f) override;
    void Init();
    // Logs a kind that has none and gives the airdrop's.
    AudioFxParam& GetFxByType(AudioFxType type);

private:
    std::map<AudioFxType, AudioFxParam> audioFxParams;
};

class AudioAirMotionLibrary;
class AudioHumanoidLibrary;
class TerrainDataLibrary;

// A place for the finishers' sounds. Nothing reads it: each finisher carries its own slot.
class FatalityAudioContainer : public Asset {};

// A place for the inventory's sounds. Nothing reads it: the inventory's elements carry their own triggers.
class InventoryGeneralAudioLibrary : public Asset {};

// The root of the gameplay sounds.
class GeneralSoundLibrary : public Asset {
public:
    Ref<AudioHumanoidLibrary> playerHumanoidLibrary, enemyHumanoidLibrary;
    Ref<FatalityAudioContainer> fatalityAudioContainer;
    Ref<TerrainDataLibrary> terrainDataLibrary;
    Ref<AudioAirMotionLibrary> airMotionLibrary;
    Ref<InventoryGeneralAudioLibrary> inventoryGeneralAudioLibrary;
    Ref<MultiPurposeAudioLibrary> UiAudioLibrary;
    Ref<AudioModeLibrary> audioModeLibrary;
    AudioFxParam chestOpenFxParam;

    void Describe(Fields& f) override;
    // Once a run, in every run mode.
    void SetUp();
};

} // namespace Torvane
