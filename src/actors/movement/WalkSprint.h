#pragma once

#include "actors/ActorEntity.h"
#include "actors/movement/MoveForce.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class Health;
class MovementController;
class SpellController;

// A slow walk that the player toggles; the others hear of it so that steps and animation match.
class Walk : public ActorComponent {
public:
    Event<bool> WalkModeSwitched;
    RemoteSettableFloat frontSpeedCoefficient{"walk_front_speed_coefficient", 0.25f};
    RemoteSettableFloat shiftSpeedCoefficient{"walk_shift_speed_coefficient", 0.25f};
    RemoteSettableFloat backSpeedCoefficient{"walk_back_speed_coefficient", 0.25f};
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;
    void DescribeOperations(Operations& op) override;

    bool InWalk() const { return isWalkActive; }
    void SwitchWalk();
    // Only the body's owner tells its peers how it walks.
    void RpcSwitchWalkMode(bool state) {
        if (IsRpcFromOwner()) WalkModeSwitched(state);
    }

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    SpeedModifier WalkSpeedModifier();

    Curve curve;
    bool isWalkActive = false;
};

// A fast run that starts by itself after running straight ahead on the ground for a while.
class Sprint : public ActorComponent, public IUpdateable {
public:
    RemoteSettableFloat speedCoefficient{"sprint_speed_coefficient", 5};
    RemoteSettableFloat activationTime{"sprint_activation_time", 5};
    Ref<MovementController> movementController;

    void Describe(Fields& f) override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    bool IsSprintActive() const { return isSprintActive; }
    void ActivateSprint();
    // Also restarts the countdown.
    void InterruptSprint();

private:
    void WhenStarted() override { activationTimeLeft = activationTime; }
    void WhenDestroyed() override { InterruptSprint(); }
    SpeedModifier SprintSpeedModifier() const;

    float activationTimeLeft = 0;
    bool isSprintActive = false;
};

// Whatever breaks a run: a turn, a stop, damage, a long flight, walking, levitation.
class SprintInterruptors : public ActorComponent, public IUpdateable {
public:
    RemoteSettableFloat maxSprintAngle{"max_sprit_angle", 45};
    RemoteSettableFloat maxSprintAirTime{"max_sprit_air_time", 0.5f};
    Ref<Sprint> sprint;
    Ref<MovementController> movementController;
    Ref<SpellController> spellController;
    Ref<Health> health;
    Ref<Walk> walk;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;
    void InterruptSprint();

private:
    void WhenDestroyed() override;
    void OnActorMove(Vector3 direction);
    void OnGrounded(bool isGrounded);

    float airTimeLeft = 0;
    bool subscribed = false;
};

} // namespace Torvane
