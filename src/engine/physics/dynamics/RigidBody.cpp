/*
 * Holds the game's side of a body: its settings, its velocity, and whether it is simulated at all.
 * A change that makes the solver's double outdated raises `revision`, and the next step then
 * rebuilds or drops the double.
 */
#include "engine/physics/dynamics/RigidBody.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace Torvane {

REGISTER(RigidBody);
REGISTER(RagdollJoint);

void RigidBody::Describe(Fields& f) {
    f("mass", mass);
    f("linearDamping", linearDamping);
    f("angularDamping", angularDamping);
    f("isKinematic", isKinematic);
    f("useGravity", useGravity);
}

void RigidBody::OnValidate() { mass = std::max(mass, 0.001f); }

void RigidBody::WhenEnabled() {
    if (IsSimulated()) World::Get<PhysicsWorld>().StartSimulating(*this);
}

bool RigidBody::IsSimulated() const { return !isKinematic && IsActiveAndEnabled() && !HasMover(); }

bool RigidBody::HasMover() const {
    const uint32_t revision = Host()->ComponentsRevision();
    // The new revision is stored in the same expression that compares it. The optional starts
    // empty and equals no revision, so the first call always searches.
    if (std::exchange(moverRevision, revision) != revision) hasMover = bool(FindComponent<CapsuleMover>());
    return hasMover;
}

void RigidBody::SetKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    velocity = angularVelocity = {};
    ++revision;
    // This queues a body that has just become simulated; one that became kinematic is dropped by
    // the next step.
    WhenEnabled();
}

void RigidBody::SetVelocity(Vector3 value) {
    if (!isKinematic && IsFinite(value)) velocity = value;
}

void RagdollJoint::Describe(Fields& f) {
    f("connectedBody", connectedBody);
    f("minAngles", minAngles);
    f("maxAngles", maxAngles);
}

void RagdollJoint::WhenCreated() {
    if (!connectedBody && Host()->Parent()) connectedBody = Host()->Parent()->FindInParents<RigidBody>();
    if (!connectedBody) return;
    const Transform& other = *connectedBody->GetTransform();
    anchor = other.InverseTransformPoint(GetTransform()->Position());
    // Together with the anchor this records the pose at creation, from which the joint's angles
    // are measured.
    restRotation = Inverse(other.Rotation()) * GetTransform()->Rotation();
}

} // namespace Torvane
