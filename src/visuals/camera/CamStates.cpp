#include "visuals/camera/CamStates.h"

#include "engine/content/Fields.h"
#include "engine/render/components/Camera.h"
#include "shell/GameManager.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

namespace Torvane {

REGISTER(PlayerCamState);
REGISTER(FreeCamState);

void PlayerCamState::Describe(Fields& f) { f("cameraSnapPoint", cameraSnapPoint); }

void PlayerCamState::Trigger(Ref<Transform> target, LayerMask mask) {
    cam = GameManager::instance ? GameManager::instance->cameraManager->GetCamera() : nullptr;
    if (!cam) return;
    cam->cullingMask = mask;
    camTransform = cam->GetTransform();
    StopAllRoutines();
    if (target) camTransform->SetLocalPosition(GetTransform()->InverseTransformPoint(target->Position()));
    StartRoutine(Glide());
}

Routine PlayerCamState::Glide() {
    const Vector3 startPosition = camTransform->LocalPosition();
    const Quaternion startRotation = camTransform->LocalRotation();
    const Quaternion endRotation = Euler(cameraSnapPoint ? cameraSnapPoint->rotationOffset : Vector3());
    // Ten steps of a tenth: the sum passes 1 after the tenth.
    for (float t = 0; t <= 1; t += 0.1f) {
        co_await EndOfFrame();
        camTransform->SetLocalPosition(Lerp(startPosition, Vector3(), t));
        camTransform->SetLocalRotation(Lerp(startRotation, endRotation, t));
    }
    camTransform->SetLocalPosition({});
    camTransform->SetLocalRotation(endRotation);
    if (const Ref<CameraSnapPoint> own = FindComponent<CameraSnapPoint>()) cam->cullingMask = own->layerMask;
}

void FreeCamState::Trigger(Ref<Transform>, LayerMask) { isStarted = Host()->IsActive(); }

} // namespace Torvane
