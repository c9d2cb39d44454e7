/*
 * Measures the gap between two convex volumes, and from it tells whether they overlap or how far
 * one can move before it touches the other. Cheap tests on boxes and triangle planes come first;
 * pairs that they can't rule out go to an iterative search between the cores, the shapes without
 * their radii. Radii are taken off afterwards, so a sphere is searched as a point and a capsule as
 * a segment. A sweep repeats that search from each place it has reached until the gap closes.
 */
#include "engine/physics/geometry/Convex.h"

#include "engine/physics/geometry/Simplex.h"

#include <cmath>

namespace Torvane {

namespace {

constexpr float TouchTolerance = 5e-5f;
// The sweep divides by the closing rate; motion slower than this towards the surface counts as
// sliding along it or leaving.
constexpr float LeastClosingRate = 1e-4f;
// Sharp volumes are stopped this far apart, because cores that meet have no direction between them.
constexpr float LeastRadius = 2e-4f;
constexpr int MaxRefinements = 32;

// The Gilbert-Johnson-Keerthi search. `offset` leads from the obstacle's origin to the volume's.
std::optional<Touch> GapAt(const Convex& volume, const glm::dvec3& offset, const Convex& obstacle) {
    Simplex simplex;
    glm::dvec3 nearest = offset;
    double squared = INFINITY;
    for (int i = 0; i < MaxRefinements; ++i) {
        const glm::dvec3 onObstacle = obstacle.Farthest(Vector3(nearest));
        // A corner of the difference of the two cores, the one lying farthest towards the origin.
        // The cores overlap where that difference holds the origin.
        const glm::dvec3 corner = offset + glm::dvec3(volume.Farthest(-Vector3(nearest))) - onObstacle;
        // Ends the search when the new corner brings almost nothing nearer. The first round must
        // pass, since the simplex is still empty.
        if (i > 0 && squared - glm::dot(nearest, corner) <= squared * 1e-9) break;
        nearest = simplex.Add(corner, onObstacle);
        const double before = squared;
        squared = glm::dot(nearest, nearest);
        if (squared < 1e-12) return std::nullopt;
        // Without progress, rounding has taken over and more rounds would only circle.
        if (squared >= before) break;
    }
    const double distance = std::sqrt(squared);
    const Vector3 normal = nearest / distance;
    // Cores 3 apart with radii 1 and 0.5 leave a gap of 1.5. The point is moved from the
    // obstacle's core out to its surface.
    return Touch{float(distance - volume.radius - obstacle.radius),
                 obstacle.origin + Vector3(simplex.NearestOnObstacle()) + normal * obstacle.radius, normal};
}

glm::dvec3 OffsetBetween(const Convex& volume, const Convex& obstacle) {
    // Both are widened before the subtraction, so that far from the world's origin the difference
    // isn't rounded to a float.
    return glm::dvec3(volume.origin) - glm::dvec3(obstacle.origin);
}

// A cheap test that spares most triangles the search.
bool StaysOffPlane(const Convex& volume, Vector3 travel, const Convex& triangle) {
    const Vector3& normal = triangle.FaceNormal();
    // The height of the core's lowest point over the plane. With 2 here, a travel that sinks by
    // 0.5 and a radius of 1, the volume stays 0.5 clear. A volume behind the plane gets a negative
    // height and is never ruled out.
    const float lowest = Dot(volume.origin - triangle.origin + volume.Farthest(-normal), normal);
    return lowest + std::min(0.f, Dot(travel, normal)) > volume.radius + LeastRadius;
}

// False when the boxes around the two lie more than `margin` apart all along the volume's travel, so that no search
// could bring them nearer. A triangle's box leaves out its radius.
bool BoxesComeWithin(const Convex& volume, const Bounds& moving, Vector3 travel, const Convex& obstacle,
                     const Bounds& still, float margin) {
    const auto rounding = [](const Convex& shape) { return shape.core == Convex::Core::Triangle ? shape.radius : 0; };
    const Vector3 reach(margin + rounding(volume) + rounding(obstacle));
    const Vector3 low = glm::min(moving.Min(), moving.Min() + travel) - reach;
    const Vector3 high = glm::max(moving.Max(), moving.Max() + travel) + reach;
    // Written so that a number that is none never counts as apart.
    const bool apart = glm::any(glm::greaterThan(low, still.Max())) || glm::any(glm::greaterThan(still.Min(), high));
    return !apart;
}

// What the searches may make of a gap, beside their own padding.
constexpr float BoxSlack = 1e-3f;

} // namespace

Convex Convex::Sphere(Vector3 center, float radius) { return {Core::Point, center, {}, radius}; }

Convex Convex::Capsule(Vector3 from, Vector3 to, float radius) {
    return {Core::Segment, (from + to) / 2.f, {(to - from) / 2.f}, radius};
}

Convex Convex::Box(Vector3 center, Vector3 halfExtents, Quaternion rotation) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Core::Box, center, {axes[0] * halfExtents.x, axes[1] * halfExtents.y, axes[2] * halfExtents.z}};
}

Convex Convex::Triangle(Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 across = glm::cross(b - a, c - a);
    // A triangle without area keeps a zero normal instead of dividing by zero; the plane test then
    // can't rule it out.
    const float length = glm::length(across);
    return {Core::Triangle, a, {b - a, c - a, length > 0 ? across / length : across}};
}

Vector3 Convex::Farthest(Vector3 direction) const {
    // Segments and boxes are symmetric about their origin, so each arm is simply turned to the
    // side that agrees with the direction.
    const auto end = [&](const Vector3& arm) { return Dot(arm, direction) < 0 ? -arm : arm; };
    switch (core) {
    case Core::Point: break;
    case Core::Segment: return end(arms[0]);
    case Core::Box: return end(arms[0]) + end(arms[1]) + end(arms[2]);
    case Core::Triangle: {
        const float first = Dot(arms[0], direction), second = Dot(arms[1], direction);
        // The third corner is the origin itself, which wins when neither arm leads forward, as
        // with products of -1 and -2. The normal in the last arm must take no part.
        if (first > 0 || second > 0) return arms[first > second ? 0 : 1];
    }
    }
    return Vector3(0);
}

Bounds Convex::GetBounds() const {
    if (core == Core::Triangle) {
        return Bounds::FromMinMax(origin + glm::min(Vector3(0), glm::min(arms[0], arms[1])),
                                  origin + glm::max(Vector3(0), glm::max(arms[0], arms[1])));
    }
    // Arms that a shape doesn't use have to be zero, since all three are added up.
    const Vector3 reach = glm::abs(arms[0]) + glm::abs(arms[1]) + glm::abs(arms[2]) + radius;
    return Bounds::FromMinMax(origin - reach, origin + reach);
}

Convex Convex::Moved(Vector3 offset) const {
    Convex moved = *this;
    moved.origin += offset;
    return moved;
}

bool Intersect(const Convex& a, const Convex& b) { return Intersect(a, a.GetBounds(), b, b.GetBounds()); }

bool Intersect(const Convex& a, const Bounds& aBounds, const Convex& b, const Bounds& bBounds) {
    std::optional<Touch> gap;
    return Intersect(a, aBounds, b, bBounds, gap);
}

bool Intersect(const Convex& a, const Bounds& aBounds, const Convex& b, const Bounds& bBounds,
               std::optional<Touch>& gap) {
    // Clears what an earlier pair left, as the quick exits below measure nothing.
    gap.reset();
    if (!BoxesComeWithin(a, aBounds, Vector3(0), b, bBounds, BoxSlack)) return false;
    // Only the second volume is tried as a triangle, so callers gain from this shortcut by passing
    // the triangle there.
    if (b.core == Convex::Core::Triangle && StaysOffPlane(a, Vector3(0), b)) return false;
    gap = MeasureGap(a, b);
    // No gap means that the cores overlap; surfaces that just touch count as well.
    return !gap || gap->distance <= 0;
}

std::optional<Touch> MeasureGap(const Convex& volume, const Convex& obstacle) {
    return GapAt(volume, OffsetBetween(volume, obstacle), obstacle);
}

namespace {

bool PassesBy(const Convex& volume, Vector3 direction, float length, const Convex& obstacle) {
    if (obstacle.core != Convex::Core::Triangle) return false;
    // Sweeps meet triangles from the front only: a volume moving along the normal goes through.
    const bool fromBehind = Dot(direction, obstacle.FaceNormal()) > LeastClosingRate;
    return fromBehind || StaysOffPlane(volume, direction * length, obstacle);
}

std::optional<Touch> Advance(const Convex& volume, const Bounds& volumeBounds, Vector3 direction, float length,
                             const Convex& obstacle, const Bounds& obstacleBounds) {
    // Each step of the search below travels at least the gap less the padding: so far apart, it runs past the end
    // before its last step.
    const float margin = LeastRadius + BoxSlack + length / MaxRefinements;
    if (!BoxesComeWithin(volume, volumeBounds, direction * length, obstacle, obstacleBounds, margin))
        return std::nullopt;
    // Two sharp volumes are kept 2e-4 apart, while a sphere of radius 0.5 needs no padding.
    const float padding = std::max(0.f, LeastRadius - volume.radius - obstacle.radius);
    const glm::dvec3 start = OffsetBetween(volume, obstacle);

    // The gap is a convex function of the way travelled, so following its tangent never overshoots.
    double travelled = 0;
    std::optional<Touch> touch;
    for (int i = 0; i < MaxRefinements; ++i) {
        const std::optional<Touch> gap = GapAt(volume, start + glm::dvec3(direction) * travelled, obstacle);
        // Overlapping cores give no normal, so the last touch found stands, or none if they
        // overlapped from the start.
        if (!gap) break;
        const float closing = -Dot(direction, gap->normal);
        if (closing < LeastClosingRate) return std::nullopt;
        const float room = gap->distance - padding;
        // A room of 1 closing at a rate of 0.5 allows 2 of travel. Negative room, from an overlap,
        // counts as zero, so the volume is never moved backwards.
        travelled += std::max(0.0, double(room) / closing);
        if (travelled > length) return std::nullopt;
        // Here the distance is the way travelled, not the gap as in `MeasureGap`.
        touch = Touch{float(travelled), gap->point, gap->normal};
        if (room < TouchTolerance) break;
    }
    return touch;
}

} // namespace

std::optional<Touch> FirstTouch(const Convex& volume, Vector3 direction, float length, const Convex& obstacle) {
    if (PassesBy(volume, direction, length, obstacle)) return std::nullopt;
    return Advance(volume, volume.GetBounds(), direction, length, obstacle, obstacle.GetBounds());
}

std::optional<Touch> FirstTouch(const Convex& volume, const Bounds& volumeBounds, Vector3 direction, float length,
                                const Convex& obstacle, const Bounds& obstacleBounds) {
    if (PassesBy(volume, direction, length, obstacle)) return std::nullopt;
    return Advance(volume, volumeBounds, direction, length, obstacle, obstacleBounds);
}

} // namespace Torvane
