/*
 * Places the triangles of a mesh at its object's pose and scale; the physics world supplies them,
 * shared between colliders of the same mesh.
 */
#include "engine/physics/colliders/MeshCollider.h"

#include "engine/content/assets/Mesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace Torvane {

REGISTER(MeshCollider);

void MeshCollider::Describe(Fields& f) {
    Collider::Describe(f);
    f("mesh", mesh);
}

WorldShape MeshCollider::BuildShape() const {
    const Transform& pose = *GetTransform();
    // Without a mesh the triangles are null.
    return {World::Get<PhysicsWorld>().TrianglesOf(mesh), pose.Position(), pose.Rotation(), pose.WorldScale()};
}

void MeshCollider::SetMesh(Ref<Mesh> value) {
    mesh = value;
    Reshape();
}

} // namespace Torvane
