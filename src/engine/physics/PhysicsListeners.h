// What a component implements to hear from physics. It is told even while it is disabled.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

namespace Torvane {

// For a component beside either collider of a pair, or beside the rigid body above it. A pair counts if one is a
// trigger and one is mobile: a capsule mover, part of a rigid body, or a trigger that has moved since its first step.
// Told in the fixed step. No exit follows when either collider is disabled or destroyed.
class TriggerListener {
public:
    virtual void WhenTriggerEntered(Ref<Collider> /*other*/) {}
    virtual void WhenTriggerExited(Ref<Collider> /*other*/) {}

protected:
    ~TriggerListener() = default;
};

// For a component beside a simulated rigid body: told in each fixed step, until the body sleeps, of all that it
// touches.
class CollisionListener {
public:
    virtual void WhileTouching(const PhysicsHit& contact) = 0;

protected:
    ~CollisionListener() = default;
};

// For a component beside a capsule mover: told, before `Move` returns, of each contact in turn. The ground comes last.
class MoverListener {
public:
    virtual void WhenMoverTouched(const PhysicsHit& contact) = 0;

protected:
    ~MoverListener() = default;
};

} // namespace Torvane
