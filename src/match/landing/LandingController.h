#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <optional>
#include <vector>

namespace Torvane {

class EffectBase;
class LandingFallMoveForce;
class PlayerController;

// One request to land: the circle that the player may choose in, and the scatter around a chosen point.
struct LandingQuery {
    float zoneRadius = 0;
    Vector2 zoneCenter; // world x and z
    Ref<PlayerController> player;
    float randomLandingRadius = 0;

    float ZoneDiameter() const { return zoneRadius * 2; }
    float RandomLandingDiameter() const { return randomLandingRadius * 2; }
    Vector2 GetRandomLandingPoint() const;
};

// On the game mode's object, for this client's own player: keeps the pending request, counts down to a landing at
// random, and drops the player from the sky above the chosen point, gliding and diving until it stands.
class LandingController : public Component {
public:
    static constexpr int TriesCount = 100;
    // The least height above the ground at which a fall starts.
    static constexpr float LeastDropHeight = 1;
    // A fall that comes down less than so far in so many seconds rests on whatever it came down on, and ends there.
    static constexpr float RestingDrop = 0.1f;
    static constexpr float RestingSeconds = 0.5f;

    Event<LandingQuery> LandingQueried;
    Event<Vector3> LandingStarted;
    Event<> LandingFinished, Landed;
    Event<float> LandingStartTimeLeftChanged;

    RemoteSettableFloat landingStartTimeout{"landing_start_timeout", 20};
    RemoteSettableFloat fallingHeight{"falling_height", 500};
    RemoteSettableFloat tiltingSpeed{"tilting_speed", 5};
    RemoteSettableFloat leanMaxCoefficient{"lean_coefficient", 3};
    RemoteSettableFloat maxFallingSpeed{"max_falling_speed", 15};
    RemoteSettableFloat fallingSpeedGravity{"falling_speed_gravity", 1.5f};
    RemoteSettableFloat forwardSpeedDecreaseCoefficient{"forward_speed_decrease_coefficient", 2};
    RemoteSettableFloat maximumFov{"maximum_fov", 90};
    RemoteSettableFloat minSpeedAccelaration{"min_fall_speed_accelaration_w", 1};
    RemoteSettableFloat maxSpeedAccelaration{"max_fall_speed_accelaration_w", 2};
    RemoteSettableFloat lerpAccelarationSpeed{"lerp_fall_speed_accelaration_w", 2};
    RemoteSettableFloat speedSideSpeed{"speed_side_fall_speed", 10};
    RemoteSettableFloat cameraZoomSpeed{"camera_fall_zoom_speed", 3};
    RemoteSettableFloat cameraZoomDistance{"camera_fall_zoom_distance", 4};
    std::vector<Ref<EffectBase>> flightEffects, groundEffects;
    LayerMask layerMaskLanding = LayerMask::All();
    float targetDistanceLanding = 3;
    float startingLeanCoefficient = 1;
    float lerpAimCoefficientPosition = 2;

    void Describe(Fields& f) override;

    void QueryLanding(Ref<PlayerController> player, Vector2 zoneCenter, float zoneRadius, float randomSpawnRadius);
    void StartLanding(Vector2 mapPosition);
    void StopLandingTimeoutTimer();
    // Whether that point of the map has ground to land on: terrain inside the map's walls, not under its water.
    static bool IsCollideWithTerrain(Vector2 positionToCheck);
    // Where the terrain lies under that point of the map, if it lies anywhere.
    static std::optional<Vector3> GroundBelow(Vector2 positionToCheck);
    const LandingQuery& CurrentLandingQuery() const { return currentLandingQuery; }
    bool IsLandingQueryPending() const { return isLandingQueryPending; }
    float LandingStartTimeLeft() const { return landingStartTimeLeft; }
    float LandingStartTimeLeft01() const;
    float CalculateCurrentSpeed();
    bool IsFalling() const { return bool(landingFallMoveForce); }

private:
    void WhenDestroyed() override;
    void SetLandingStartTimeLeft(float value);
    Routine LandingTimeout();
    Routine GroundProbe();
    Routine ResetFallLayerLater(Ref<PlayerController> player);
    void OnGrountEvent(bool isGrounded);
    void EndFall();

    LandingQuery currentLandingQuery;
    bool isLandingQueryPending = false;
    float landingStartTimeLeft = 0;
    float aimOffsetStart = 0, aimOffsetMax = 0, aimCoefficientPosition = 0, resultLean = 0, cameraFovDelta = 0;
    std::shared_ptr<LandingFallMoveForce> landingFallMoveForce;
    Ref<PlayerController> fallingPlayer;
    RoutineHandle timeoutRoutine, probeRoutine;
};

// Beside the controller: starts a landing of this client's player when the match starts and, where the mode says
// so, after each respawn, inside whatever zone the mode has.
class LandingInitiator : public Component {
public:
    Ref<LandingController> landingController;
    bool landingOnGameStart = true;
    bool landingOnRespawn = false;
    RemoteSettableFloat randomSpawnRadius{"random_spawn_radius", 20};
    RemoteSettableBool isEnabled{"enabled", true};

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameStart();
    void OnPlayerRespawn(Ref<PlayerController> player);
    void Query(Ref<PlayerController> player);
};

} // namespace Torvane
