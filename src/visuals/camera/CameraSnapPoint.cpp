/*
 * Shifts a camera point by its tuned offsets and keeps it listed with the camera manager from its
 * start until its destruction. Activation passes the target and layers to the point's camera
 * state, if it has one.
 */
#include "visuals/camera/CameraSnapPoint.h"

#include "engine/content/Fields.h"
#include "shell/GameHubs.h"
#include "visuals/camera/BaseCamState.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(CameraSnapPoint);

void CameraSnapPoint::Describe(Fields& f) {
    f("cameraMode", cameraMode);
    f("target", target);
    f("xPos", xPos);
    f("yPos", yPos);
    f("zPos", zPos);
    f("xRot", xRot);
    f("yRot", yRot);
    f("baseCamState", baseCamState);
    f("layerMask", layerMask);
}

void CameraSnapPoint::Activate() {
    if (baseCamState) baseCamState->Trigger(target, layerMask);
}

void CameraSnapPoint::WhenCreated() {
    // Read once: a value that is tuned later does not move a point already created.
    positionOffset = {xPos.value, yPos.value, zPos.value};
    rotationOffset = {xRot.value, yRot.value, 0};
    const Ref<Transform> pose = GetTransform();
    pose->SetLocalPosition(pose->LocalPosition() + positionOffset);
    pose->SetLocalEulerAngles(pose->LocalEulerAngles() + rotationOffset);
}

void CameraSnapPoint::WhenStarted() {
    GameCameras()->RegisterCameraSnapPoint(this);
    isRegistered = true;
}

void CameraSnapPoint::WhenDestroyed() {
    const Ref<CameraManager> cameras = GameCameras();
    // A point destroyed before its start was never listed, and taking it out would log a warning.
    if (isRegistered && cameras) cameras->UnregisterCameraSnapPoint(this);
    // The camera may hang here, and outlives the point.
    for (const Ref<SceneObject>& child : Host()->Children()) child->SetParent(nullptr);
}

} // namespace Torvane
