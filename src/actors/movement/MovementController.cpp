/*
 * Feeds an actor's input and ground contact into its Movement as forces. Operations add to
 * moveDirection during the frame; LateUpdateComponent normalises the sum, raises OnActorMove or
 * OnActorStay, steers the walk force and clears the sum. WhenCreated builds the lasting forces and
 * WhenStarted adds them to movement, so the first must run before the second. Contacts set the
 * slope angle that Jump and the slip force use, and GroundedEvent refills the air jumps on landing
 * or adds an impulse on take-off.
 */
#include "actors/movement/MovementController.h"

#include "actors/movement/Movement.h"
#include "actors/player/PlayerController.h"
#include "engine/maths/Scalar.h"
#include "visuals/camera/CameraSnapGroup.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(MovementController);
REGISTER(PlayerMovementController);

void MovementController::Describe(Fields& f) {
    f("levitation", levitation);
    f("gravitySpeed", gravitySpeed);
    f("moveSpeed", moveSpeed);
    f("shiftMoveCoefficient", shiftMoveCoefficient);
    f("backMoveCoefficient", backMoveCoefficient);
    f("slipAngle", slipAngle);
    f("slipLimit", slipLimit);
    f("slipSpeed", slipSpeed);
    f("slipDamping", slipDamping);
    f("airJumpLimit", airJumpLimit);
    f("jumpSpeed", jumpSpeed);
    f("jumpTime", jumpTime);
    f("jumpSpeedCurve", jumpSpeedCurve);
    f("impulseMovementSlow", impulseMovementSlow);
    f("movement", movement);
    f("playerController", playerController);
}

void MovementController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcOnJump", &MovementController::RpcOnJump);
    rpc("RpcOnAirJump", &MovementController::RpcOnAirJump);
}

void MovementController::DescribeOperations(Operations& op) {
    op("MoveForward", &MovementController::MoveForward);
    op("MoveLeft", &MovementController::MoveLeft);
    op("MoveRight", &MovementController::MoveRight);
    op("MoveBack", &MovementController::MoveBack);
    op("Jump", &MovementController::Jump);
    op("LevitationPressed", &MovementController::LevitationPressed);
    op("LevitationUnpressed", &MovementController::LevitationUnpressed);
}

void MovementController::WhenCreated() {
    ActorComponent::WhenCreated();
    cachedTransform = GetTransform();
    actorMoveForce = MakeShared<DirectionMoveForce>(Vector2(), moveSpeed, shiftMoveCoefficient, backMoveCoefficient);
    gravityMoveForce = MakeShared<GravityMoveForce>(Vector3(0, -1, 0), gravitySpeed);
    slipMoveForce =
        MakeShared<SlipMoveForce>(slipAngle, slipLimit, slipSpeed, slipDamping, Vector3(0, -1, 0), slipSpeed);
}

void MovementController::WhenStarted() {
    previousPosition = cachedTransform->Position();
    if (movement) {
        movement->AddForce(actorMoveForce);
        movement->AddForce(gravityMoveForce);
        movement->AddForce(slipMoveForce);
        if (movement->groundChecker) {
            movement->groundChecker->GroundedEvent.Add(this, &MovementController::ResetJumpLeft);
            movement->groundChecker->GroundedEvent.Add(this, &MovementController::OnTakeOff);
        }
    }
    levitation.Init(movement, this);
}

void MovementController::WhenDestroyed() {
    if (movement && movement->groundChecker) movement->groundChecker->GroundedEvent.RemoveAll(this);
}

// Runs only when move input arrives, so the flag and the event follow attempts to move, not the
// list itself. The event goes out on the first refused input, and the flag falls with the next
// accepted one.
bool MovementController::IsMovementBlocked() {
    if (!actorMoveBlockers.empty()) {
        if (!actorBlocked) {
            actorBlocked = true;
            OnActorBlocked();
        }
        return true;
    }
    actorBlocked = false;
    return false;
}

void MovementController::AddMoveInput(Vector3 local) {
    if (!IsMovementBlocked()) moveDirection += local;
}

void MovementController::LateUpdateComponent() {
    previousPosition = cachedTransform->Position();
    if (!IsExecutedHere()) return;
    // Forward and right sum to (1, 0, 1) and become about (0.707, 0, 0.707), so a diagonal asks
    // for no more speed than a straight step. Forward and back cancel to zero, which counts as
    // staying.
    const Vector3 direction = SqrMagnitude(moveDirection) > 0 ? Normalized(moveDirection) : Vector3();
    if (SqrMagnitude(direction) > 0)
        OnActorMove(direction);
    else
        OnActorStay();
    lastActorMoveDirection = direction;
    // The walk follows the axes of the camera group when there is one, otherwise the actor's own.
    const Ref<Transform> frame = playerController && playerController->cameraSnapGroup
                                     ? playerController->cameraSnapGroup->GetTransform()
                                     : cachedTransform;
    const Vector3 world = frame->TransformDirection(direction);
    actorMoveForce->UpdateMoveDirection(Vector2(world.x, world.z));
    // The glide gets the local direction, not the world one that the walk gets.
    if (landingFallMoveForce) landingFallMoveForce->UpdateMoveDirection(Vector2(direction.x, direction.z));
    moveDirection = Vector3();
}

void MovementController::EnableLandingMoveForce(Shared<LandingFallMoveForce> force) {
    if (!force || !movement) return;
    // The old glide goes first, so it does not linger in movement and its marker leaves the walk's
    // blockers before the new one is added.
    if (landingFallMoveForce) DisableLandingMoveForce();
    landingFallMoveForce = std::move(force);
    movement->AddForce(landingFallMoveForce);
    AddBlocker(actorMoveForce->blockers, mainMoveForceBlocker);
}

void MovementController::DisableLandingMoveForce() {
    if (!landingFallMoveForce) return;
    if (movement) movement->RemoveForce(landingFallMoveForce);
    landingFallMoveForce = nullptr;
    RemoveBlocker(actorMoveForce->blockers, mainMoveForceBlocker);
}

void MovementController::WhenMoverTouched(const PhysicsHit& contact) {
    hitNormal = contact.normal;
    // Angle in degrees between the surface normal and straight up: 0 on a flat floor, 90 at a
    // wall. Rounding can push the dot product just past 1, where acos would give NaN, hence the
    // clamp.
    hitAngle = std::acos(std::clamp(Dot(Normalized(contact.normal), Vector3(0, 1, 0)), -1.f, 1.f)) * DegreesPerRadian;
    slipMoveForce->hitNormal = hitNormal;
    slipMoveForce->hitAngle = hitAngle;
}

bool MovementController::IsGrounded() const { return movement && movement->IsGrounded(); }

void MovementController::Jump() {
    if (!jumpBlockers.empty()) return;
    if (IsGrounded()) {
        // With slipAngle at 50, a slope of 50 degrees or more refuses the jump, and no air jump is
        // spent. The angle is that of the last contact.
        if (hitAngle >= slipAngle) return;
        AddJumpForce();
        OnJump();
        Rpc("RpcOnJump", RpcTargets::Others);
        return;
    }
    // With a limit of 1, landing sets the count to 1, a jump from the ground leaves it alone, the
    // first press in the air takes it to 0 and the next is refused.
    if (airJumpLeft <= 0) return;
    AddJumpForce();
    OnAirJump();
    Rpc("RpcOnAirJump", RpcTargets::Others);
    --airJumpLeft;
}

void MovementController::AddJumpForce() {
    const auto force = MakeShared<JumpMoveForce>(Vector3(0, 1, 0), jumpSpeed, jumpSpeedCurve, jumpTime);
    for (const SpeedModifier& modifier : jumpSpeedModifiers) force->AddSpeedModifier(modifier);
    if (movement) movement->AddForce(force);
}

void MovementController::ResetJumpLeft(bool isGrounded) {
    if (isGrounded) airJumpLeft = airJumpLimit;
}

// Adds an impulse along the last walk direction, whether the actor jumped or stepped off an edge.
// The direction is turned by the actor's own transform, and is zero if the last frame had no
// input.
void MovementController::OnTakeOff(bool isGrounded) {
    if (isGrounded || !movement) return;
    const Vector3 direction = cachedTransform->TransformDirection(lastActorMoveDirection);
    movement->AddForce(MakeShared<ImpulseForce>(direction, moveSpeed, impulseMovementSlow, ForceType::Constant));
}

// Stops Movement's whole update, gravity included, where actorMoveBlockers only drops move input.
void MovementController::AddMovementBlocker(const MoveForceBlockerRef& blocker) {
    if (movement) AddBlocker(movement->moveForceBlockers, blocker);
}

void MovementController::RemoveMovementBlocker(const MoveForceBlockerRef& blocker) {
    if (movement) RemoveBlocker(movement->moveForceBlockers, blocker);
}

// Takes out the markers of all owners, not just the caller's.
void MovementController::ClearMovementBlocker() {
    if (movement) movement->moveForceBlockers.clear();
}

// Only new forces are refused; those already in the list go on working.
void MovementController::AddMovementAddForceBlocker(const MoveForceBlockerRef& blocker) {
    if (movement) AddBlocker(movement->moveAddForceBlockers, blocker);
}

void MovementController::RemoveMovementAddForceBlocker(const MoveForceBlockerRef& blocker) {
    if (movement) RemoveBlocker(movement->moveAddForceBlockers, blocker);
}

void MovementController::ClearMovementAddForceBlocker() {
    if (movement) movement->moveAddForceBlockers.clear();
}

void MovementController::AddActorSpeedModifier(SpeedModifier modifier) {
    actorMoveForce->AddSpeedModifier(std::move(modifier));
}

void MovementController::RemoveActorSpeedModifier(const SpeedModifier& modifier) {
    actorMoveForce->RemoveSpeedModifier(modifier);
}

void MovementController::SetMoveSpeed(float value) { actorMoveForce->SetSpeed(value); }

Vector3 MovementController::MoveDelta() const { return cachedTransform->Position() - previousPosition; }

// Current walk speed as a share of the base setting: 4.8 against 6 gives 0.8. A base of zero
// returns 0 instead of dividing by it.
float MovementController::DirectionMoveAccelaration() const {
    return moveSpeed.value != 0 ? actorMoveForce->CurrentSpeed() / moveSpeed.value : 0;
}

} // namespace Torvane
