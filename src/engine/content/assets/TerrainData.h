#pragma once

#include "engine/content/Asset.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Torvane {

// One kind of ground.
struct SurfaceLayer {
    std::string name;
    Color color;
    float grass = 0; // how thickly blades grow on it, from 0 to 1
};

// A square grid of heights, and what the ground is made of. Its space runs from (0, 0, 0) to `size`, so a terrain's
// object stands at the lowest corner. Each cell is cut into two triangles from (x + 1, z) to (x, z + 1).
class TerrainData : public Asset {
public:
    Vector3 size;
    int resolution = 0;         // samples along a side, one more than the cells
    std::vector<float> heights; // [z][x], from 0 to size.y
    std::vector<Color> colors;  // [z][x], sRGB: the layers' colours, mixed, varied and shaded by what stands near

    std::vector<SurfaceLayer> layers;
    int surfaceResolution = 0;         // cells along a side
    std::vector<float> surfaceWeights; // [z][x][layer]; a cell's weights add up to 1

    // Samples beyond the edge repeat the edge.
    float Height(int x, int z) const;
    Vector2 CellSize() const { return Vector2(size.x, size.z) / float(resolution - 1); }
    float SurfaceWeight(int x, int z, int layer) const;

    // The triangle under a point in the terrain's space.
    float HeightAt(float x, float z) const;
    Vector3 NormalAt(float x, float z) const;

    // Both throw an error that names the file.
    void Read(const std::filesystem::path& file);
    void Write(const std::filesystem::path& file) const;
};

} // namespace Torvane
