#include "engine/physics/geometry/CapsuleSlide.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

namespace {

// The capsule stops this far from a surface, so that gliding along it catches on no seam.
constexpr float Clearance = 0.002f;
constexpr float LeastMove = 1e-5f;
constexpr float LeastSupportNormalY = 0.05f;

Vector3 Levelled(Vector3 v) { return {v.x, 0, v.z}; }

} // namespace

CapsuleSlide::CapsuleSlide(const Convex& capsule, std::span<const Convex> obstacles,
                           std::span<const Bounds> obstacleBounds, float slopeLimit, float stepHeight)
    : state{capsule}, obstacles(obstacles), obstacleBounds(obstacleBounds),
      leastGroundNormalY(std::max(std::cos(glm::radians(slopeLimit)) - 1e-4f, LeastSupportNormalY)),
      stepHeight(stepHeight) {}

void CapsuleSlide::Move(Vector3 displacement) {
    PushOutOfObstacles();
    if (displacement.y > 0) MoveVertically(displacement.y);
    const State start = state;
    if (!Walk(Levelled(displacement)) && displacement.y <= 0) TryStep(start, Levelled(displacement));
    if (displacement.y < 0) MoveVertically(displacement.y);
}

float CapsuleSlide::Feet() const { return Center().y - state.capsule.arms[0].y - state.capsule.radius; }

void CapsuleSlide::PushOutOfObstacles() {
    for (int round = 0; round < 2 * MaxSlides; ++round) {
        const Vector3 before = Center();
        Bounds bounds = state.capsule.GetBounds();
        for (size_t i = 0; i < obstacles.size(); ++i) {
            const Vector3 way = WayOut(bounds, i);
            state.capsule.origin += way;
            if (way != Vector3()) bounds = state.capsule.GetBounds();
        }
        if (Center() == before) return;
    }
}

// `bounds` are the capsule's.
Vector3 CapsuleSlide::WayOut(const Bounds& bounds, size_t index) const {
    const Convex& obstacle = obstacles[index];
    std::optional<Touch> gap;
    if (!Intersect(state.capsule, bounds, obstacle, obstacleBounds[index], gap)) return {};
    if (!gap) return WayOutOfCore(obstacle);

    const bool isTriangle = obstacle.core == Convex::Core::Triangle;
    if (isTriangle && Dot(gap->normal, obstacle.FaceNormal()) < 0) return {};
    // Short pushes keep a crowd from shoving the capsule's axis through a wall.
    const float depth = std::min(Clearance - gap->distance, state.capsule.radius / 2);
    return gap->normal.y >= leastGroundNormalY ? Directions::Up * (depth / gap->normal.y) : gap->normal * depth;
}

// The capsule's very axis is in the obstacle, as after being placed there.
Vector3 CapsuleSlide::WayOutOfCore(const Convex& obstacle) const {
    const auto depthAlong = [&](Vector3 out) {
        const Vector3 overlap = obstacle.origin + obstacle.Farthest(out) - Center() - state.capsule.Farthest(-out);
        return Dot(overlap, out) + state.capsule.radius + obstacle.radius + Clearance;
    };
    if (obstacle.core == Convex::Core::Triangle) {
        const Vector3 out = obstacle.FaceNormal();
        return out.y >= leastGroundNormalY ? Directions::Up * (depthAlong(out) / out.y) : out * depthAlong(out);
    }
    if (obstacle.core != Convex::Core::Box) return Directions::Right * (state.capsule.radius / 2);

    Vector3 shortest = Directions::Up * depthAlong(Directions::Up);
    for (const Vector3& arm : obstacle.arms) {
        for (const Vector3& out : {Normalized(arm), -Normalized(arm)}) {
            // Below a box there is usually the ground.
            if (out == Vector3() || out.y < -0.7f) continue;
            if (depthAlong(out) < Magnitude(shortest)) shortest = out * depthAlong(out);
        }
    }
    return shortest;
}

// Follows gentle ground, and treats anything steeper as an upright wall. Returns whether the way was free of walls.
bool CapsuleSlide::Walk(Vector3 way) {
    const Vector3 wanted = way;
    bool free = true;
    for (int i = 0; i < MaxSlides && Dot(way, wanted) > 0; ++i) {
        const std::optional<Contact> contact = Advance(way);
        if (!contact) break;
        Record(*contact);
        const Vector3 normal = contact->normal;
        if (normal.y >= leastGroundNormalY) {
            const float length = Magnitude(way);
            way.y = -Dot(Levelled(way), normal) / normal.y;
            way *= length / Magnitude(way);
        } else {
            free = false;
            const Vector3 wall = Normalized(Levelled(normal));
            way = Levelled(way) - wall * std::min(0.f, Dot(way, wall));
        }
    }
    return free;
}

// Walks the way again from higher up, and keeps the outcome if it leads farther and ends on a footing within reach.
void CapsuleSlide::TryStep(const State& start, Vector3 way) {
    const State blocked = state;
    state = start;
    const float highestFooting = Feet() + stepHeight;

    Vector3 lift = Directions::Up * stepHeight;
    Advance(lift);
    Walk(way);
    bool better = Dot(Center() - blocked.capsule.origin, Normalized(way)) > Clearance / 2;
    Vector3 drop = Directions::Down * (Center().y - start.capsule.origin.y);
    if (const std::optional<Contact> landing = better ? Advance(drop) : std::nullopt) {
        const std::optional<Vector3> footing = FootingAt(*landing);
        better = footing && landing->point.y <= highestFooting;
        if (better) Record({landing->obstacle, landing->point, *footing});
        state.grounded = true;
    }
    if (!better) state = blocked;
}

// Stops at a footing or a ceiling, and slides along anything steeper.
void CapsuleSlide::MoveVertically(float height) {
    Vector3 way = Directions::Up * height;
    std::optional<Vector3> previous;
    for (int i = 0; i < MaxSlides && way.y * height > 0; ++i) {
        const std::optional<Contact> contact = Advance(way);
        if (!contact) return;
        const Vector3 normal = contact->normal;
        const std::optional<Vector3> footing = height < 0 ? FootingAt(*contact) : std::nullopt;
        Record({contact->obstacle, contact->point, footing.value_or(normal)});
        state.grounded |= height < 0 && normal.y > LeastSupportNormalY;
        if (footing || normal.y <= -leastGroundNormalY) return;

        const Vector3 slid = way - normal * Dot(way, normal);
        const bool inCrease = previous && Dot(slid, *previous) < 0;
        way = inCrease ? Project(way, Normalized(Cross(normal, *previous))) : slid;
        previous = normal;
    }
}

// Moves as far along the way as is free, and leaves the rest in `way`.
std::optional<CapsuleSlide::Contact> CapsuleSlide::Advance(Vector3& way) {
    const float length = Magnitude(way);
    if (length < LeastMove) return std::nullopt;
    const Vector3 direction = way / length;

    size_t obstacle = 0;
    const std::optional<Touch> touch = Nearest(state.capsule, direction, length + Clearance, obstacle);
    float travel = length;
    if (touch) {
        travel = touch->distance + Clearance / Dot(direction, touch->normal);
        if (travel < Clearance / 4) travel = 0;
    }
    state.capsule.origin += direction * travel;
    way = direction * (length - travel);
    if (!touch) return std::nullopt;
    return Contact{obstacle, touch->point, touch->normal};
}

// The normal of the ground that can be stood on here. On the edge of a step that is the normal of its top.
std::optional<Vector3> CapsuleSlide::FootingAt(const Contact& contact) const {
    if (contact.normal.y >= leastGroundNormalY) return contact.normal;
    if (contact.point.y > Feet() + stepHeight) return std::nullopt;

    const Vector3 above = contact.point - Normalized(Levelled(contact.normal)) * 0.02f + Directions::Up * 0.05f;
    size_t obstacle = 0;
    const std::optional<Touch> top = Nearest(Convex::Sphere(above, 0), Directions::Down, 0.1f, obstacle);
    if (!top || top->normal.y < leastGroundNormalY) return std::nullopt;
    return top->normal;
}

std::optional<Touch> CapsuleSlide::Nearest(const Convex& volume, Vector3 direction, float length,
                                           size_t& obstacle) const {
    std::optional<Touch> nearest;
    const Bounds bounds = volume.GetBounds();
    for (size_t i = 0; i < obstacles.size(); ++i) {
        if (const std::optional<Touch> touch =
                FirstTouch(volume, bounds, direction, length, obstacles[i], obstacleBounds[i])) {
            nearest = touch;
            length = touch->distance;
            obstacle = i;
        }
    }
    return nearest;
}

} // namespace Torvane
