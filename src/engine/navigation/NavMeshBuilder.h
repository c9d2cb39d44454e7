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
    // No more than a character's capsule steps up, or a route may lead a walker against a ledge it cannot take.
    float stepHeight = 0.3f;
    float slopeLimit = 45; // degrees
    // Fine enough that a slope at the limit rises no more than a step from one cell to the next.
    float cellSize = 0.3f;
    float cellHeight = 0.1f;
};

// Finds the walkable surface of a map and returns it in the form that NavMesh reads. `triangles` holds three world
// positions for each, with cross(b - a, c - a) pointing into the open. Throws if the map is too large or intricate.
std::vector<uint8_t> BuildNavMesh(std::span<const Vector3> triangles, const NavMeshSettings& settings = {});

} // namespace Torvane
