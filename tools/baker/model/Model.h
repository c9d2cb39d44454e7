#pragma once

#include "engine/core/Data.h"
#include "engine/maths/Bounds.h"
#include "engine/maths/Color.h"

#include <array>
#include <string>
#include <vector>

namespace Torvane {

class BakeJob;

struct BoneWeight {
    int bone = 0;
    float weight = 0;
};

struct Corner {
    Vector3 position;
    Vector2 uv;
    Vector3 normal;
    Color color = Colors::White;
    std::array<BoneWeight, 4> bones;
};

// A triangle of a model in the making, whose front is where cross(b - a, c - a) points.
struct Face {
    std::array<Corner, 3> corners;
    int band = 0;        // which stretch of its shape's profile it belongs to
    int smoothGroup = 0; // faces of one group other than 0 share their normals
    Vector4 masks;
    std::string material;
    bool painted = false, bound = false;
    bool solid = false, hidden = false;

    // As long as twice the area.
    Vector3 Area() const {
        return Cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
    }
    Vector3 Center() const { return (corners[0].position + corners[1].position + corners[2].position) / 3.f; }
    void Flip() { std::swap(corners[1], corners[2]); }
};
using Faces = std::vector<Face>;

// A mirroring matrix leaves the fronts outside.
void TransformFaces(Faces& faces, const Matrix4& matrix);
Bounds BoundsOf(const Faces& faces);
void ComputeNormals(Faces& faces);

struct ModelBone {
    std::string name;
    int parent = -1;
    Vector3 position; // in the model's space
};

// An object of a model: the model itself, or a piece that can move apart.
struct ModelNode {
    std::string name;
    Vector3 position;
    std::vector<Faces> levels; // of detail, finest first
    Faces collision, coarseCollision;
    Data object; // merged into the node's template
    std::vector<ModelNode> children;
};

struct Model {
    ModelNode root;
    std::vector<ModelBone> bones;      // parents first
    std::vector<float> levelDistances; // where each level after the first takes over
    bool hasUvs = false;

    // The faces of all nodes in the model's space.
    Faces Visible(size_t level = 0) const;
    Faces Collision() const;
    Faces CoarseCollision() const;
};

// Builds the model of the recipe `id`.model.json. Throws `ContentError`.
Model BuildModel(BakeJob& job, const std::string& id);

} // namespace Torvane
