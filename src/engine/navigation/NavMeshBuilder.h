#pragma once

#include "engine/maths/Vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Torvane {

// The walker that a navigation mesh is made for, and how finely the ground is sampled.
struct NavMeshSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float stepHeight = 0.6f;
    float slopeLimit = 45; // degrees
    float cellSize = 0.5f;
    float cellHeight = 0.1f;
};

// Finds the walkable surface of a map and returns it in the form that NavMesh reads. `triangles` holds three world
// positions for each, with cross(b - a, c - a) pointing into the open. Throws if the map is too large or intricate.
std::vector<uint8_t> BuildNavMesh(std::span<const Vector3> triangles, const NavMeshSettings& settings = {});

} // namespace Torvane
