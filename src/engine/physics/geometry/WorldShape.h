#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Ray.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/physics/geometry/TriangleSurface.h"
#include "engine/physics/geometry/Visitor.h"

#include <memory>
#include <optional>

namespace Torvane {

// The stretch of a ray between two distances.
struct RaySpan {
    float from = 0, to = 0;

    // What is left of it inside a box; empty if `from` exceeds `to`.
    RaySpan Within(const Ray& ray, Vector3 min, Vector3 max) const;
    bool IsEmpty() const { return !(from <= to); }
};

// The space that a collider takes up: one convex volume, or a placed surface of triangles.
class WorldShape {
public:
    WorldShape(const Convex& convex = {});
    // Without a surface, a point.
    WorldShape(std::shared_ptr<TriangleSurface> surface, Vector3 position, Quaternion rotation, Vector3 scale);

    const Bounds& GetBounds() const { return bounds; }
    // Null for a convex shape.
    const std::shared_ptr<TriangleSurface>& Triangles() const { return surface; }
    // For a surface, a point at its position.
    const Convex& GetConvex() const { return convex; }
    Quaternion SurfaceRotation() const { return rotation; }
    Vector3 SurfaceScale() const { return scale; }

    void VisitPieces(const Bounds& within, Visitor<const Convex&> visit) const;
    bool Overlaps(const Convex& volume) const;
    // Two surfaces never overlap.
    bool Overlaps(const WorldShape& other) const;
    // Misses if it starts inside.
    std::optional<Touch> CastRay(const Ray& ray, float length) const;
    // For a volume that does not overlap the shape at the start.
    std::optional<Touch> Sweep(const Convex& volume, Vector3 direction, float length) const;

private:
    Vector3 ToLocal(Vector3 point) const;
    Vector3 ToWorld(Vector3 point) const;

    Convex convex;
    std::shared_ptr<TriangleSurface> surface;
    Quaternion rotation;
    Vector3 scale{1};
    glm::mat3 toWorld, toLocal;
    Bounds bounds;
};

} // namespace Torvane
