/*
 * Answers overlap, ray and sweep queries against one collider, which is either a convex volume or
 * a placed triangle surface. A convex is tested directly. For a surface, Overlaps and Sweep fetch
 * the triangles near a world box through VisitPieces and test them as convex pieces in world
 * space, while CastRay hands a clipped line to the surface's own search. A surface's placement is
 * kept in two parts: the matrices hold rotation and scale, and convex.origin holds the position.
 */
#include "engine/physics/geometry/WorldShape.h"

#include <algorithm>

namespace Torvane {

namespace {

constexpr float BoundsSlack = 0.05f;
// A long sweep is searched in pieces, since one box around it would hold thousands of triangles.
constexpr float SweepPieceLength = 4;

} // namespace

RaySpan RaySpan::Within(const Ray& ray, Vector3 min, Vector3 max) const {
    RaySpan inside = *this;
    // Narrows the span to the part between two planes. With origin -2, direction 1 and a box from
    // 1 to 4 the distances are 3 and 6, so 0..10 becomes 3..6. A negative direction swaps the two,
    // which min and max put right.
    const auto clip = [&](float origin, float direction, float low, float high) {
        if (direction == 0) {
            if (origin < low || origin > high) inside.to = -1;
            return;
        }
        const float first = (low - origin) / direction, second = (high - origin) / direction;
        inside.from = std::max(inside.from, std::min(first, second));
        inside.to = std::min(inside.to, std::max(first, second));
    };
    clip(ray.origin.x, ray.direction.x, min.x, max.x);
    clip(ray.origin.y, ray.direction.y, min.y, max.y);
    clip(ray.origin.z, ray.direction.z, min.z, max.z);
    return inside;
}

WorldShape::WorldShape(const Convex& convex) : convex(convex), bounds(convex.GetBounds()) {}

WorldShape::WorldShape(std::shared_ptr<TriangleSurface> triangles, Vector3 position, Quaternion rotation, Vector3 scale)
    : convex(Convex::Sphere(position, 0)), surface(std::move(triangles)), rotation(rotation), scale(scale) {
    // An axis scaled to nothing would leave the matrix without an inverse.
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(scale[axis]) < TinyLength) this->scale[axis] = TinyLength;
    }
    const Matrix4 placement = ComposeMatrix(position, rotation, this->scale);
    toWorld = placement;
    toLocal = glm::inverse(toWorld);
    bounds = (surface ? surface->GetBounds() : Bounds()).Transformed(placement);
}

Vector3 WorldShape::ToLocal(Vector3 point) const { return toLocal * (point - convex.origin); }
Vector3 WorldShape::ToWorld(Vector3 point) const { return toWorld * point + convex.origin; }

void WorldShape::VisitPieces(const Bounds& within, Visitor<const Convex&> visit) const {
    const Bounds roomy{within.center, within.size + BoundsSlack};
    if (!bounds.Intersects(roomy)) return;
    if (!surface) return visit(convex);

    // An odd number of negative scales reverses the winding, so two corners trade places to keep
    // the same side in front: (-1, 1, 1) swaps them, (-1, -1, 1) does not.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const Bounds local = Bounds{roomy.center - convex.origin, roomy.size}.Transformed(Matrix4(toLocal));
    surface->VisitTriangles(local, [&](const TriangleSurface::Corners& corners) {
        const auto& [a, b, c] = corners;
        visit(Convex::Triangle(ToWorld(a), ToWorld(mirrored ? c : b), ToWorld(mirrored ? b : c)));
    });
}

bool WorldShape::Overlaps(const Convex& volume) const {
    bool found = false;
    // The visit cannot be stopped early, but once a piece is hit the remaining ones skip the
    // costly test.
    VisitPieces(volume.GetBounds(), [&](const Convex& piece) { found = found || Intersect(volume, piece); });
    return found;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (!other.surface) return Overlaps(other.convex);
    return !surface && other.Overlaps(convex);
}

std::optional<Touch> WorldShape::CastRay(const Ray& ray, float length) const {
    // The slack gives the line some length on both sides of a flat surface, whose box may have no
    // thickness.
    const RaySpan span = RaySpan{0, length}.Within(ray, bounds.Min() - BoundsSlack, bounds.Max() + BoundsSlack);
    if (span.IsEmpty()) return std::nullopt;

    std::optional<Touch> touch;
    if (surface) {
        touch = surface->CastLine(ToLocal(ray.PointAt(span.from)), ToLocal(ray.PointAt(span.to)));
        if (!touch) return std::nullopt;
        // The fraction covers only the clipped line: 0.25 of a span 3..7 is 1, and adding
        // span.from below makes it 4 along the ray.
        touch->distance *= span.to - span.from;
        touch->point = ToWorld(touch->point);
        // Multiplying from the left applies the transposed inverse, which keeps normals
        // perpendicular under uneven scale.
        touch->normal = glm::normalize(touch->normal * toLocal);
    } else {
        const Convex tip = Convex::Sphere(ray.PointAt(span.from), 0);
        // A span that starts later than 0 means the ray began outside the bounds, so only a start
        // at 0 can be inside.
        if (span.from == 0 && Intersect(tip, convex)) return std::nullopt;
        touch = FirstTouch(tip, ray.direction, span.to - span.from, convex);
    }
    if (touch) touch->distance += span.from;
    return touch;
}

std::optional<Touch> WorldShape::Sweep(const Convex& volume, Vector3 direction, float length) const {
    if (!surface) return FirstTouch(volume, direction, length, convex);

    const Bounds start = volume.GetBounds();
    const Ray path(start.center, direction);
    const Vector3 reach = start.Extents() + BoundsSlack;
    const RaySpan span = RaySpan{0, length}.Within(path, bounds.Min() - reach, bounds.Max() + reach);
    // The last term limits a very long sweep to about a thousand pieces.
    const float piece = std::max({SweepPieceLength, start.size.x, start.size.z, span.to / 1000});

    std::optional<Touch> nearest;
    // Each touch shortens `length`, so pieces that begin beyond the nearest touch are not
    // searched, and a later touch replaces an earlier one only from within that distance.
    for (float from = span.from; from <= std::min(span.to, length); from += piece) {
        const float way = std::min(piece, span.to - from);
        VisitPieces({path.PointAt(from + way / 2), start.size + glm::abs(direction) * way},
                    [&](const Convex& triangle) {
                        if (const std::optional<Touch> touch = FirstTouch(volume, direction, length, triangle)) {
                            nearest = touch;
                            length = touch->distance;
                        }
                    });
    }
    return nearest;
}

} // namespace Torvane
