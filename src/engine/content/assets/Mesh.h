#pragma once

#include "engine/content/Asset.h"
#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Torvane {

// The bones that move one vertex, as indices into the mesh's bind poses. The weights add up to 1.
struct SkinWeights {
    std::array<uint8_t, 4> bones{};
    Vector4 weights{1, 0, 0, 0};
};

// A run of a mesh's indices that is drawn with one material.
struct Submesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    bool operator==(const Submesh&) const = default;
};

// Triangles in the game's coordinates: cross(b - a, c - a) points out of the front of triangle a, b, c.
// Each vertex list is either empty or as long as `positions`.
class Mesh : public Asset {
public:
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // sRGB, like every authored colour
    std::vector<Vector2> uvs;   // (0, 0) is a picture's top left corner
    std::vector<Vector4> masks; // xyz: how much each of the material's three tints applies; w: glow
    std::vector<SkinWeights> skinWeights;
    std::vector<Matrix4> bindPoses; // for each bone, from the mesh's space into the bone's at rest

    std::vector<uint32_t> indices;
    std::vector<Submesh> submeshes;
    Bounds bounds;

    // Call after filling or editing the lists. Updates the bounds, supplies missing normals and, if there is no
    // submesh, one for all the triangles.
    void Finish();

    // Changes with every Finish, so that copies of the mesh can tell when they are stale.
    uint32_t Revision() const { return revision; }
    size_t TriangleCount() const { return indices.size() / 3; }

private:
    uint32_t revision = 0;
};

} // namespace Torvane
