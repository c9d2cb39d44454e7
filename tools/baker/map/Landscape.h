#pragma once

#include "baker/map/MapRecipe.h"
#include "baker/model/Model.h"
#include "engine/content/assets/TerrainData.h"

#include <functional>

namespace Torvane {

class Variables;

// The ground of a map while it is made, in world coordinates.
class Landscape {
public:
    // Runs the recipe's height steps. Throws `DataError`.
    explicit Landscape(const MapRecipe& recipe);

    void Shape(const HeightStep& step);
    // Lays and colours the surface layers, once the heights are final.
    void Paint(const std::vector<LayerRecipe>& layers, const Variables& palette);
    // Darkens the painted ground around something that stands on it.
    void Shade(Vector2 center, float radius, float darkness);

    float HeightAt(Vector2 point) const { return terrain.HeightAt(point.x + half, point.y + half); }
    // The name of the layer that covers most of the ground there.
    const std::string& LayerAt(Vector2 point) const;
    // From 0 outside the region to its strength well inside.
    float WeightOf(const Region& region, Vector2 point) const { return Probe(region, point).weight; }

    Faces Triangles() const;
    // Where the terrain's object stands, and the terrain as seen from there.
    Vector3 Origin() const;
    TerrainData Finished() const;

private:
    struct RegionSample {
        float weight = 1;
        float along = 0; // from 0 at a path's start to 1 at its end
    };

    RegionSample Probe(const Region& region, Vector2 point) const;
    RegionSample ProbeOutline(const Region& region, Vector2 point) const;
    float SlopeAt(Vector2 point) const;
    float Noise(Vector2 point, float wavelength) const;
    Vector2 PointOf(int x, int z) const { return Vector2(x, z) * cell - half; }
    std::vector<float> LayerWeightsAt(const std::vector<LayerRecipe>& layers, Vector2 point) const;
    void ForEachSample(const std::function<void(size_t index, Vector2 point)>& visit) const;

    TerrainData terrain;
    float half, cell;
    uint32_t seed;
};

} // namespace Torvane
