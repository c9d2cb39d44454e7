/*
 * Loads a map's fields and derives the ground rectangle where content leaves it out.
 */
#include "match/presets/MapInfo.h"

#include "engine/content/Fields.h"
#include "engine/render/materials/Texture.h"

namespace Torvane {

void MapInfo::Describe(Fields& f) {
    f("mapScene", mapScene);
    f("mapSprite", mapSprite);
    f("mapSize", mapSize);
    f("mapPosition", mapPosition);
    f("mapRect", mapRect);
}

void MapInfo::ReadField(const FieldSource& source) {
    Fields::Read(*this, source);
    // Size (100, 20, 80) at (-50, 0, -40) gives a rectangle from (-50, -40), 100 by 80.
    if (mapRect == Rect()) *this = MapInfo(mapScene, mapSize, mapPosition, mapSprite);
}

} // namespace Torvane
