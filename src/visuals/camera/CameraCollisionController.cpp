/*
 * Keeps a camera anchor in step with the chosen snap point, sets culling distances, and pulls an
 * object in when something stands behind its root. The anchor follows two events: a camera switch
 * moves it, and the actor's snap points becoming ready supplies the aim target and head height.
 * The pull-in is split in two: FixedUpdate casts a ray and writes the collision flag, and a
 * routine waits on that flag to move the target in and back.
 */
#include "visuals/camera/CameraCollisionController.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/components/Camera.h"
#include "visuals/actors/MeshController.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"
#include "visuals/skins/SnapPoint.h"

namespace Torvane {

REGISTER(CameraCollisionController);
REGISTER(CameraLayerCullingController);
REGISTER(CameraDetectColl);

void CameraCollisionController::Describe(Fields& f) {
    f("playerController", playerController);
    f("cameraSnapGroup", cameraSnapGroup);
    f("ancor", ancor);
}

void CameraCollisionController::WhenCreated() {
    // The cast picks the overload with one parameter, since the bare name would be ambiguous.
    if (cameraSnapGroup)
        cameraSnapGroup->OnCameraSwitched.Add(this,
                                              static_cast<void (CameraCollisionController::*)(Ref<CameraSnapPoint>)>(
                                                  &CameraCollisionController::MoveAncor));
    if (playerController)
        if (const Ref<SnapController> snaps = playerController->FindComponent<SnapController>())
            snaps->OnSnapPointsInited.Add(this, &CameraCollisionController::Init);
}

void CameraCollisionController::WhenDestroyed() {
    if (cameraSnapGroup) cameraSnapGroup->OnCameraSwitched.RemoveAll(this);
    if (playerController)
        if (const Ref<SnapController> snaps = playerController->FindComponent<SnapController>())
            snaps->OnSnapPointsInited.Remove(this, &CameraCollisionController::Init);
}

void CameraCollisionController::MoveAncor(Ref<CameraSnapPoint> point) {
    if (!point) return;
    // The former point goes back before startPosition is overwritten. This also matters when the
    // same point is chosen again, as its resting place is then read afresh.
    if (isInited && snapPointTransform) snapPointTransform->SetLocalPosition(startPosition);
    snapPointTransform = point->GetTransform();
    startPosition = snapPointTransform->LocalPosition();
    if (ancor) ancor->SetLocalPosition(startPosition);
}

void CameraCollisionController::MoveAncor(Ref<CameraSnapPoint> point, Ref<Transform> target, Ref<Transform> newAncor) {
    targetPosition = target;
    FindMeshController();
    // The anchor is replaced before the call, so that the new one is placed and the old one stays
    // where it is. With a null point the target and anchor are still taken over, but nothing
    // moves.
    ancor = newAncor;
    MoveAncor(point);
}

void CameraCollisionController::FindMeshController() {
    targetMeshController = targetPosition ? targetPosition->Host()->FindInParents<MeshController>() : nullptr;
    if (!targetMeshController) Log::Warning("Missing mesh controller");
}

// Runs when the actor's snap points are ready. Without a SnapController it leaves isInited false,
// and MoveAncor then does not put the former point back.
void CameraCollisionController::Init() {
    if (snapPointTransform) startPosition = snapPointTransform->LocalPosition();
    const Ref<SnapController> snaps = playerController ? playerController->FindComponent<SnapController>() : nullptr;
    if (!snaps) return;
    targetPosition = snaps->GetSpanPointTransform(SnapPointType::Center);
    FindMeshController();
    const Ref<Transform> head = snaps->GetSpanPointTransform(SnapPointType::Head);
    // Only the height counts: a head at 1.8 and a centre at 1.0 give 0.8. If either point is
    // missing, the earlier value stays.
    if (head && targetPosition) distanceToHead = head->Position().y - targetPosition->Position().y;
    isInited = true;
}

void CameraLayerCullingController::Describe(Fields& f) { f("layerDistances", layerDistances); }

void CameraLayerCullingController::WhenStarted() {
    cameraComponent = FindComponent<Camera>();
    if (!cameraComponent) return;
    cameraComponent->sphericalLayerCulling = true;
    // Cleared first, so that an entry's index here is the same as its index in layerDistances.
    cameraComponent->layerCullDistances.clear();
    for (const RemoteSettableFloat& distance : layerDistances) cameraComponent->layerCullDistances.push_back(distance);
}

void CameraDetectColl::Describe(Fields& f) {
    f("endTarget", endTarget);
    f("target", target);
    f("maxDistance", maxDistance);
    f("speed", speed);
    f("layerMask", layerMask);
}

void CameraDetectColl::WhenStarted() {
    // This local position is the resting place that PullIn returns the target to.
    if (target) startPos = target->LocalPosition();
    rootTarget = Host()->Root()->GetTransform();
    StartRoutine(PullIn());
}

void CameraDetectColl::FixedUpdate() {
    if (!rootTarget) return;
    // Looks straight back from the root, no farther than maxDistance, and ignores trigger volumes.
    collision = Physics::CastRay(Ray(rootTarget->Position(), -rootTarget->Forward()), maxDistance,
                                 {layerMask, TriggerMode::Ignore})
                    .has_value();
}

// Alternates for good between pulling in and letting go. Distances are taken between local
// positions, so target and endTarget are comparable only under parents that share a space.
Routine CameraDetectColl::PullIn() {
    if (!target || !endTarget) co_return;
    for (;;) {
        co_await Until([this] { return collision; });
        // Held near the end point for two seconds at least, however soon the way behind clears.
        for (float timer = 2; Distance(target->LocalPosition(), endTarget->LocalPosition()) > 1 || timer > 0;) {
            co_await NextFixedStep();
            timer -= Time::Delta();
            // Each step covers a share of the gap that is left, so the target slows as it nears
            // the end: at speed 2 and a fixed step of 0.02 s the share is 0.04.
            target->SetLocalPosition(
                Lerp(target->LocalPosition(), endTarget->LocalPosition(), Time::FixedStep * speed));
        }
        co_await Until([this] { return !collision; });
        // The way back is not broken off by a new obstacle; that is noticed once the target is
        // within one unit of its resting place.
        while (Distance(target->LocalPosition(), startPos) > 1) {
            co_await NextFixedStep();
            target->SetLocalPosition(Lerp(target->LocalPosition(), startPos, Time::FixedStep * speed));
        }
    }
}

} // namespace Torvane
