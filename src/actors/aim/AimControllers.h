#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/physics/Physics.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <array>
#include <map>
#include <vector>

namespace Torvane {

class CameraSnapGroup;
class ConsoleAimHelper;
class Health;
class ITargetable;
class PlayerController;

class IAimGetable {
public:
    virtual Vector3 GetAimDirection() const = 0;

protected:
    ~IAimGetable() = default;
};

// Where an actor looks, and the heading that its body turns to.
class BaseAimController : public ActorComponent, public IAimGetable {
public:
    Vector3 GetAimDirection() const override { return LookDirection(); }
    // Pitch and yaw in degrees.
    virtual Vector2 TargetRotation() const = 0;
    virtual void SetTargetRotationValue(Vector2 rotation) = 0;
    virtual Vector3 LookDirection() const = 0;
    virtual Vector3 LookOrigin() const = 0;
    virtual Vector3 PlayerLookDirection() const = 0;
};

// The player's aim: drags on the right half of the screen (or the right mouse button) turn the camera rig, and the
// body follows its yaw, or a yaw that dashes and the automatic turn force on it.
class PlayerAimController : public BaseAimController, public IUpdateable {
public:
    Event<> OnInputRecieved, OnPlayerRotate, OnStartAim, OnEndAim;
    RemoteSettableFloat mobileSensitivity{"mobile_sensitivity", 0.01f};
    RemoteSettableFloat mobileMaxRotationSpeed{"max_rotation_speed", 15};
    RemoteSettableFloat xSensitivityDecreaseCoef{"x_sensitivity_decrease", 1.8f};
    RemoteSettableFloat playerRotationSpeed{"player_rotation_speed", 10};
    float minPerceivedAngle = 0.001f;
    Ref<Transform> cameraContainer;
    Vector2 aimOffset{-28, 0};
    Vector2 xCameraLimits{-90, 90};
    Vector2 yCameraLimits{-360, 360};
    Vector2 sensitivity{2, 2};
    Ref<ConsoleAimHelper> consoleAimHelper;
    Ref<CameraSnapGroup> cameraSnapGroup;
    Vector2 consoleAimOffset;
    bool forcedToRotate = false;
    float forcedAngle = 0;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;
    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    Vector2 TargetRotation() const override { return targetRotation; }
    // Clamped to the camera's limits.
    void SetTargetRotationValue(Vector2 rotation) override;
    // Wrapped and offset by the aim offset.
    void SetTargetRotation(Vector2 rotation);
    Vector3 LookDirection() const override;
    Vector3 LookOrigin() const override;
    Vector3 PlayerLookDirection() const override;
    bool IsInputReceived() const { return isInputReceived; }

    void UpdateTargetDirectionInput(float yEulerAxis, float xEulerAxis);
    void PerformRotationAlignment();
    void StartForceRotate(float angle);
    void UpdateForceAngle(float angle) { forcedAngle = angle; }
    void StopForceRotate() { forcedToRotate = false; }
    void RotatePlayerOnTargetAngle(float angle, float duration);
    void SetSensitivity(float value) { sensitivity = {value, value}; }

private:
    void WhenDestroyed() override;
    void TouchAim();
    void TiltCamera();
    void TurnActor();
    void StopFollowing() { startedTouchFollowing = false; }
    Routine ForcedFor(float duration);

    int followedFinger = -1;
    Vector2 startingPosition;
    bool startedTouchFollowing = false;
    bool isInputReceived = false;
    Vector2 targetRotation;
    Ref<Health> health;
};

// Aim assistance: scans the aim corridor for enemies each frame and focuses the one nearest the aim ray.
class ConsoleAimHelper : public Component {
public:
    Event<> OnStartedToFocus, OnTargetFocused, OnTargetLostFocus, OnTargetLeftShootingDistance,
        OnTargetCameIntoShootingDistance;
    Event<const std::vector<Ref<ITargetable>>&> OnTargetsListUpdated;
    RemoteSettableFloat radius{"radius", 1};
    RemoteSettableFloat range{"range", 100};
    RemoteSettableFloat minimalDistance{"minimal_distance", 1};
    RemoteSettableFloat aimBreakDistance{"aim_break_distance", 100};
    RemoteSettableFloat targetYOffset{"player", "target_y_offset", 0.2f};
    RemoteSettableFloat resnapDelay{"resnap_delay", 1};
    RemoteSettableFloat resnapFocusIncreaseCoefficient{"resnap_focus_increase", 0.5f};
    Ref<PlayerController> playerController;
    Ref<CameraSnapGroup> cameraSnapGroup;
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;

    Ref<ITargetable> Target() const { return target; }
    bool GotTarget() const { return bool(target); }
    float DistanceToTarget() const;
    const std::vector<Ref<ITargetable>>& CurrentTargets() const { return currentTargets; }

private:
    void LateUpdate() override;
    bool HasObstacle(const Ref<ITargetable>& candidate) const;
    void Focus(Ref<ITargetable> candidate);
    void LoseFocus();

    std::vector<Ref<ITargetable>> currentTargets;
    Ref<ITargetable> target;
    // What the last scan met, farthest first, as the sweep gives it.
    std::array<PhysicsHit, 16> lastHits;
    std::map<int, float> banListTime;
};

} // namespace Torvane
