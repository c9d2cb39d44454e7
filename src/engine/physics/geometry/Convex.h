#pragma once

#include "engine/maths/Bounds.h"
#include "engine/maths/Vector.h"

#include <optional>

namespace Torvane {

// A convex volume in the world: a point, segment, triangle or box, grown by a radius.
struct Convex {
    enum class Core { Point, Segment, Triangle, Box };

    static Convex Sphere(Vector3 center, float radius);
    static Convex Capsule(Vector3 from, Vector3 to, float radius);
    static Convex Box(Vector3 center, Vector3 halfExtents, Quaternion rotation = {});
    static Convex Triangle(Vector3 a, Vector3 b, Vector3 c);

    Core core = Core::Point;
    Vector3 origin;
    // Segment: from the origin to one end. Triangle: to the other corners, then the unit normal. Box: to three faces.
    Vector3 arms[3];
    float radius = 0;

    const Vector3& FaceNormal() const { return arms[2]; }
    // The point of the core that lies farthest along a direction, relative to the origin.
    Vector3 Farthest(Vector3 direction) const;
    Bounds GetBounds() const;
    Convex Moved(Vector3 offset) const;
};

// Where a moving volume meets an obstacle, or how a resting one lies to it.
struct Touch {
    float distance = 0;
    Vector3 point;  // on the obstacle
    Vector3 normal; // out of the obstacle
};

bool Intersect(const Convex& a, const Convex& b);

// The gap between the surfaces, which is negative if they overlap. Nothing if even the cores do.
std::optional<Touch> MeasureGap(const Convex& volume, const Convex& obstacle);

// Moves `volume` along a unit direction. If it starts overlapping, it is stopped only from going deeper.
std::optional<Touch> FirstTouch(const Convex& volume, Vector3 direction, float length, const Convex& obstacle);

// The same, for a search that meets one volume with many obstacles, or one obstacle many times: each comes with the
// bounds that its `GetBounds` gives.
bool Intersect(const Convex& a, const Bounds& aBounds, const Convex& b, const Bounds& bBounds);
// The same, which also keeps the gap that it measured on the way, for one that needs it next: nothing if the cores
// overlap, or if it told without a search.
bool Intersect(const Convex& a, const Bounds& aBounds, const Convex& b, const Bounds& bBounds,
               std::optional<Touch>& gap);
std::optional<Touch> FirstTouch(const Convex& volume, const Bounds& volumeBounds, Vector3 direction, float length,
                                const Convex& obstacle, const Bounds& obstacleBounds);

} // namespace Torvane
