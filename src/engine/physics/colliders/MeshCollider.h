#pragma once

#include "engine/physics/colliders/Collider.h"

namespace Torvane {

class Mesh;

// The front faces of a mesh's triangles. It has no inside; on a simulated rigid body it acts as its bounding box.
class MeshCollider : public Collider {
public:
    void Describe(Fields& f) override;
    WorldShape BuildShape() const override;

    void SetMesh(Ref<Mesh> value);

private:
    Ref<Mesh> mesh;
};

} // namespace Torvane
