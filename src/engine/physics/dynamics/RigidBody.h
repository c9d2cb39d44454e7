#pragma once

#include "engine/scene/Component.h"

#include <optional>

namespace Torvane {

// Lets gravity and collisions move its object, with the solid colliders on it and below it, unless it is kinematic.
// However fast, it does not pass through still colliders. Beside a `CapsuleMover` it always acts as if kinematic.
class RigidBody : public Component {
public:
    void Describe(Fields& f) override;

    float Mass() const { return mass; }
    bool IsKinematic() const { return isKinematic; }
    // Either way the body starts from rest.
    void SetKinematic(bool value);

    // These are ignored while the body is kinematic. A force acts for one fixed step.
    void AddForce(Vector3 force) { AddImpulse(force * Time::FixedStep); }
    void AddImpulse(Vector3 impulse) { SetVelocity(velocity + impulse / mass); }
    void SetVelocity(Vector3 value);
    Vector3 Velocity() const { return velocity; }
    // It has come to rest, and costs little until something disturbs it.
    bool IsAsleep() const { return asleep; }

    void NoteCollidersChanged() { ++revision; }

private:
    friend class Dynamics;
    friend class SimulatedBody;

    void OnValidate() override;
    void WhenEnabled() override;
    bool IsSimulated() const;
    bool HasMover() const;

    float mass = 1;
    // The share of speed that is lost in a second, from 0 to 1.
    float linearDamping = 0, angularDamping = 0.05f;
    bool isKinematic = false, useGravity = true;

    Vector3 velocity, angularVelocity;
    uint32_t revision = 0;
    bool asleep = false, listed = false;
    // Whether a capsule mover shares the object, as of a revision of its components: every step asks.
    mutable std::optional<uint32_t> moverRevision;
    mutable bool hasMover = false;
};

// Hangs its object's body from another at its own origin, for as long as both are simulated.
// The limits are Euler degrees about its own axes, from the pose in which it was created; y stays within 85.
class RagdollJoint : public Component {
public:
    // By default the nearest body above.
    Ref<RigidBody> connectedBody;
    Vector3 minAngles{-30}, maxAngles{30};

    void Describe(Fields& f) override;

private:
    friend class Dynamics;

    void WhenCreated() override;

    // The joint's place in the connected body's space.
    Vector3 anchor;
    Quaternion restRotation;
};

} // namespace Torvane
