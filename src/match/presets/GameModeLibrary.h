#pragma once

#include "engine/content/Asset.h"
#include "engine/core/OrderedMap.h"
#include "match/presets/GameModePreset.h"

#include <map>
#include <vector>

namespace Torvane {

class GameMode;

// Every preset, and the template of each game mode. A look-up that fails logs an error and gives null.
class GameModeLibrary : public Asset {
public:
    void Describe(Fields& f) override;
    void Init();

    bool ContainGameModePrefab(GameModeType type) const { return cachedGameModePrafabs.contains(type); }
    bool ContainGameModePreset(uint8_t presetId) const { return cachedGameModePresets.contains(presetId); }

    Ref<GameMode> FindGameModePrefab(GameModeType type) const;
    // The preset's own template, or else its mode's.
    Ref<GameMode> FindGameModePrefab(const GameModePreset& preset) const;
    // Valid or not.
    Ref<GameModePreset> FindGameModePreset(uint8_t presetId) const;
    Ref<GameModePreset> FindValidGameModePreset(uint8_t presetId) const;
    // The first one, valid or not.
    Ref<GameModePreset> GetDefaultGameModePreset() const;
    // In the library's order.
    std::vector<Ref<GameModePreset>> ValidPresets() const;

private:
    std::vector<Ref<GameModePreset>> gameModePresets;
    std::vector<Ref<GameMode>> gameModePrefabs;
    OrderedMap<uint8_t, Ref<GameModePreset>> cachedGameModePresets;
    std::map<GameModeType, Ref<GameMode>> cachedGameModePrafabs;
};

} // namespace Torvane
