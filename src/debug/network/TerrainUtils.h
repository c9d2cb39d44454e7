#pragma once

#include "engine/maths/Rect.h"

namespace Torvane {

class Terrain;

namespace TerrainUtils {

// The ground plane's extent (x and z) of the loaded terrains that count, widened to hold the origin; empty, after a
// warning, where there is no terrain.
Rect MapBorders();
// A terrain without data is refused with a warning; the others count when they are active and enabled.
bool ValidateTerrain(const Terrain& terrain);

} // namespace TerrainUtils
} // namespace Torvane
