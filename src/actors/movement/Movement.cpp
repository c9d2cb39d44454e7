/*
 * Moves an actor by the sum of its forces and tracks whether it stands on ground. Once a frame
 * UpdateComponent lets the enabled forces update, adds up the accelerations as a velocity and
 * hands velocity times frame time to MovePosition, which sets the transform or, in the capsule
 * variant, pushes the capsule. The ground checkers run apart from this, in the fixed step, and
 * raise GroundedEvent only when their answer changes. An entry in moveForceBlockers halts the
 * whole pass, while moveAddForceBlockers only keeps new forces out.
 */
#include "actors/movement/Movement.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/geometry/Convex.h"

#include <cmath>

namespace Torvane {

REGISTER(GroundChecker);
REGISTER(SquareGroundChecker);
REGISTER(Movement);
REGISTER(CharacterControllerMovement);
REGISTER(PlayerNewMovement);

namespace {

bool WithinError(Vector3 v) {
    return std::abs(v.x) <= Movement::PositionError && std::abs(v.y) <= Movement::PositionError &&
           std::abs(v.z) <= Movement::PositionError;
}

} // namespace

void GroundChecker::Describe(Fields& f) {
    f("offset", offset);
    f("raycastRadius", raycastRadius);
    f("layerMask", layerMask);
}

// The flag changes before the event goes out, so a handler that asks IsGrounded() gets the new
// answer.
void GroundChecker::SetIsGrounded(bool value) {
    if (value == isGrounded) return;
    isGrounded = value;
    GroundedEvent(value);
}

void GroundChecker::FixedUpdate() { CheckGround(); }

// Its own colliders are no ground.
void GroundChecker::CheckGround() {
    const Vector3 centre = GetTransform()->Position() + offset;
    SetIsGrounded(
        Physics::OverlapsAny(Convex::Sphere(centre, raycastRadius), {layerMask, TriggerMode::Ignore, Host()}, ground));
}

void SquareGroundChecker::Describe(Fields& f) {
    GroundChecker::Describe(f);
    f("boxSize", boxSize);
}

// The box turns with the actor, but the offset does not. boxSize is the full edge and is halved
// here: 0.5 reaches 0.25 to each side of the centre.
void SquareGroundChecker::CheckGround() {
    const Ref<Transform> transform = GetTransform();
    SetIsGrounded(
        Physics::OverlapsAny(Convex::Box(transform->Position() + offset, boxSize / 2.f, transform->Rotation()),
                             {layerMask, TriggerMode::Ignore, Host()}, ground));
}

void Movement::WhenCreated() {
    ActorComponent::WhenCreated();
    cachedTransform = GetTransform();
    groundChecker = FindComponent<GroundChecker>();
}

void Movement::WhenDisabled() { RemoveExternalForces(); }

void Movement::UpdateComponent() {
    previousPosition = cachedTransform->Position();
    if (!IsExecutedHere() || !moveForceBlockers.empty()) return;
    deltaTime = Time::Delta();
    // From the end, so that a force may remove itself during its own update.
    for (size_t i = moveForces.size(); i-- > 0;) {
        // An update may take several forces off. If the last of three removes two, the size is 1
        // and index 1 must be skipped.
        if (i >= moveForces.size()) continue;
        // This copy keeps the force alive when its update takes it off the list.
        const MoveForceRef force = moveForces[i];
        if (force->Enable()) force->Update(deltaTime);
    }
    velocity = Vector3();
    for (size_t i = moveForces.size(); i-- > 0;) velocity += moveForces[i]->acceleration;
    MovePosition(velocity * deltaTime);
    const Vector3 position = cachedTransform->Position();
    if (!WithinError(position - previousPosition)) PositionChanged(position);
}

void Movement::MovePosition(Vector3 frameVelocity) {
    if (!WithinError(frameVelocity)) cachedTransform->SetPosition(cachedTransform->Position() + frameVelocity);
}

bool Movement::AddForce(MoveForceRef force) {
    if (!force || !moveAddForceBlockers.empty()) return false;
    moveForces.push_back(force);
    force->Apply(this);
    return true;
}

void Movement::RemoveForce(MoveForceRef force) {
    if (!force) return;
    const auto found = std::ranges::find(moveForces, force);
    if (found != moveForces.end()) moveForces.erase(found);
    force->Reset();
}

void Movement::RemoveForce(const MoveForce* force) {
    const auto found = std::ranges::find_if(moveForces, [&](const MoveForceRef& f) { return f.get() == force; });
    if (found != moveForces.end()) RemoveForce(MoveForceRef(*found));
}

void Movement::RemoveExternalForces() {
    // Loops over a copy, since RemoveForce erases from moveForces and would break a loop over it.
    for (const MoveForceRef& force : std::vector(moveForces))
        if (dynamic_cast<const AntiGravityMoveForce*>(force.get())) RemoveForce(force);
}

void CharacterControllerMovement::WhenCreated() {
    Movement::WhenCreated();
    characterController = FindComponent<CapsuleMover>();
}

void CharacterControllerMovement::MovePosition(Vector3 frameVelocity) {
    // Compares squares: 1e-10 stands for a length of 0.00001, and shorter steps are skipped.
    if (!characterController || SqrMagnitude(frameVelocity) < 1e-10f) return;
    characterController->Move(frameVelocity);
}

} // namespace Torvane
