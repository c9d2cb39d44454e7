/*
 * Reads the selected preset afresh at each call, so one must already be selected.
 */
#include "match/presets/MapManager.h"

#include "match/presets/GameModePresetSelector.h"
#include "shell/GameHubs.h"

namespace Torvane {

REGISTER(MapManager);

MapInfo MapManager::GetMapInfo() const { return GamePresets()->SelectedGameModePreset()->mapInfo; }

} // namespace Torvane
