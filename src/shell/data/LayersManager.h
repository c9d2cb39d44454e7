#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

namespace Torvane {

// The combined masks of a match's ray casts and overlap queries.
class LayersManager : public Component {
public:
    LayerMask environment, enemy, environmentAndEnemy, player, enemyAndPlayer, playerAndEnvironment, items,
        enemyAndPlayerAndEnvironment, surface, environmentAndTerrain, environmentAndTerrainAndEnemy, defaultMask;

    void Describe(Fields& f) override;
};

} // namespace Torvane
