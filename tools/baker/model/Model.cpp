/*
 * Gathers, moves and measures the faces of a model and gives them their normals. Positions in a
 * node are relative to it, and GatherFaces brings them into the model's space for Visible and both
 * kinds of collision. TransformFaces leaves normals as they were, so ComputeNormals belongs after
 * any turning or mirroring.
 */
#include "baker/model/Model.h"

#include <functional>
#include <map>

namespace Torvane {
namespace {

// Corners nearer than about the inverse of this count as one.
constexpr float WeldsPerMetre = 2000;

// Faces from below are already in this node's space when it moves them, so offsets add up: a child
// at height 1 in a node at height 2 ends up raised by 3.
Faces GatherFaces(const ModelNode& node, const std::function<const Faces&(const ModelNode&)>& facesOf) {
    Faces faces = facesOf(node);
    for (const ModelNode& child : node.children) {
        const Faces below = GatherFaces(child, facesOf);
        faces.insert(faces.end(), below.begin(), below.end());
    }
    TransformFaces(faces, ComposeMatrix(node.position, {}));
    return faces;
}

} // namespace

void TransformFaces(Faces& faces, const Matrix4& matrix) {
    const bool mirrors = glm::determinant(matrix) < 0;
    for (Face& face : faces) {
        for (Corner& corner : face.corners) corner.position = MultiplyPoint(matrix, corner.position);
        if (mirrors) face.Flip();
    }
}

Bounds BoundsOf(const Faces& faces) {
    if (faces.empty()) return {};
    Vector3 min(Infinity), max(-Infinity);
    for (const Face& face : faces)
        for (const Corner& corner : face.corners) {
            min = glm::min(min, corner.position);
            max = glm::max(max, corner.position);
        }
    return Bounds::FromMinMax(min, max);
}

void ComputeNormals(Faces& faces) {
    const auto keyOf = [](const Face& face, const Corner& corner) {
        // Cells are half a millimetre wide: 0.1001 and 0.1002 both round to 200.
        const Vector3Int cell = glm::round(corner.position * WeldsPerMetre);
        return std::array{face.smoothGroup, cell.x, cell.y, cell.z};
    };
    // A face without area has no direction, and normalizing it would give NaN that spreads to its
    // neighbours.
    std::erase_if(faces, [](const Face& face) { return SqrMagnitude(face.Area()) < 1e-16f; });

    std::map<std::array<int, 4>, Vector3> shared;
    for (const Face& face : faces)
        for (const Corner& corner : face.corners)
            if (face.smoothGroup) shared[keyOf(face, corner)] += glm::normalize(face.Area());
    for (Face& face : faces)
        for (Corner& corner : face.corners) {
            corner.normal = face.smoothGroup ? Normalized(shared[keyOf(face, corner)]) : Vector3();
            // Applies to group 0, and to shared normals that cancel out, as on two faces back to
            // back.
            if (corner.normal == Vector3()) corner.normal = glm::normalize(face.Area());
        }
}

Faces Model::Visible(size_t level) const {
    level = std::min(level, levelDistances.size());
    // The return type is spelled out because a lambda would otherwise return a copy, and the
    // reference to it would dangle.
    return GatherFaces(root, [level](const ModelNode& node) -> const Faces& { return node.levels[level]; });
}

Faces Model::Collision() const {
    return GatherFaces(root, [](const ModelNode& node) -> const Faces& { return node.collision; });
}

Faces Model::CoarseCollision() const {
    return GatherFaces(root, [](const ModelNode& node) -> const Faces& { return node.coarseCollision; });
}

} // namespace Torvane
