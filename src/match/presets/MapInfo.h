#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Rect.h"
#include "engine/maths/Vector.h"
#include "foundation/ids/Scenes.h"

#include <string>

namespace Torvane {

class Fields;
class FieldSource;
class Texture;

// A map's scene, picture and extent.
struct MapInfo {
    Scenes mapScene{};
    Ref<Texture> mapSprite;
    // Width, height and length, from the lowest corner.
    Vector3 mapSize, mapPosition;
    // The ground, with world z as its y. Unless content gives one, it is the whole extent's.
    Rect mapRect;

    MapInfo() = default;
    MapInfo(Scenes mapScene, Vector3 mapSize, Vector3 mapPosition, Ref<Texture> mapSprite = nullptr)
        : mapScene(mapScene), mapSprite(mapSprite), mapSize(mapSize), mapPosition(mapPosition),
          mapRect{mapPosition.x, mapPosition.z, mapSize.x, mapSize.z} {}

    void Describe(Fields& f);
    void ReadField(const FieldSource& source);

    std::string MapSceneName() const { return EnumName(mapScene); }
    void UpdateMapScene(Scenes newMapScene) { mapScene = newMapScene; }
};

} // namespace Torvane
