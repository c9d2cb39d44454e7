/*
 * Completes a mesh after its lists were filled, deriving from positions and indices whatever
 * depends on them.
 */
#include "engine/content/assets/Mesh.h"

namespace Torvane {

void Mesh::Finish() {
    ++revision;
    if (submeshes.empty()) submeshes.push_back({0, uint32_t(indices.size())});

    Vector3 min = positions.empty() ? Vector3() : positions[0], max = min;
    for (const Vector3& position : positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    bounds = Bounds::FromMinMax(min, max);

    if (normals.size() == positions.size()) return;
    normals.assign(positions.size(), {});
    // The cross product grows with a triangle's area, so larger triangles pull harder on a shared
    // vertex's normal. Every index must be below the number of positions.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        for (size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += Cross(b - a, c - a);
    }
    // Unused vertices sum to zero, which cannot be normalized.
    for (Vector3& normal : normals) normal = SqrMagnitude(normal) > 0 ? glm::normalize(normal) : Directions::Up;
}

} // namespace Torvane
