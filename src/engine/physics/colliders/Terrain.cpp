/*
 * Picks the terrain in use, answers height queries in world space, and gives the collider beside a
 * terrain its triangles.
 */
#include "engine/physics/colliders/Terrain.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace Torvane {

REGISTER(Terrain);
REGISTER(TerrainCollider);

Ref<Terrain> Terrain::FindActive() {
    for (const Ref<Terrain>& terrain : SceneObject::FindAllInScenes<Terrain>()) {
        if (terrain->IsEnabled()) return terrain;
    }
    return nullptr;
}

void Terrain::Describe(Fields& f) { f("data", data); }

float Terrain::HeightAt(Vector3 point) const {
    const Vector3 corner = Position();
    return corner.y + data->HeightAt(point.x - corner.x, point.z - corner.z);
}

WorldShape TerrainCollider::BuildShape() const {
    const Vector3 corner = GetTransform()->Position();
    const Ref<Terrain> terrain = FindComponent<Terrain>();
    if (!terrain || !terrain->data) return Convex::Sphere(corner, 0);
    // The surface is placed by its middle, not its corner: a corner at (0, 0, 0) with size (100,
    // 20, 100) gives (50, 10, 50).
    return {World::Get<PhysicsWorld>().TrianglesOf(terrain->data), corner + terrain->Size() / 2.f, {}, Vector3(1)};
}

} // namespace Torvane
