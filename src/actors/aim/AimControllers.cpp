/*
 * Turns touch drags into a target pitch and yaw, and makes the body and the camera rig follow
 * them. Each update reads the touches first, then turns the body a step, then sets the rig, whose
 * rotation depends on where the body now stands. A forced yaw can replace the aim's for the body
 * alone, while the camera keeps to the aim. The aim helper separately sweeps along the player's
 * aim ray in LateUpdate, keeps one focused target, and uses the aim's input flag to decide when to
 * choose again.
 */
#include "actors/aim/AimControllers.h"

#include "actors/aim/TargetDetection.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/ITargetable.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/immediate/GuiSystem.h"
#include "foundation/helpers/ClampUtils.h"
#include "match/MatchHubs.h"
#include "match/squads/SquadMember.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "shell/data/LayersManager.h"
#include "vfx/quality/QualityCustomisationLibrary.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Torvane {

REGISTER(PlayerAimController);
REGISTER(ConsoleAimHelper);

namespace {

// Closer than this, a turning body faces its heading.
constexpr float SettledTurnDegrees = 0.01f;

} // namespace

void PlayerAimController::Describe(Fields& f) {
    f("mobileSensitivity", mobileSensitivity);
    f("mobileMaxRotationSpeed", mobileMaxRotationSpeed);
    f("xSensitivityDecreaseCoef", xSensitivityDecreaseCoef);
    f("playerRotationSpeed", playerRotationSpeed);
    f("cameraContainer", cameraContainer);
    f("aimOffset", aimOffset);
    f("xCameraLimits", xCameraLimits);
    f("yCameraLimits", yCameraLimits);
    f("consoleAimHelper", consoleAimHelper);
    f("cameraSnapGroup", cameraSnapGroup);
}

// Every peer takes its sensitivity from the quality profile, but only the owner subscribes to
// events and sets the starting aim. With the default offset and limits that start is a pitch of
// -28 and a yaw of 0.
void PlayerAimController::OnNetworkObjectInitialize() {
    BaseAimController::OnNetworkObjectInitialize();
    const Ref<GameData> data = GameData::Current();
    if (data) {
        const float m = data->GetCurrentQualityProfile()->GetQualityData().mouseSensivity;
        sensitivity = {m, m};
    }
    if (!IsMine()) return;
    if (consoleAimHelper) consoleAimHelper->OnTargetFocused.Add(this, [this] { consoleAimOffset = Vector2(); });
    if (TryGetActorComponent(health)) health->Died.Add(this, &PlayerAimController::StopFollowing);
    // A finger held while the window lost its focus, or the game paused, may never be seen to end.
    World::Current().FocusChanged.Add(this, [this](bool) { StopFollowing(); });
    World::Current().PauseChanged.Add(this, [this](bool) { StopFollowing(); });
    SetTargetRotation(Vector2());
}

void PlayerAimController::WhenDestroyed() {
    // Only the owning peer ever fills in health, so the check also covers peers that never
    // subscribed.
    if (health) health->Died.RemoveAll(this);
    World::Current().FocusChanged.RemoveAll(this);
    World::Current().PauseChanged.RemoveAll(this);
}

void PlayerAimController::SetTargetRotationValue(Vector2 rotation) {
    targetRotation = ClampUtils::ClampAngle(rotation, xCameraLimits, yCameraLimits);
}

// The offset is added after wrapping and before clamping: with the default of -28, a pitch of 10
// becomes -18. Drags go straight to SetTargetRotationValue, because the stored rotation already
// contains the offset and would otherwise gain it again on each move.
void PlayerAimController::SetTargetRotation(Vector2 rotation) {
    SetTargetRotationValue(ClampUtils::WrapAngleTo180(rotation) + aimOffset);
}

// Looks along the current camera snap point, or along the body's forward when there is none.
// LookOrigin falls back in the same way, so direction and origin come from the same source.
Vector3 PlayerAimController::LookDirection() const {
    const Ref<CameraSnapPoint> point = cameraSnapGroup ? cameraSnapGroup->CurrentSnapPoint() : nullptr;
    return point ? Normalized(point->GetTransform()->Forward()) : PlayerLookDirection();
}

Vector3 PlayerAimController::LookOrigin() const {
    const Ref<CameraSnapPoint> point = cameraSnapGroup ? cameraSnapGroup->CurrentSnapPoint() : nullptr;
    return point ? point->GetTransform()->Position() : GetTransform()->Position();
}

Vector3 PlayerAimController::PlayerLookDirection() const { return Normalized(GetTransform()->Forward()); }

void PlayerAimController::UpdateComponent() {
    // Cleared before the touches are read, so the flag speaks for this frame's drag only.
    // ConsoleAimHelper reads it in LateUpdate to tell whether the player is turning.
    isInputReceived = false;
    TouchAim();
    TurnActor();
    TiltCamera();
    if (Input::KeyDown(KeyCode::J)) RotatePlayerOnTargetAngle(float(Random::Range(0, 360)), 1);
}

void PlayerAimController::TouchAim() {
    if (!IsMine()) return;
    const auto& touches = Input::Touches();
    // Drags are measured as if the screen were 1920 by 1080, so the same share of any screen gives
    // the same turn. On a screen 960 wide, 10 pixels count as 20, which the default
    // mobileSensitivity makes 0.2 degrees before sensitivity and field of view apply. The lower
    // bound of 1 prevents a division by zero.
    const Vector2 scale(1920.f / float(std::max(1, Screen::Width())), 1080.f / float(std::max(1, Screen::Height())));
    // Movement is applied before the loop below looks for the end of a touch, so the last stretch
    // of a drag still counts. The position is not tested against the screen half here, so a drag
    // may cross to the left side.
    if (startedTouchFollowing)
        for (const ScreenTouch& touch : touches) {
            if (touch.fingerId != followedFinger) continue;
            const float dx = scale.x * (touch.position.x - startingPosition.x);
            const float dy = scale.y * (startingPosition.y - touch.position.y);
            UpdateTargetDirectionInput(dx * mobileSensitivity, dy * mobileSensitivity / xSensitivityDecreaseCoef);
            // Moving the start along makes the next frame measure only its own movement, not the
            // whole drag again.
            startingPosition = touch.position;
        }
    for (const ScreenTouch& touch : touches) {
        if ((startedTouchFollowing && touch.fingerId == followedFinger && touch.phase == TouchPhase::Ended) ||
            touch.phase == TouchPhase::Cancelled) {
            StopFollowing();
            OnEndAim();
        }
        // Only a touch on the right half can start an aim, and only while no finger is followed.
        // If the followed finger ended earlier in this loop, a later new touch can take over in
        // the same frame.
        if (touch.position.x < float(Screen::Width()) * 0.5f || startedTouchFollowing) continue;
        // A touch on a control of the HUD, or on a tester's window, is theirs.
        if (touch.phase == TouchPhase::Began && !UiSystem::Current().IsTouchTaken(touch.fingerId) &&
            !GuiSystem::Current().WantsPointer()) {
            followedFinger = touch.fingerId;
            startingPosition = touch.position;
            startedTouchFollowing = true;
            OnStartAim();
        }
    }
}

// The first argument turns about the vertical axis and the second tilts. Outside the Battle and
// Fall input layers the input is dropped and the aim stays where it was.
void PlayerAimController::UpdateTargetDirectionInput(float yEulerAxis, float xEulerAxis) {
    if (!InputManager::IsActive(InputLayerId::Battle) && !InputManager::IsActive(InputLayerId::Fall)) {
        isInputReceived = false;
        return;
    }
    // The limit applies to the size of the step and the sign is put back afterwards: with a limit
    // of 15, a step of -20 becomes -15.
    const float yaw = std::copysign(std::min(std::abs(yEulerAxis), mobileMaxRotationSpeed.value), yEulerAxis);
    const float pitch = std::copysign(std::min(std::abs(xEulerAxis), mobileMaxRotationSpeed.value), xEulerAxis);
    // Both axes must be negligible for the input to be ignored, so a purely horizontal or vertical
    // drag still counts.
    if (std::abs(yaw) <= minPerceivedAngle && std::abs(pitch) <= minPerceivedAngle) return;
    isInputReceived = true;
    OnInputRecieved();
    const Ref<CameraManager> cameras = GameCameras();
    // Scales the turn by the camera's field of view value, or leaves it unscaled when there is no
    // camera controller.
    const float fov01 = cameras && cameras->cameraController ? cameras->cameraController->Fov01() : 1.f;
    // The vertical drag tilts the camera too, within its limits.
    SetTargetRotationValue(targetRotation + Vector2(pitch * sensitivity.y, yaw * sensitivity.x) * fov01);
}

// The rig hangs under the body that `TurnActor` turns: its yaw is the aim's as the body's surroundings see it, so
// that the body's own turn, which follows the aim, is not added to the camera's a second time.
void PlayerAimController::TiltCamera() {
    if (!cameraContainer) return;
    Quaternion wanted = Euler(targetRotation.x, targetRotation.y, 0);
    // Only a rig directly under the body needs the correction. With the body at yaw 30 and a level
    // aim at yaw 90, the rig gets a local yaw of 60 and so still looks along 90.
    if (cameraContainer->Parent() == GetTransform())
        wanted = Normalized(Inverse(GetTransform()->LocalRotation()) * wanted);
    if (cameraContainer->LocalRotation() != wanted) cameraContainer->SetLocalRotation(wanted);
}

// Moves the body one step towards the forced yaw or the aim's yaw. It returns early once the
// heading is reached, so OnPlayerRotate is raised only when the rotation was written.
void PlayerAimController::TurnActor() {
    const Ref<Transform> transform = GetTransform();
    const float yaw = forcedToRotate ? forcedAngle : targetRotation.y;
    const Quaternion wanted = Euler(0, yaw, 0);
    // The transform keeps the heading normalised, which can differ from it in the last bits.
    if (transform->LocalRotation() == wanted || transform->LocalRotation() == Normalized(wanted)) return;
    // The step is a share of the remaining turn: at speed 10 and a frame of 0.02 seconds it covers
    // a fifth. The cap of 1 stops frames longer than 0.1 seconds from overshooting.
    const Quaternion step =
        Normalized(Lerp(transform->LocalRotation(), wanted, std::min(1.f, playerRotationSpeed * Time::Delta())));
    // The blend only nears its end, so that a body left a hair short would be turned, and announced, every frame.
    transform->SetLocalRotation(Angle(step, wanted) < SettledTurnDegrees ? wanted : step);
    OnPlayerRotate();
}

// Takes one more ordinary step rather than snapping to the aim. The body turns before the rig,
// because the rig's local rotation is worked out from the body's.
void PlayerAimController::PerformRotationAlignment() {
    TurnActor();
    TiltCamera();
}

// Holds the body on this yaw until StopForceRotate is called; UpdateForceAngle moves the yaw
// meanwhile.
void PlayerAimController::StartForceRotate(float angle) {
    forcedAngle = angle;
    forcedToRotate = true;
}

void PlayerAimController::RotatePlayerOnTargetAngle(float angle, float duration) {
    forcedAngle = angle;
    forcedToRotate = true;
    // Stops the timer of an earlier call, which would otherwise release the new angle too soon.
    StopAllRoutines();
    StartRoutine(ForcedFor(duration));
}

Routine PlayerAimController::ForcedFor(float duration) {
    co_await Seconds(duration);
    forcedToRotate = false;
}

void ConsoleAimHelper::Describe(Fields& f) {
    f("radius", radius);
    f("range", range);
    f("minimalDistance", minimalDistance);
    f("aimBreakDistance", aimBreakDistance);
    f("targetYOffset", targetYOffset);
    f("resnapDelay", resnapDelay);
    f("resnapFocusIncreaseCoefficient", resnapFocusIncreaseCoefficient);
    f("playerController", playerController);
    f("cameraSnapGroup", cameraSnapGroup);
    f("layerMask", layerMask);
}

// Gives 666 when there is no player, no target or a target that is not a component, so callers
// need no check of their own.
float ConsoleAimHelper::DistanceToTarget() const {
    const Ref<Component> component = target.As<Component>();
    if (!component || !playerController) return 666;
    return Distance(component->GetTransform()->Position(), playerController->GetTransform()->Position());
}

// The ray can strike both enemies and the environment, but only a struck environment or terrain
// layer counts as an obstacle. Missing layers or a candidate without a transform count as a clear
// view.
bool ConsoleAimHelper::HasObstacle(const Ref<ITargetable>& candidate) const {
    const Ref<LayersManager> layers = MatchLayers();
    if (!layers) return false;
    const Ref<Transform> body = candidate->TransformComponent();
    if (!body) return false;
    // Both ends at about chest height above where they stand.
    const Vector3 from = GetTransform()->Position() + Vector3(0, 1, 0);
    const Vector3 to = body->Position() + Vector3(0, 1, 0);
    const auto hit =
        Physics::CastRay(Ray(from, to - from), range, {layers->environmentAndTerrainAndEnemy, TriggerMode::Ignore});
    return hit && hit->collider && layers->environmentAndTerrain.Contains(hit->collider->Host()->GetLayer());
}

void ConsoleAimHelper::LateUpdate() {
    currentTargets.clear();
    const Ref<RaycastDetector> detector = playerController ? playerController->raycastDetector : nullptr;
    if (!detector) return;
    const Ray ray = detector->raycastRay;
    const auto hits = Physics::SweepInto(Convex::Box(ray.origin, {0.5f, 10, 0.5f}), ray.direction, 30, lastHits,
                                         {layerMask, TriggerMode::Ignore});
    // The sweep lists the farthest hit first, so walking backwards visits the nearest first.
    for (size_t i = hits.size(); i-- > 0;) {
        const PhysicsHit& hit = hits[i];
        if (!hit.collider) continue;
        const Ref<ITargetable> candidate = hit.collider->Host()->FindInParents<ITargetable>();
        // Skips the player itself, allies and whatever cannot be targeted now. The last test keeps
        // a target with several colliders from being listed twice.
        if (!candidate || candidate->SnapableNetId() == playerController->NetId() || !candidate->CanBeTargeted() ||
            SquadUtility::IsAlly(*playerController, candidate->SnapableNetId()) ||
            std::ranges::find(currentTargets, candidate) != currentTargets.end())
            continue;
        // Ends the scan instead of skipping one candidate: those farther along the sweep are left
        // out as well.
        if (HasObstacle(candidate)) break;
        currentTargets.push_back(candidate);
    }
    if (!hits.empty()) OnTargetsListUpdated(currentTargets);
    if (currentTargets.empty()) {
        if (target) LoseFocus();
        return;
    }
    // The candidate nearest the aim ray, chosen afresh when the player turns or the focus has left the corridor.
    const Ref<PlayerAimController> aim = playerController->GetPlayerAimController();
    const bool keepFocus =
        target && std::ranges::find(currentTargets, target) != currentTargets.end() && !(aim && aim->IsInputReceived());
    // Removes the part of the offset that lies along the ray and compares what is left. For a ray
    // along (0, 0, 1), an offset of (3, 0, 10) leaves (3, 0, 0), so 9; squares suffice for
    // ordering.
    const auto offRay = [&](const Ref<ITargetable>& candidate) {
        const Vector3 point = candidate->GetTargetPosition() - ray.origin;
        return SqrMagnitude(point - ray.direction * Dot(point, ray.direction));
    };
    const Ref<ITargetable> nearest = keepFocus ? target : *std::ranges::min_element(currentTargets, {}, offRay);
    if (!keepFocus && nearest != target) Focus(nearest);
    // Checked for a kept focus as well as a new one, since either side may have moved behind cover
    // or too close.
    if (target && (HasObstacle(target) || DistanceToTarget() < minimalDistance)) LoseFocus();
}

// The old target is released first, so its handler is removed and its loss announced before the
// new one begins. OnStartedToFocus is raised while no target is set, OnTargetFocused once it is.
void ConsoleAimHelper::Focus(Ref<ITargetable> candidate) {
    if (target) LoseFocus();
    OnStartedToFocus();
    target = candidate;
    if (const Ref<EffectReceiver> receiver = target.As<EffectReceiver>())
        receiver->LoseTargetableAbility.Add(this, [this] { LoseFocus(); });
    OnTargetFocused();
}

void ConsoleAimHelper::LoseFocus() {
    // Without a target nothing is announced, so a repeated call raises no second loss event.
    if (!target) return;
    if (const Ref<EffectReceiver> receiver = target.As<EffectReceiver>())
        receiver->LoseTargetableAbility.RemoveAll(this);
    // The id has to be read before the target is cleared, and the target is cleared before the
    // event, so listeners already find GotTarget false.
    banListTime[target->SnapableNetId()] = Time::Now();
    target = nullptr;
    OnTargetLostFocus();
    StopAllRoutines();
}

} // namespace Torvane
