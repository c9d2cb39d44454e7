#pragma once

#include "engine/physics/colliders/Collider.h"
#include "engine/physics/dynamics/NativeShape.h"
#include "engine/physics/dynamics/RigidBody.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <vector>

namespace Torvane {

// The solver's double of a rigid body, made from the colliders that the body has at that moment.
class SimulatedBody {
public:
    SimulatedBody(RigidBody& body, btDynamicsWorld& world);
    ~SimulatedBody();

    Ref<Collider> MainCollider() const { return mainCollider; }
    Ref<RigidBody> Body() const { return body; }
    btRigidBody& Native() const { return *native; }
    bool IsCurrent() const { return body && body->IsSimulated() && body->revision == revision; }
    int Depth() const { return depth; }
    // All that it may touch in the next step.
    Bounds Reach() const;
    bool Meets(const Collider& other) const { return mainCollider && mainCollider->Meets(other); }
    // A pose relative to the object, as the solver needs it: relative to the centre of mass.
    btTransform FrameAt(Vector3 offset, Quaternion rotation) const;

    // Takes over what the game has done to the body since the last step.
    void Read();
    // Undoes the part of the last step that took the centre through the shape.
    std::optional<Touch> StopAt(const WorldShape& obstacle);
    void Write();
    // To be called once all bodies are written, as each moves those below it.
    void RememberPose();

private:
    void BuildShape();
    btTransform CenterPose() const;

    Ref<RigidBody> body;
    btDynamicsWorld& world;
    uint32_t revision;
    int depth = 0;
    Ref<Collider> mainCollider;
    Vector3 centerOfMass, centerBeforeStep;
    Vector3 knownPosition;
    Quaternion knownRotation;
    std::vector<NativeShape> parts;
    btCompoundShape compound{false};
    std::unique_ptr<btRigidBody> native;
};

// Lets the solver's objects lead back to the colliders that they stand for.
void LinkToCollider(btCollisionObject& object, Ref<Collider>& collider);
Ref<Collider> LinkedCollider(const btCollisionObject& object);

} // namespace Torvane
