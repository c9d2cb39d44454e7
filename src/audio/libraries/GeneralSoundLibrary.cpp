/*
 * Turns authored sound presets into ready requests that are looked up by kind, and sets up the
 * libraries that hang from the root asset. SetUp has to run before the lookups: until Init has
 * filled the map, GetFxByType finds no preset and falls back.
 */
#include "audio/libraries/GeneralSoundLibrary.h"

#include "audio/libraries/MotionLibraries.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "engine/audio/SoundClip.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace Torvane {

REGISTER(MultiPurposeAudioLibrary);
REGISTER(GeneralSoundLibrary);
REGISTER(FatalityAudioContainer);
REGISTER(InventoryGeneralAudioLibrary);

void UniversalAudioPreset::Describe(Fields& f) {
    f("clip", clip);
    f("audioType", audioType);
    f("is3d", is3d);
    f("audioFxType", audioFxType);
}

void MultiPurposeAudioLibrary::Describe(Fields& f) { f("audioPresets", audioPresets); }

void MultiPurposeAudioLibrary::Init() {
    audioFxParams.clear();
    for (const UniversalAudioPreset& preset : audioPresets) {
        // One request serves as the template: settings that the presets do not touch come from
        // audioFxParam, and the map takes a copy for each kind.
        audioFxParam.is3D = preset.is3d;
        audioFxParam.audioType = preset.audioType;
        audioFxParam.SetClip(preset.clip);
        // Of two presets with the same kind, the later one in the list wins.
        audioFxParams.insert_or_assign(preset.audioFxType, audioFxParam);
    }
}

AudioFxParam& MultiPurposeAudioLibrary::GetFxByType(AudioFxType type) {
    // The reference leads into the map, so changes made through it last until Init clears the map,
    // which also ends the reference.
    if (const auto found = audioFxParams.find(type); found != audioFxParams.end()) return found->second;
    Log::Error("[GetFxByType]: Not found -> {0}", EnumName(type));
    // If the airdrop has no request either, this inserts a default one, and later lookups of
    // AirDropSpawn find it without logging.
    return audioFxParams[AudioFxType::AirDropSpawn];
}

void GeneralSoundLibrary::Describe(Fields& f) {
    f("playerHumanoidLibrary", playerHumanoidLibrary);
    f("enemyHumanoidLibrary", enemyHumanoidLibrary);
    f("fatalityAudioContainer", fatalityAudioContainer);
    f("terrainDataLibrary", terrainDataLibrary);
    f("airMotionLibrary", airMotionLibrary);
    f("inventoryGeneralAudioLibrary", inventoryGeneralAudioLibrary);
    f("UiAudioLibrary", UiAudioLibrary);
    f("audioModeLibrary", audioModeLibrary);
    f("chestOpenFxParam", chestOpenFxParam);
}

void GeneralSoundLibrary::SetUp() {
    // The order counts if both use the same motion library: it ends up with the enemy's sound type
    // and positioning.
    if (playerHumanoidLibrary) playerHumanoidLibrary->SetUp();
    if (enemyHumanoidLibrary) enemyHumanoidLibrary->SetUp();
    if (UiAudioLibrary) UiAudioLibrary->Init();
    if (audioModeLibrary) audioModeLibrary->Init();
}

} // namespace Torvane
