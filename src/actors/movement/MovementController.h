/*
 * Holds the state that turns a frame's input into forces on a Movement, with the settings, events
 * and blocker lists that other code uses to steer it. Move calls only add to moveDirection, which
 * the late update reads once and clears, while a jump adds its force at once. The walk, gravity
 * and slip forces are kept from creation on, while the landing glide comes and goes. Accessors
 * that read actorMoveForce need WhenCreated to have run first.
 */
#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/LevitationModule.h"
#include "actors/movement/MoveForce.h"
#include "engine/physics/PhysicsListeners.h"
#include "foundation/components/IUpdateable.h"

namespace Torvane {

class Movement;
class PlayerController;

// Turns move input, jumps and ground contact into forces: the walk, gravity and the slope slide, a take-off
// impulse, jumps and levitation. It keeps the blockers through which spells and effects freeze the actor.
class MovementController : public ActorComponent, public ILateUpdateable, public MoverListener {
public:
    Event<> OnJump, OnAirJump, OnActorStay, OnActorBlocked;
    // The normalised local input of a frame that had some.
    Event<Vector3> OnActorMove;
    LevitationModule levitation;
    RemoteSettableModifiableFloat gravitySpeed{"gravity_speed", 9.81f};
    RemoteSettableFloat moveSpeed{"speed", 6};
    RemoteSettableFloat shiftMoveCoefficient{"shift_coefficient", 0.8f};
    RemoteSettableFloat backMoveCoefficient{"back_coefficient", 0.3f};
    RemoteSettableModifiableFloat slipAngle{"slip_angle", 50};
    RemoteSettableModifiableFloat slipLimit{"slip_limit", 80};
    RemoteSettableModifiableFloat slipSpeed{"slip_speed", 0.01f};
    RemoteSettableModifiableFloat slipDamping{"slip_damping", 4.25f};
    // In degrees, from the last surface touched: 0 is flat, 90 a wall. It keeps its value after
    // contact ends.
    float hitAngle = 0;
    Vector3 hitNormal;
    RemoteSettableInt airJumpLimit{"air_jump_limit", 1};
    RemoteSettableFloat jumpSpeed{"jump_speed", 10};
    RemoteSettableFloat jumpTime{"jump_time", 0.5f};
    Curve jumpSpeedCurve = Curve::Constant(1);
    RemoteSettableFloat impulseMovementSlow{"impulse_movement_slow", 0.3f};
    // Starts at 0, so there is no air jump until the first landing fills it from airJumpLimit.
    int airJumpLeft = 0;
    // Entries in jumpBlockers refuse both kinds of jump. Entries in actorMoveBlockers drop move
    // input, while gravity and the other forces go on.
    MoveForceBlockers jumpBlockers, actorMoveBlockers;
    std::vector<SpeedModifier> jumpSpeedModifiers;
    Ref<Movement> movement;
    Ref<PlayerController> playerController;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void DescribeOperations(Operations& op) override;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void LateUpdateComponent() override;
    void WhenMoverTouched(const PhysicsHit& contact) override;

    // Local axes, with x to the right and z ahead. Calling one of these twice in a frame still
    // gives a unit step, as the sum is normalised.
    void MoveForward() { AddMoveInput({0, 0, 1}); }
    void MoveLeft() { AddMoveInput({-1, 0, 0}); }
    void MoveRight() { AddMoveInput({1, 0, 0}); }
    void MoveBack() { AddMoveInput({0, 0, -1}); }
    void Jump();
    void LevitationPressed() { levitation.LevitationPressed(); }
    void LevitationUnpressed() { levitation.LevitationUnpressed(); }

    void AddMovementBlocker(const MoveForceBlockerRef& blocker);
    void RemoveMovementBlocker(const MoveForceBlockerRef& blocker);
    void ClearMovementBlocker();
    void AddMovementAddForceBlocker(const MoveForceBlockerRef& blocker);
    void RemoveMovementAddForceBlocker(const MoveForceBlockerRef& blocker);
    void ClearMovementAddForceBlocker();
    void AddActorSpeedModifier(SpeedModifier modifier);
    void RemoveActorSpeedModifier(const SpeedModifier& modifier);
    // The glide of a drop onto the map replaces the walk until it is taken off again.
    void EnableLandingMoveForce(Shared<LandingFallMoveForce> force);
    void DisableLandingMoveForce();
    const Shared<LandingFallMoveForce>& GetLandingFallMoveForce() const { return landingFallMoveForce; }
    // The character's own speed.
    void SetMoveSpeed(float value);

    bool IsGrounded() const;
    // Whether the last move input was refused. Blockers that come or go do not change it until
    // input arrives again.
    bool IsActorBlocked() const { return actorBlocked; }
    float ActorMoveAngle() const { return actorMoveForce->angle; }
    Vector3 LastActorMoveDirection() const { return lastActorMoveDirection; }
    Ref<Movement> GetMovement() const { return movement; }
    const Shared<DirectionMoveForce>& ActorMoveForce() const { return actorMoveForce; }
    // Displacement since the start of the last late update, so a handler of OnActorMove or
    // OnActorStay reads it as zero unless something has just moved the actor.
    Vector3 MoveDelta() const;
    float DirectionMoveAccelaration() const;
    Ref<Transform> CachedTransform() const { return cachedTransform; }

    // Only the body's owner tells its peers that it jumped.
    void RpcOnJump() {
        if (IsRpcFromOwner()) OnJump();
    }
    void RpcOnAirJump() {
        if (IsRpcFromOwner()) OnAirJump();
    }

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void AddMoveInput(Vector3 local);
    bool IsMovementBlocked();
    void AddJumpForce();
    void ResetJumpLeft(bool isGrounded);
    void OnTakeOff(bool isGrounded);

    Vector3 moveDirection;
    Shared<DirectionMoveForce> actorMoveForce;
    Shared<GravityMoveForce> gravityMoveForce;
    Shared<SlipMoveForce> slipMoveForce;
    // Null while no glide runs; the walk force is blocked for as long as this is set.
    Shared<LandingFallMoveForce> landingFallMoveForce;
    // One marker kept for the controller's lifetime, so that ending a glide takes out the same one
    // that starting it put in.
    MoveForceBlockerRef mainMoveForceBlocker = MakeShared<MoveForceBlocker>();
    // Read at take-off; zero when the last late update had no input.
    Vector3 lastActorMoveDirection;
    bool actorBlocked = false;
    Vector3 previousPosition;
    Ref<Transform> cachedTransform;
};

class PlayerMovementController : public MovementController {};

} // namespace Torvane
