/*
 * Turns the two content lists into look-up tables, and answers every later query from those tables
 * and not from the lists. `Init` must therefore run before any look-up. It also sets each cached
 * preset's `isValid`, the flag that `FindValidGameModePreset` and `ValidPresets` rely on.
 */
#include "match/presets/GameModeLibrary.h"

#include "engine/core/Log.h"
#include "match/modes/GameMode.h"

namespace Torvane {

REGISTER(GameModeLibrary);

void GameModeLibrary::Describe(Fields& f) {
    f("gameModePresets", gameModePresets);
    f("gameModePrefabs", gameModePrefabs);
}

void GameModeLibrary::Init() {
    // The templates go in before the presets, because `CheckIsValid` asks this library whether it
    // holds the preset's mode. In the other order, a preset without its own template would be
    // judged against an empty table.
    for (const Ref<GameMode>& prefab : gameModePrefabs)
        if (!cachedGameModePrafabs.try_emplace(prefab->Type(), prefab).second)
            Log::Error("Find duplicate of [{0}] GameMode type! Remove duplicate!", EnumName(prefab->Type()));

    // The first preset with an id wins. A later one with the same id is neither cached nor
    // checked, so no look-up returns it.
    for (const Ref<GameModePreset>& preset : gameModePresets) {
        if (cachedGameModePresets.try_emplace(preset->id, preset).second)
            preset->isValid = preset->CheckIsValid(*this);
        else
            Log::Error("[GameModeLibrary] Find duplicate of [{0}] GameMode preset id! Remove duplicate!", preset->id);
    }
}

Ref<GameMode> GameModeLibrary::FindGameModePrefab(GameModeType type) const {
    if (ContainGameModePrefab(type)) return cachedGameModePrafabs.at(type);
    Log::Error("GameMode [{0}] not founded in library!", EnumName(type));
    return nullptr;
}

Ref<GameMode> GameModeLibrary::FindGameModePrefab(const GameModePreset& preset) const {
    return preset.gameModePrefab ? preset.gameModePrefab : FindGameModePrefab(preset.gameModeType);
}

Ref<GameModePreset> GameModeLibrary::FindGameModePreset(uint8_t presetId) const {
    if (ContainGameModePreset(presetId)) return cachedGameModePresets.at(presetId);
    Log::Error("GameMode preset with id [{0}] not founded in library!", presetId);
    return nullptr;
}

Ref<GameModePreset> GameModeLibrary::FindValidGameModePreset(uint8_t presetId) const {
    const Ref<GameModePreset> preset = FindGameModePreset(presetId);
    // Null passes straight through, since `FindGameModePreset` has already logged the missing id.
    if (!preset || preset->isValid) return preset;
    Log::Error("GameMode preset with id [{0}] not valid!", presetId);
    return nullptr;
}

Ref<GameModePreset> GameModeLibrary::GetDefaultGameModePreset() const {
    if (!cachedGameModePresets.empty()) return cachedGameModePresets.begin()->second;
    Log::Error("[GameModeLibrary] not one game mode preset founded!");
    return nullptr;
}

std::vector<Ref<GameModePreset>> GameModeLibrary::ValidPresets() const {
    std::vector<Ref<GameModePreset>> valid;
    for (const auto& [id, preset] : cachedGameModePresets)
        if (preset->isValid) valid.push_back(preset);
    return valid;
}

} // namespace Torvane
