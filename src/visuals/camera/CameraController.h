#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "visuals/camera/CameraBehaviours.h"
#include "visuals/camera/CameraMode.h"

#include <memory>
#include <string>

namespace Torvane {

class Camera;
class CameraSnapPoint;
class Material;
class SkyboxController;
class SpeedCameraContainer;
struct CameraPreset;

// Where the quality settings reach the camera, which has none to apply.
class CameraCustomisation : public Component {
public:
    void SetUpCamera(const CameraPreset&) {}
};

// Drives a battle's one camera: the snap point that it hangs from, its field of view, its zoom, its layers and sky.
class CameraController : public Component {
public:
    Ref<CameraCustomisation> cameraCustomisation;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    float FovOrigin() const { return fovOrigin; }
    float Fov() const { return fovOrigin; }
    // The current field of view as a share of the usual one.
    float Fov01() const;
    Ref<Camera> GetCamera() const { return camera; }
    Ref<Transform> CameraTransform() const { return GetTransform(); }
    Vector3 CameraPosition() const { return GetTransform()->Position(); }
    Vector3 LookDirection() const { return Normalized(GetTransform()->Forward()); }
    CameraMode Mode() const { return cameraMode; }

    // Activates the point if its mode is a new one, or if forced.
    void SnapCamera(Ref<CameraSnapPoint> point, bool force);
    // Leaves the mode as it is.
    void SnapToFPC(Ref<CameraSnapPoint> point);
    // Hangs the camera from a point of its own, where it is now.
    void SetFreeMode();

    void ZoomInFov() { ZoomInFov(fovOrigin + zoomOffset, speedZoom); }
    void ZoomInFov(float fov, float speed);
    void ZoomOutFov() { ZoomInFov(fovOrigin, speedZoom); }
    // A kick towards the value and back, always of the same length.
    void ZoomOutFov(float val, float t);

    void ZoomPosition(const SpeedCameraContainer& zoom);
    void ResetZoomPosition(float zoomSpeed);

    void SetCameraCullingLayers(LayerMask mask);
    void TurnOnCameraCullingLayer(const std::string& layerName);
    void TurnOffCameraCullingLayer(const std::string& layerName);
    // Called by the damage zone every frame with whether the camera is inside it; it does nothing.
    void SwitchDamageZoneFilter(bool inside);
    void SetSkyBox(Ref<Material> material);
    void ResetSkyBox();
    void ActivateListener();

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;

    void Restart(RoutineHandle& running, Routine routine);
    Routine EaseFov(float target, float speed);
    Routine KickFov(float target);
    Routine EaseDepth(float target, float speed);
    Routine ReturnToPoint(float speed);

    Ref<CameraSnapPoint> freeCameraSnapPointTemplate, sceneCameraSnapPoint, currentCameraSnapPoint;
    float zoomOffset = 2, speedZoom = 10;
    Ref<SkyboxController> skyboxController;
    Ref<Camera> camera;
    RemoteSettableFloat cameraFov{"camera_fov", 55};
    CameraMode cameraMode = CameraMode::FirstPerson;
    std::unique_ptr<BaseCameraBehaviour> cameraBehaviour;
    RoutineHandle zoomFovCoroutine, zoomPostionCoroutine;
    float fovOrigin = 0;
};

} // namespace Torvane
