#include "match/presets/MapManager.h"

#include "match/presets/GameModePresetSelector.h"
#include "shell/GameManager.h"

namespace Torvane {

REGISTER(MapManager);

MapInfo MapManager::GetMapInfo() const {
    return GameManager::instance->gameModePresetSelector->SelectedGameModePreset()->mapInfo;
}

} // namespace Torvane
