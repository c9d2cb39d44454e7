#pragma once

#include "engine/content/assets/TerrainData.h"
#include "engine/physics/colliders/Collider.h"

namespace Torvane {

// The ground of a map. Its object stands at the lowest corner, and is neither turned nor scaled.
class Terrain : public Component {
public:
    // Heights and surface layers.
    Ref<TerrainData> data;

    // The first that is active and enabled in the loaded scenes.
    static Ref<Terrain> FindActive();

    void Describe(Fields& f) override;

    Vector3 Position() const { return GetTransform()->Position(); }
    Vector3 Size() const { return data->size; }
    // The world height of the ground above or below a point.
    float HeightAt(Vector3 point) const;
};

// Makes the `Terrain` beside it solid from above. Its material is "terrain" unless content names another.
class TerrainCollider : public Collider {
public:
    TerrainCollider() : Collider("terrain") {}

    WorldShape BuildShape() const override;
};

} // namespace Torvane
