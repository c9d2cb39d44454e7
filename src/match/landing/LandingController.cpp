#include "match/landing/LandingController.h"

#include "actors/aim/AimControllers.h"
#include "actors/input/InputManager.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/WaterRenderer.h"
#include "engine/scene/Time.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/presets/MapManager.h"
#include "match/zone/ZoneParameters.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "visuals/animation/AnimController.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(LandingController);
REGISTER(LandingInitiator);

namespace {

void SetCameraFov(float fov) {
    if (const Ref<CameraController> camera = GameCameraController(); camera && camera->GetCamera())
        camera->GetCamera()->fieldOfView = fov;
}

ImpactSourceRef EnvironmentSourceOf(const Ref<PlayerController>& player) { return ImpactSource::Environment(*player); }

// The terrain reaches on past the unseen walls that close a map in: ground out there is no ground to land on. A
// point is inside when the walls stand on every side of it.
bool IsInsideBoundary(Vector3 point) {
    const Ref<SceneObject> boundary = SceneObject::Find("Boundary");
    if (!boundary) return true;
    std::vector<PhysicsHit> hits;
    for (const Vector3& side : {Directions::Right, Directions::Left, Directions::Forward, Directions::Back}) {
        Physics::CastRayAll(Ray(point, side), 1e4f, hits, QueryFilter(LayerMask::All(), TriggerMode::Ignore));
        if (std::ranges::none_of(
                hits, [&](const PhysicsHit& hit) { return hit.collider && hit.collider->Host()->IsInside(boundary); }))
            return false;
    }
    return true;
}

// The sea and the lakes lie over the ground as a sheet: ground under it is no ground to land on either, for a
// player dropped there would come down on the sea floor.
bool IsUnderWater(Vector3 ground) {
    const Ref<WaterRenderer> water = SceneObject::FindInScenes<WaterRenderer>();
    if (!water) return false;
    const Bounds sheet = water->WorldBounds();
    return ground.y < sheet.Max().y && sheet.Contains({ground.x, sheet.center.y, ground.z});
}

} // namespace

Vector2 LandingQuery::GetRandomLandingPoint() const { return zoneCenter + Random::InUnitCircle() * zoneRadius; }

void LandingController::Describe(Fields& f) {
    f("landingStartTimeout", landingStartTimeout);
    f("fallingHeight", fallingHeight);
    f("tiltingSpeed", tiltingSpeed);
    f("leanMaxCoefficient", leanMaxCoefficient);
    f("maxFallingSpeed", maxFallingSpeed);
    f("fallingSpeedGravity", fallingSpeedGravity);
    f("forwardSpeedDecreaseCoefficient", forwardSpeedDecreaseCoefficient);
    f("maximumFov", maximumFov);
    f("minSpeedAccelaration", minSpeedAccelaration);
    f("maxSpeedAccelaration", maxSpeedAccelaration);
    f("lerpAccelarationSpeed", lerpAccelarationSpeed);
    f("speedSideSpeed", speedSideSpeed);
    f("cameraZoomSpeed", cameraZoomSpeed);
    f("cameraZoomDistance", cameraZoomDistance);
    f("flightEffects", flightEffects);
    f("groundEffects", groundEffects);
    f("layerMaskLanding", layerMaskLanding);
    f("targetDistanceLanding", targetDistanceLanding);
    f("startingLeanCoefficient", startingLeanCoefficient);
    f("lerpAimCoefficientPosition", lerpAimCoefficientPosition);
}

void LandingController::WhenDestroyed() {
    if (fallingPlayer && fallingPlayer->groundChecker)
        fallingPlayer->groundChecker->GroundedEvent.Remove(this, &LandingController::OnGrountEvent);
}

float LandingController::LandingStartTimeLeft01() const {
    return landingStartTimeout > 0 ? std::clamp(landingStartTimeLeft / landingStartTimeout, 0.f, 1.f) : 0;
}

void LandingController::SetLandingStartTimeLeft(float value) {
    landingStartTimeLeft = value;
    LandingStartTimeLeftChanged(value);
}

void LandingController::QueryLanding(Ref<PlayerController> player, Vector2 zoneCenter, float zoneRadius,
                                     float randomSpawnRadius) {
    if (isLandingQueryPending) {
        StopLandingTimeoutTimer();
        isLandingQueryPending = false;
    }
    currentLandingQuery = {zoneRadius, zoneCenter, player, randomSpawnRadius};
    isLandingQueryPending = true;
    if (player) player->SetLanding(true);
    InputManager::SwitchLayer(InputLayerId::Waiting);
    LandingQueried(currentLandingQuery);
    timeoutRoutine = StartRoutine(LandingTimeout());
}

void LandingController::StopLandingTimeoutTimer() {
    if (timeoutRoutine.IsRunning()) timeoutRoutine.Stop();
    timeoutRoutine = {};
    SetLandingStartTimeLeft(0);
}

Routine LandingController::LandingTimeout() {
    SetLandingStartTimeLeft(landingStartTimeout);
    while (landingStartTimeLeft > 0) {
        co_await NextFrame();
        SetLandingStartTimeLeft(landingStartTimeLeft - Time::Delta());
    }
    // A landing on dry ground inside the map's walls; failing that the zone's centre if it is inside them (a zone wider
    // than its map leaves few random points there), then any ground at all, and at last the centre all the same: never
    // a drop where there is no ground, down which the player would fall for ever.
    std::optional<Vector2> landable, anyGround;
    for (int i = 0; i < TriesCount && !landable; ++i) {
        const Vector2 candidate = currentLandingQuery.GetRandomLandingPoint();
        if (IsCollideWithTerrain(candidate))
            landable = candidate;
        else if (!anyGround && GroundBelow(candidate))
            anyGround = candidate;
    }
    const Vector2 centre = currentLandingQuery.zoneCenter;
    if (!landable && IsCollideWithTerrain(centre)) landable = centre;
    const Vector2 point = landable.value_or(anyGround.value_or(centre));
    SetLandingStartTimeLeft(0);
    timeoutRoutine = {};
    StartLanding(point);
}

std::optional<Vector3> LandingController::GroundBelow(Vector2 positionToCheck) {
    const Ref<MapManager> maps = GameMaps();
    if (!maps) return std::nullopt;
    std::vector<PhysicsHit> hits;
    Physics::CastRayAll(Ray({positionToCheck.x, maps->MapMaxHeightPosition(), positionToCheck.y}, {0, -1, 0}),
                        maps->MapHeight(), hits, QueryFilter(LayerMask::All()));
    const auto ground = std::ranges::find_if(
        hits, [](const PhysicsHit& hit) { return hit.collider && hit.collider->Host()->FindComponent<Terrain>(); });
    if (ground == hits.end()) return std::nullopt;
    return ground->point;
}

bool LandingController::IsCollideWithTerrain(Vector2 positionToCheck) {
    const std::optional<Vector3> ground = GroundBelow(positionToCheck);
    return ground && IsInsideBoundary(*ground + Directions::Up) && !IsUnderWater(*ground);
}

void LandingController::StartLanding(Vector2 mapPosition) {
    if (!isLandingQueryPending)
        return Log::Warning(
            "[LandingController] currentLandingQuery is not defined. Can't start landing without landing query!");
    if (timeoutRoutine.IsRunning()) timeoutRoutine.Stop();
    timeoutRoutine = {};
    const Ref<PlayerController> player = currentLandingQuery.player;
    if (!player) return;
    if (player->effectReceiver) player->effectReceiver->ReceiveEffects(flightEffects, EnvironmentSourceOf(player));
    SpeedAccelarationContainer acceleration;
    acceleration.Init(minSpeedAccelaration, maxSpeedAccelaration, lerpAccelarationSpeed, speedSideSpeed);
    SpeedCameraContainer camera;
    camera.Init(cameraZoomSpeed, cameraZoomDistance);
    aimCoefficientPosition = 0;
    landingFallMoveForce = MakeShared<LandingFallMoveForce>(
        Vector3(0, -1, 0), fallingSpeedGravity, tiltingSpeed, [this] { return CalculateCurrentSpeed(); },
        forwardSpeedDecreaseCoefficient, acceleration, camera);
    if (player->movementController) player->movementController->EnableLandingMoveForce(landingFallMoveForce);
    fallingPlayer = player;
    // Every fall starts at the same height, unless the ground there lies higher: from inside it the player would
    // fall through the world.
    Vector3 drop(mapPosition.x, fallingHeight, mapPosition.y);
    if (const std::optional<Vector3> ground = GroundBelow(mapPosition))
        drop.y = std::max(drop.y, ground->y + LeastDropHeight);
    player->GetTransform()->SetPosition(drop);
    // Until its next step the ground checker still tells of where the player stood before the drop. Asked at once,
    // it tells of the drop, and only a later touch of the ground ends the fall.
    if (player->groundChecker) {
        player->groundChecker->CheckGround();
        player->groundChecker->GroundedEvent.Add(this, &LandingController::OnGrountEvent);
    }
    InputManager::SwitchLayer(InputLayerId::Fall);
    LandingStarted(drop);
    probeRoutine.Stop();
    probeRoutine = StartRoutine(GroundProbe());
}

float LandingController::CalculateCurrentSpeed() {
    const Ref<PlayerController> player = fallingPlayer;
    const Ref<PlayerAimController> aim = player ? player->GetPlayerAimController() : nullptr;
    if (aim) {
        aimOffsetStart = aim->aimOffset.x;
        aimOffsetMax = aimOffsetStart + 90;
        const float pitch = std::clamp(aim->TargetRotation().x, aimOffsetStart, aimOffsetMax);
        const float target = aimOffsetMax != 0 ? pitch / aimOffsetMax : 0;
        aimCoefficientPosition =
            std::max(0.f, std::lerp(aimCoefficientPosition, target,
                                    std::clamp(lerpAimCoefficientPosition * Time::Delta(), 0.f, 1.f)));
    }
    if (player && player->baseAnimController) player->baseAnimController->SetFirstFallPitch(aimCoefficientPosition);
    if (const Ref<CameraController> camera = GameCameraController()) {
        cameraFovDelta = (maximumFov - camera->FovOrigin()) * aimCoefficientPosition;
        SetCameraFov(camera->FovOrigin() + cameraFovDelta);
    }
    resultLean =
        std::clamp(startingLeanCoefficient + (leanMaxCoefficient - startingLeanCoefficient) * aimCoefficientPosition,
                   startingLeanCoefficient, float(leanMaxCoefficient));
    return std::clamp(fallingSpeedGravity * resultLean, float(fallingSpeedGravity), float(maxFallingSpeed));
}

Routine LandingController::GroundProbe() {
    const Ref<Transform> body = fallingPlayer ? fallingPlayer->GetTransform() : nullptr;
    while (body) {
        co_await EndOfFrame();
        if (!body) co_return;
        if (Physics::CastRay(Ray(body->Position(), {0, -1, 0}), targetDistanceLanding,
                             QueryFilter(layerMaskLanding, TriggerMode::Ignore))) {
            LandingFinished();
            // Dropped where he already stands (the fall's height at or below the ground there), the player brings
            // the ground checker no touch of the ground to tell of, and the fall would never end.
            const Ref<GroundChecker> checker = fallingPlayer ? fallingPlayer->groundChecker : nullptr;
            if (IsFalling() && checker && checker->IsGrounded()) EndFall();
            break;
        }
    }
    // Near the ground he may come down on what his feet do not count as ground, such as another player's head, and
    // stand on it for as long as it stays: a fall that no longer comes down ends.
    float restingAt = body ? body->Position().y : 0, rested = 0;
    while (body && IsFalling()) {
        co_await EndOfFrame();
        if (!body || !IsFalling()) co_return;
        const float height = body->Position().y;
        if (height < restingAt - RestingDrop) {
            restingAt = height;
            rested = 0;
        } else if ((rested += Time::Delta()) >= RestingSeconds) {
            EndFall();
        }
    }
}

void LandingController::OnGrountEvent(bool isGrounded) {
    if (!isGrounded) return;
    EndFall();
}

void LandingController::EndFall() {
    const Ref<PlayerController> player = fallingPlayer;
    if (player && player->groundChecker)
        player->groundChecker->GroundedEvent.Remove(this, &LandingController::OnGrountEvent);
    if (const Ref<CameraController> camera = GameCameraController()) SetCameraFov(camera->FovOrigin());
    if (player && player->effectReceiver) {
        const ImpactSourceRef source = EnvironmentSourceOf(player);
        player->effectReceiver->RemoveSpawnedEffects(flightEffects, *source);
        player->effectReceiver->ReceiveEffects(groundEffects, source);
    }
    if (player && player->movementController) player->movementController->DisableLandingMoveForce();
    landingFallMoveForce = nullptr;
    if (player) player->SetLanding(false);
    Landed();
    InputManager::SwitchLayer(InputLayerId::Battle);
    if (player) StartRoutine(ResetFallLayerLater(player));
}

Routine LandingController::ResetFallLayerLater(Ref<PlayerController> player) {
    co_await Seconds(2);
    if (const Ref<PlayerAnimController> animation = player ? player->GetPlayerAnimController() : nullptr)
        animation->ResetFallLayer();
}

void LandingInitiator::Describe(Fields& f) {
    f("landingController", landingController);
    f("landingOnGameStart", landingOnGameStart);
    f("landingOnRespawn", landingOnRespawn);
    f("randomSpawnRadius", randomSpawnRadius);
    f("isEnabled", isEnabled);
}

void LandingInitiator::OnValidate() {
    if (!landingController) landingController = FindComponent<LandingController>();
}

void LandingInitiator::WhenCreated() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<GameModeManager> modes = MatchModes(); modes && landingOnGameStart)
        modes->onGameStarted.WaitEvent(this, &LandingInitiator::OnGameStart);
    if (const Ref<PlayerManager> players = MatchPlayers(); players && landingOnRespawn)
        players->LocalPlayerRespawned.Add(this, &LandingInitiator::OnPlayerRespawn);
}

void LandingInitiator::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &LandingInitiator::OnGameStart);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->LocalPlayerRespawned.Remove(this, &LandingInitiator::OnPlayerRespawn);
}

void LandingInitiator::OnGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &LandingInitiator::OnGameStart);
    const Ref<PlayerManager> players = MatchPlayers();
    // A peer that joins a running match has no player yet, and lands by its spawn point instead.
    if (!players || !players->LocalPlayer()) return;
    Query(players->LocalPlayer());
}

void LandingInitiator::OnPlayerRespawn(Ref<PlayerController> player) {
    if (const Ref<GameModeManager> modes = MatchModes(); modes && modes->IsInGame()) Query(player);
}

void LandingInitiator::Query(Ref<PlayerController> player) {
    if (!landingController) return;
    const Ref<IZoneParametersProvider> zone = FindComponent<IZoneParametersProvider>();
    if (zone && zone->IsZoneInitiated()) {
        const Vector3 centre = zone->DamageZoneCenterPosition();
        return landingController->QueryLanding(player, {centre.x, centre.z}, zone->DamageZoneRadius(),
                                               randomSpawnRadius);
    }
    // A zone that has not been made is no zone: the whole map is the landing ground then.
    Log::Warning("[LandingInitiator] zone parameters provider is not founded! Init landing query with default "
                 "parameters");
    const Ref<MapManager> maps = GameMaps();
    landingController->QueryLanding(player, {0, 0}, maps ? maps->MapWidth() : 0, randomSpawnRadius);
}

} // namespace Torvane
