#pragma once

#include "engine/scene/Component.h"
#include "match/presets/MapInfo.h"

namespace Torvane {

// Answers for the map of the selected preset.
class MapManager : public Component {
public:
    MapInfo GetMapInfo() const;

    Rect MapRect() const { return GetMapInfo().mapRect; }
    float MapWidth() const { return GetMapInfo().mapSize.x; }
    float MapHeight() const { return GetMapInfo().mapSize.y; }
    float MapLength() const { return GetMapInfo().mapSize.z; }
    // The world height of the map's top.
    float MapMaxHeightPosition() const { return MapHeight() + GetMapInfo().mapPosition.y; }
};

} // namespace Torvane
