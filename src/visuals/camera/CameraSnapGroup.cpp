/*
 * Chooses which of an actor's snap points the camera uses, and carries those points along with the
 * actor. A switch looks up the first point of the wanted mode, makes it current and then hands it
 * to the camera manager; if there is none, the current point stays. After Follow, the group has no
 * parent and is moved in LateUpdate.
 */
#include "visuals/camera/CameraSnapGroup.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraCollisionController.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(CameraSnapGroup);

void CameraSnapGroup::Describe(Fields& f) {
    f("cameraSnapPoints", cameraSnapPoints);
    f("startingSnapPoint", startingSnapPoint);
    f("cameraCollisionController", cameraCollisionController);
}

void CameraSnapGroup::DescribeOperations(Operations& op) {
    op("SwitchCamera", static_cast<void (CameraSnapGroup::*)()>(&CameraSnapGroup::SwitchCamera));
    op("SwitchToNextCamera", &CameraSnapGroup::SwitchToNextCamera);
}

void CameraSnapGroup::WhenCreated() {
    selfTransform = GetTransform();
    cameraManager = GameCameras();
    currentSnapPoint = lastChosenSnapPoint = GetSnapPoint(startingSnapPoint);
    if (cameraCollisionController) cameraCollisionController->MoveAncor(currentSnapPoint);
}

bool CameraSnapGroup::IsFpsCamera() const {
    return currentSnapPoint && currentSnapPoint->cameraMode == CameraMode::FirstPerson;
}

Ref<CameraSnapPoint> CameraSnapGroup::GetSnapPoint(CameraMode mode) const {
    for (const Ref<CameraSnapPoint>& point : cameraSnapPoints)
        if (point->cameraMode == mode) return point;
    return nullptr;
}

bool CameraSnapGroup::MakeCurrent(CameraMode mode) {
    const Ref<CameraSnapPoint> point = GetSnapPoint(mode);
    if (point)
        currentSnapPoint = point;
    else
        Log::Info("There is no such snap point available.");
    return bool(point);
}

void CameraSnapGroup::SwitchCamera(CameraMode mode, bool forcedChange) {
    // Asking for the present mode does nothing unless forced, when the point is looked up and
    // handed over again.
    if (!forcedChange && currentSnapPoint && currentSnapPoint->cameraMode == mode) return;
    if (MakeCurrent(mode)) cameraManager->SwitchCamera(currentSnapPoint);
}

void CameraSnapGroup::SwitchCamera() {
    if (!IsFpsCamera() && MakeCurrent(CameraMode::FirstPerson)) cameraManager->SwitchToFps(currentSnapPoint);
}

void CameraSnapGroup::SwitchToNextCamera() {
    auto point = std::ranges::find(cameraSnapPoints, currentSnapPoint);
    if (point == cameraSnapPoints.end()) return;
    // Wraps round: from the last point of the list it goes on to the first. SwitchCamera does not
    // touch lastChosenSnapPoint, so a switch by mode leaves this choice on record.
    lastChosenSnapPoint = ++point == cameraSnapPoints.end() ? cameraSnapPoints.front() : *point;
    SwitchCamera(lastChosenSnapPoint->cameraMode, false);
    OnCameraSwitched(lastChosenSnapPoint);
}

void CameraSnapGroup::Follow(Ref<Transform> actor) {
    // Taken again here, so that Follow does not depend on WhenCreated having run.
    selfTransform = GetTransform();
    localPlayerTransform = actor;
    isFollowing = true;
    // Fixed from here on, and in world space: an actor at (1, 0, 0) with the group at (1, 2, 0)
    // gives (0, 2, 0), and when the actor reaches (5, 0, 0) the group goes to (5, 2, 0). The
    // actor's rotation plays no part.
    offset = selfTransform->Position() - actor->Position();
    Host()->SetParent(nullptr);
    // LateUpdate may already have put itself to sleep while there was no actor to follow.
    WakeInHook(FrameHook::LateUpdate);
}

void CameraSnapGroup::LateUpdate() {
    // Once following has begun, an empty reference means that the actor is gone, and the group
    // goes too.
    if (localPlayerTransform)
        selfTransform->SetPosition(localPlayerTransform->Position() + offset);
    else if (isFollowing)
        Host()->Destroy();
    else
        // Until it follows an actor, it has nothing to do there.
        SleepInHook(FrameHook::LateUpdate);
}

} // namespace Torvane
