#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/maths/Rect.h"

namespace Torvane {

// A block of a terrain's cells, by the samples at two of its corners.
struct TerrainBlock {
    Vector2Int first, last;
};

// All in the terrain's own space. `step` is how many cells are merged into one along each side.
Bounds BoundsOf(const TerrainData& terrain, TerrainBlock block);
// The most by which the merged cells miss the true heights.
float HeightError(const TerrainData& terrain, TerrainBlock block, int step);
// A skirt hangs from its edges and hides the gaps towards neighbours of another step.
void BuildGround(Mesh& mesh, const TerrainData& terrain, TerrainBlock block, int step, float skirtDepth);
// The same blades for the same area, every time.
void BuildGrass(Mesh& mesh, const TerrainData& terrain, const Rect& area, float tuftsPerSquareMetre);

} // namespace Torvane
