#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListeners.h"
#include "engine/physics/colliders/ConvexColliders.h"

#include <optional>
#include <vector>

namespace Torvane {

// The body of a character: an upright capsule that slides along what it meets, climbs steps and refuses steep slopes.
// It has no gravity of its own and passes through the colliders of its own object and below. Setting the object's
// position teleports it.
class CapsuleMover : public CapsuleCollider {
public:
    float slopeLimit = 45; // degrees
    float stepHeight = 0.3f;
    // How far it keeps from other colliders.
    float skinWidth = 0.02f;

    void Describe(Fields& f) override;
    WorldShape BuildShape() const override;

    // Tells the object's `MoverListener`s of each contact. Does nothing while the mover is disabled.
    void Move(Vector3 displacement);

    // Whether the last move was held up by something below.
    bool IsGrounded() const { return grounded; }
    // What the last move achieved, over the length of its frame.
    Vector3 Velocity() const { return velocity; }

private:
    // A collider that gave obstacles, and the index of its first.
    struct ObstacleOwner {
        size_t first = 0;
        Collider* collider = nullptr;
    };

    void GatherObstacles(const Bounds& reach);
    // For immediate use, before anything else may run.
    Collider* OwnerOf(size_t obstacle) const;

    bool grounded = false;
    Vector3 velocity;
    std::vector<Convex> obstacles;
    std::vector<Bounds> obstacleBounds;
    std::vector<ObstacleOwner> obstacleOwners;
    // Its object's listeners, as of a revision of its components.
    std::vector<Ref<MoverListener>> listeners;
    std::optional<uint32_t> listenersRevision;
};

} // namespace Torvane
