/*
 * Chooses the first preset once the game data has loaded, then lets others switch it by id, by
 * scene, or by mode and scene. Each path ends in `SetSelectedGameModePreset`, the one place that
 * stores the preset and raises `GameModePresetChanged`. Until the data has loaded, nothing is
 * selected here.
 */
#include "match/presets/GameModePresetSelector.h"

#include "engine/core/Log.h"
#include "engine/platform/Setting.h"
#include "foundation/helpers/Collections.h"
#include "match/presets/GameModeLibrary.h"
#include "shell/data/GameData.h"

namespace Torvane {

REGISTER(GameModePresetSelector);

namespace {

const Setting<int> StartingPreset{"game.preset", -1,
                                  "The game-mode preset selected at start, as an unattended match wants it; -1 for the "
                                  "tuned default"};

} // namespace

void GameModePresetSelector::Describe(Fields& f) { f("defaultGameModePreset", defaultGameModePreset); }

void GameModePresetSelector::WhenCreated() {
    GameData::Current()->onDataLoaded.WaitEvent(this, &GameModePresetSelector::OnDataLoaded);
}

void GameModePresetSelector::OnDataLoaded() {
    const Ref<GameData> data = GameData::Current();
    data->onDataLoaded.StopWaitEvent(this, &GameModePresetSelector::OnDataLoaded);
    // A setting of 0 or more overrides the tuned default: 3 selects preset 3, while -1 falls back
    // to `defaultGameModePreset`.
    const int starting = StartingPreset.Get() >= 0 ? StartingPreset.Get() : defaultGameModePreset.value;
    // The range is tested before the cast, which would otherwise wrap 256 to preset 0. If the id
    // is out of range, unknown or not valid, the library's first preset is taken, whether valid or
    // not.
    if (starting < 0 || starting > 255 || !SwitchGameModePreset(uint8_t(starting)))
        SetSelectedGameModePreset(data->gameModeLibrary->GetDefaultGameModePreset());
}

void GameModePresetSelector::SetSelectedGameModePreset(Ref<GameModePreset> preset) {
    // Listeners hear of real changes only, so callers may pass the current preset again freely.
    if (!preset || preset == selectedGameModePreset) return;
    selectedGameModePreset = preset;
    Log::Info("[GameModePresetSelector] switch game mode to: {0}", preset->ToString());
    GameModePresetChanged(preset);
}

bool GameModePresetSelector::SwitchGameModePreset(uint8_t id) {
    const Ref<GameModeLibrary> library = GameData::Current()->gameModeLibrary;
    // Asking `ContainGameModePreset` first lets an unknown id give a quiet false, where the
    // look-up would log an error.
    if (!library->ContainGameModePreset(id) || !library->FindGameModePreset(id)->isValid) return false;
    SetSelectedGameModePreset(library->FindGameModePreset(id));
    return true;
}

bool GameModePresetSelector::SwitchGameModePreset(Scenes sceneToFind) {
    if (SwitchToAny(std::nullopt, sceneToFind)) return true;
    Log::Warning("[GameModePresetSelector] Can't find any game mode preset with scene [{0}]!", EnumName(sceneToFind));
    return false;
}

bool GameModePresetSelector::SwitchGameModePreset(GameModeType gameModeTypeToFind, Scenes sceneToFind) {
    if (SwitchToAny(gameModeTypeToFind, sceneToFind)) return true;
    Log::Warning("[GameModePresetSelector] Can't find any game mode preset with game mode type [{0}] and scene [{1}]!",
                 EnumName(gameModeTypeToFind), EnumName(sceneToFind));
    return false;
}

// Without a type, the scene alone decides. True means that a preset fitted, even if the one drawn
// was already selected and so no event was raised.
bool GameModePresetSelector::SwitchToAny(std::optional<GameModeType> type, Scenes scene) {
    std::vector<Ref<GameModePreset>> fitting = GameData::Current()->gameModeLibrary->ValidPresets();
    std::erase_if(fitting, [&](const Ref<GameModePreset>& preset) {
        return preset->mapInfo.mapScene != scene || (type && preset->gameModeType != *type);
    });
    SetSelectedGameModePreset(GetRandom(fitting));
    return !fitting.empty();
}

} // namespace Torvane
