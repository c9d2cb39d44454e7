/*
 * Registers the component and ties each mask to its name in content. Combined masks are read on
 * their own, not computed from the single ones, so a change of layers has to be made in each.
 */
#include "shell/data/LayersManager.h"

namespace Torvane {

REGISTER(LayersManager);

void LayersManager::Describe(Fields& f) {
    f("environment", environment);
    f("enemy", enemy);
    f("environmentAndEnemy", environmentAndEnemy);
    f("player", player);
    f("enemyAndPlayer", enemyAndPlayer);
    f("playerAndEnvironment", playerAndEnvironment);
    f("items", items);
    f("enemyAndPlayerAndEnvironment", enemyAndPlayerAndEnvironment);
    f("surface", surface);
    f("environmentAndTerrain", environmentAndTerrain);
    f("environmentAndTerrainAndEnemy", environmentAndTerrainAndEnemy);
    f("defaultMask", defaultMask);
}

} // namespace Torvane
