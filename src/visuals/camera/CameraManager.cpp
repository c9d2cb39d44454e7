/*
 * Stands between the game and the battle's one camera controller, so that callers need not hold
 * the controller themselves. Registration stores the controller before it raises the event, and a
 * handler can therefore use the forwarding methods at once. Nearly all the rest passes straight
 * through. The manager's own state is small: a list of the snap points that have reported
 * themselves, and the turn of the zoom toggle.
 */
#include "visuals/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(CameraManager);

void CameraManager::DescribeOperations(Operations& op) {
    op("ZoomFov", &CameraManager::ZoomFov);
    op("UnParentCamera", &CameraManager::UnParentCamera);
}

void CameraManager::RegisterCameraController(Ref<CameraController> controller) {
    cameraController = controller;
    cameraAdded.InvokeEvent(controller);
}

void CameraManager::RegisterCameraSnapPoint(Ref<CameraSnapPoint> point) {
    if (std::ranges::find(cameraSnapPoints, point) != cameraSnapPoints.end())
        return Log::Warning("cameraSnapPoint {0} is already added!", point->Name());
    cameraSnapPoints.push_back(point);
}

void CameraManager::UnregisterCameraSnapPoint(Ref<CameraSnapPoint> point) {
    // The count is zero when the point was never added or has already been taken out.
    if (std::erase(cameraSnapPoints, point) == 0)
        Log::Warning("cameraSnapPoints [{0}] not found in cameraSnapPoints list!", point->Name());
}

Vector3 CameraManager::LookDirection() const { return cameraController->LookDirection(); }
Ref<Camera> CameraManager::GetCamera() const { return cameraController->GetCamera(); }
Ref<Transform> CameraManager::GetCameraTransform() const { return cameraController->CameraTransform(); }

bool CameraManager::ContainsCamera(Ref<Transform> root) const {
    // A camera without a parent is its own root, so after UnParentCamera this no longer matches
    // the actor it hung from.
    return cameraController->Host()->Root()->GetTransform() == root;
}

void CameraManager::SetFov(float value, float time) {
    // The next ZoomFov will then ease back to the usual field of view instead of zooming in.
    isZoom = false;
    cameraController->ZoomOutFov(value, time);
}

void CameraManager::ZoomFov() {
    // The flag tells what this call is to do, not how the view is now: it starts true, so the
    // first call zooms in and the second out.
    isZoom ? cameraController->ZoomInFov() : cameraController->ZoomOutFov();
    isZoom = !isZoom;
}

void CameraManager::ZoomCameraPosition(const SpeedCameraContainer& zoom) { cameraController->ZoomPosition(zoom); }
void CameraManager::ResetZoomCameraPosition(float zoomSpeed) { cameraController->ResetZoomPosition(zoomSpeed); }
void CameraManager::SwitchCamera(Ref<CameraSnapPoint> point) { cameraController->SnapCamera(point, false); }
void CameraManager::SwitchToFps(Ref<CameraSnapPoint> point) { cameraController->SnapToFPC(point); }
void CameraManager::UnParentCamera() { cameraController->Host()->SetParent(nullptr); }
void CameraManager::ActivateFreeCamera() { cameraController->SetFreeMode(); }
void CameraManager::SetSkybox(Ref<Material> material) { cameraController->SetSkyBox(material); }
void CameraManager::ResetSkybox() { cameraController->ResetSkyBox(); }

} // namespace Torvane
