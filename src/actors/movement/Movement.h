#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/MoveForce.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <memory>
#include <vector>

namespace Torvane {

class CapsuleMover;
class Collider;

// Whether the actor stands on something, tested once per fixed step around a point near its feet.
class GroundChecker : public Component {
public:
    // True on landing, false on leaving the ground.
    Event<bool> GroundedEvent;
    Vector3 offset;
    RemoteSettableFloat raycastRadius{"collider_radius", 0.3f};
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;

    bool IsGrounded() const { return isGrounded; }
    void SetIsGrounded(bool value);
    virtual void CheckGround();

protected:
    // What the last check found, which the next one tests first.
    Ref<Collider> ground;

private:
    void FixedUpdate() override;

    bool isGrounded = false;
};

class SquareGroundChecker : public GroundChecker {
public:
    Vector3 boxSize{0.5f};

    void Describe(Fields& f) override;
    void CheckGround() override;
};

// Sums the actor's forces once a frame and moves the actor by the result, on the actor's owner.
class Movement : public ActorComponent, public IUpdateable {
public:
    static constexpr float PositionError = 0.01f;

    Event<Vector3> PositionChanged;
    Ref<GroundChecker> groundChecker;
    MoveForceBlockers moveForceBlockers, moveAddForceBlockers;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    // False, and nothing applied, while an add-force blocker exists.
    bool AddForce(MoveForceRef force);
    void RemoveForce(MoveForceRef force);
    void RemoveForce(const MoveForce* force);
    // Exact type only.
    template <class T> Shared<T> FindForce() const {
        for (const MoveForceRef& force : moveForces)
            if (typeid(*force) == typeid(T)) return std::static_pointer_cast<T>(force);
        return nullptr;
    }
    template <class T> std::vector<Shared<T>> FindForces() const {
        std::vector<Shared<T>> found;
        for (const MoveForceRef& force : moveForces)
            if (typeid(*force) == typeid(T)) found.push_back(std::static_pointer_cast<T>(force));
        return found;
    }
    // Jumps and effect pushes.
    void RemoveExternalForces();
    const std::vector<MoveForceRef>& MoveForces() const { return moveForces; }
    bool IsGrounded() const { return groundChecker && groundChecker->IsGrounded(); }
    Ref<Transform> CachedTransform() const { return cachedTransform; }
    Vector3 Velocity() const { return velocity; }

protected:
    void WhenCreated() override;
    void WhenDisabled() override;
    virtual void MovePosition(Vector3 frameVelocity);

private:
    std::vector<MoveForceRef> moveForces;
    Vector3 previousPosition;
    Ref<Transform> cachedTransform;
    float deltaTime = 0;
    Vector3 velocity;
};

// Moves through the capsule body, which slides along what it meets.
class CharacterControllerMovement : public Movement {
public:
    Ref<CapsuleMover> characterController;

protected:
    void WhenCreated() override;
    void MovePosition(Vector3 frameVelocity) override;
};

class PlayerNewMovement : public Movement {};

} // namespace Torvane
