#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"

#include <vector>

namespace Torvane {

class Camera;
class CameraController;
class CameraSnapPoint;
class Material;
class SpeedCameraContainer;

// The application's way to the camera of the current battle. All that forwards to the controller needs one: callers
// that may come earlier wait for `cameraAdded`.
class CameraManager : public Component {
public:
    Ref<CameraController> cameraController;
    // Starts afresh, without its handlers, when the controller is destroyed.
    GameEvent<Ref<CameraController>> cameraAdded;

    void DescribeOperations(Operations& op) override;

    void RegisterCameraController(Ref<CameraController> controller);
    void RegisterCameraSnapPoint(Ref<CameraSnapPoint> point);
    void UnregisterCameraSnapPoint(Ref<CameraSnapPoint> point);

    Vector3 LookDirection() const;
    Ref<Camera> GetCamera() const;
    Ref<Transform> GetCameraTransform() const;
    // Whether this is the topmost transform above the camera.
    bool ContainsCamera(Ref<Transform> root) const;

    // A kick of the field of view; the time has no effect.
    void SetFov(float value, float time);
    // Zooms in and out by turns.
    void ZoomFov();
    void ZoomCameraPosition(const SpeedCameraContainer& zoom);
    void ResetZoomCameraPosition(float zoomSpeed);

    void SwitchCamera(Ref<CameraSnapPoint> point);
    // Snaps without a change of mode.
    void SwitchToFps(Ref<CameraSnapPoint> point);
    void UnParentCamera();
    void ActivateFreeCamera();
    // The camera states ask for it. Our renderer culls by the view and by distance alone, never by what stands in
    // front, so there is nothing to switch off.
    void DisableOcclusionCulling() {}

    void SetSkybox(Ref<Material> material);
    void ResetSkybox();

private:
    std::vector<Ref<CameraSnapPoint>> cameraSnapPoints;
    bool isZoom = true;
};

} // namespace Torvane
