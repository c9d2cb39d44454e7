#include "match/presets/MapInfo.h"

#include "engine/content/Fields.h"

namespace Torvane {

void MapInfo::Describe(Fields& f) {
    f("mapScene", mapScene);
    f("mapSize", mapSize);
    f("mapPosition", mapPosition);
    f("mapRect", mapRect);
}

void MapInfo::ReadField(const FieldSource& source) {
    Fields::Read(*this, source);
    if (mapRect == Rect()) *this = MapInfo(mapScene, mapSize, mapPosition, mapSprite);
}

} // namespace Torvane
