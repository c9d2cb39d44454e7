/*
 * Describes a preset's content fields and decides whether it can be played. The check needs the
 * library's template table to be filled, since a preset without its own template depends on it.
 */
#include "match/presets/GameModePreset.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "match/modes/GameMode.h"
#include "match/presets/GameModeLibrary.h"
#include "shell/scenes/LoadingManager.h"

#include <algorithm>

namespace Torvane {

REGISTER(GameModePreset);

void GameModePreset::Describe(Fields& f) {
    f("id", id);
    f("mapInfo", mapInfo);
    f("gameModeType", gameModeType);
    f("gameModePrefab", gameModePrefab);
    f("enableBots", enableBots);
    f("gameStartTime", gameStartTime);
}

bool GameModePreset::CheckIsValid(const GameModeLibrary& library) const {
    const std::string scene = mapInfo.MapSceneName();
    // The tests form one chain, so only the first failure is logged. A preset's own template is
    // compared with `gameModeType` and the library is not asked: a template of another mode fails
    // the preset even if the library holds the right one.
    if (std::ranges::count(LoadingManager::serviceScenes, mapInfo.mapScene) > 0)
        Log::Error("[GameModePreset][id: {0}] Has service scene as map scene [{1}]! This is not allowed!", id, scene);
    else if (!SceneDirector::Exists(scene))
        Log::Warning("[GameModePreset][id: {0}] Map scene [{1}] is not included to build!", id, scene);
    else if (gameModePrefab && gameModePrefab->Type() != gameModeType)
        Log::Warning("[GameModePreset][id: {0}] Its own template plays [{1}], not its GameMode type [{2}]!", id,
                     EnumName(gameModePrefab->Type()), EnumName(gameModeType));
    else if (!gameModePrefab && !library.ContainGameModePrefab(gameModeType))
        Log::Warning("[GameModePreset][id: {0}] GameMode type [{1}] is not included to GameModeLibrary!", id,
                     EnumName(gameModeType));
    else
        return true;
    return false;
}

std::string GameModePreset::ToString() const {
    return fmt::format("id: {0}; map: {1}; gameMode: {2}", id, mapInfo.MapSceneName(), EnumName(gameModeType));
}

} // namespace Torvane
