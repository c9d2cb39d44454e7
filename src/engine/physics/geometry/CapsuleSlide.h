/*
 * The capsule's place, its grounded flag and the contacts it met are kept together in one copyable
 * state, which the accessors read and the private steps work on. Obstacles and their bounds are
 * only viewed through spans, not owned, so the arrays behind both must outlive this object.
 */
#pragma once

#include "engine/physics/geometry/Convex.h"

#include <array>
#include <optional>
#include <span>

namespace Torvane {

// Works out one move of an upright capsule among convex obstacles: first up, then sideways, then down.
class CapsuleSlide {
public:
    static constexpr int MaxSlides = 4;
    // With four slides this gives room for 9 contacts. `Record` writes without checking the count,
    // so a change that lets one move record more has to raise this as well.
    static constexpr size_t MaxContacts = 2 * MaxSlides + 1;

    struct Contact {
        size_t obstacle = 0; // an index
        Vector3 point, normal;
    };

    // Each obstacle comes with the bounds that its `GetBounds` gives.
    CapsuleSlide(const Convex& capsule, std::span<const Convex> obstacles, std::span<const Bounds> obstacleBounds,
                 float slopeLimit, float stepHeight);

    void Move(Vector3 displacement);

    Vector3 Center() const { return state.capsule.origin; }
    bool IsGrounded() const { return state.grounded; }
    // The span points into this object's own array: it must not outlive the object, and later
    // changes to the state show through it.
    std::span<const Contact> Contacts() const { return {state.contacts.data(), state.contactCount}; }

private:
    struct State {
        Convex capsule;
        bool grounded = false;
        std::array<Contact, MaxContacts> contacts;
        size_t contactCount = 0;
    };

    void PushOutOfObstacles();
    Vector3 WayOut(const Bounds& bounds, size_t obstacle) const;
    Vector3 WayOutOfCore(const Convex& obstacle) const;
    bool Walk(Vector3 way);
    void TryStep(const State& start, Vector3 way);
    void MoveVertically(float height);
    std::optional<Contact> Advance(Vector3& way);
    std::optional<Vector3> FootingAt(const Contact& contact) const;
    std::optional<Touch> Nearest(const Convex& volume, Vector3 direction, float length, size_t& obstacle) const;
    void Record(const Contact& contact) { state.contacts[state.contactCount++] = contact; }
    float Feet() const;

    State state;
    std::span<const Convex> obstacles;
    std::span<const Bounds> obstacleBounds;
    float leastGroundNormalY, stepHeight;
};

} // namespace Torvane
