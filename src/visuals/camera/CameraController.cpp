/*
 * Hangs the camera under snap points and eases its field of view and depth. Every change of point
 * goes through SnapCamera, which reparents the camera, takes over the point's layer mask and swaps
 * the mode's behaviour when needed; Update then drives that behaviour. Field of view and depth
 * each have their own routine handle, so the two can run together while a new request replaces the
 * running one of its kind. Later zooms return to the configured field of view, stored at creation.
 */
#include "visuals/camera/CameraController.h"

#include "actors/movement/SpeedCameraContainer.h"
#include "engine/audio/SoundSource.h"
#include "engine/content/Fields.h"
#include "engine/maths/Scalar.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Time.h"
#include "foundation/ids/Layer.h"
#include "match/MatchHubs.h"
#include "match/environment/SkyboxController.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

namespace Torvane {

namespace {

constexpr float FovKickSeconds = 0.35f;
constexpr float ZoomArrivalDistance = 0.1f;

LayerMask MaskOfLayerNamed(const std::string& name) {
    const std::optional<Layer> layer = ParseEnum<Layer>(name);
    return layer ? LayerMask::Of(*layer) : LayerMask();
}

} // namespace

REGISTER(CameraCustomisation);
REGISTER(CameraController);

void CameraController::Describe(Fields& f) {
    f("freeCameraSnapPointTemplate", freeCameraSnapPointTemplate);
    f("sceneCameraSnapPoint", sceneCameraSnapPoint);
    f("zoomOffset", zoomOffset);
    f("speedZoom", speedZoom);
    f("cameraCustomisation", cameraCustomisation);
    f("camera", camera);
    f("cameraFov", cameraFov);
}

void CameraController::DescribeOperations(Operations& op) {
    op("ActivateListener", &CameraController::ActivateListener);
}

void CameraController::WhenCreated() {
    SetFreeMode();
    fovOrigin = cameraFov;
}

void CameraController::WhenStarted() {
    GameCameras()->RegisterCameraController(this);
    camera->fieldOfView = cameraFov;
}

void CameraController::Update() {
    if (cameraBehaviour) cameraBehaviour->Update();
}

void CameraController::WhenDestroyed() {
    // The manager may already be gone when the scene is torn down.
    if (const Ref<CameraManager> cameras = GameCameras()) cameras->cameraAdded = {};
}

// A view narrowed from 60 to 30 gives 0.5.
float CameraController::Fov01() const { return camera->fieldOfView / fovOrigin; }

void CameraController::SnapCamera(Ref<CameraSnapPoint> point, bool force) {
    SnapToFPC(point);
    // The camera has already moved by now; only the behaviour is kept when the mode stays the
    // same. Since making a behaviour activates its point, force is what gets a point of the same
    // mode activated from here.
    if (!force && point->cameraMode == cameraMode) return;
    cameraMode = point->cameraMode;
    // A mode without a behaviour leaves the earlier one in place.
    if (auto behaviour = BaseCameraBehaviour::Create(cameraMode, point)) cameraBehaviour = std::move(behaviour);
}

void CameraController::SnapToFPC(Ref<CameraSnapPoint> point) {
    currentCameraSnapPoint = point;
    // The parent is set first, because the zero pose below is relative to it.
    Host()->SetParent(point->Host());
    GetTransform()->SetLocalPosition({});
    GetTransform()->SetLocalRotation({});
    SetCameraCullingLayers(point->layerMask);
}

void CameraController::SetFreeMode() {
    if (!Host()->IsActive()) return;
    const Quaternion rotation = GetTransform()->Rotation();
    // The free point takes the camera's present pose, so the view does not jump. It is made once
    // and moved on later calls.
    if (sceneCameraSnapPoint)
        sceneCameraSnapPoint->GetTransform()->SetPose(CameraPosition(), rotation);
    else
        sceneCameraSnapPoint = Instantiate(freeCameraSnapPointTemplate, CameraPosition(), rotation);
    SnapCamera(sceneCameraSnapPoint, true);
}

void CameraController::Restart(RoutineHandle& running, Routine routine) {
    StopRoutine(running);
    running = StartRoutine(std::move(routine));
}

void CameraController::ZoomInFov(float fov, float speed) { Restart(zoomFovCoroutine, EaseFov(fov, speed)); }
void CameraController::ZoomOutFov(float val, float) { Restart(zoomFovCoroutine, KickFov(val)); }

// Each frame closes a share of the gap: at a share of 0.1, going from 60 to 40 gives 58, then
// 56.2.
Routine CameraController::EaseFov(float target, float speed) {
    while (camera->fieldOfView != target) {
        co_await EndOfFrame();
        camera->fieldOfView = Lerp(camera->fieldOfView, target, Time::Delta() * speed);
    }
}

Routine CameraController::KickFov(float target) {
    // The timer bounds the kick, whether or not the target has been reached when it runs out.
    for (float timer = FovKickSeconds; camera->fieldOfView != target;) {
        co_await EndOfFrame();
        timer -= Time::Delta();
        if (timer <= 0) break;
        // Rounded to whole values: from 60 towards 70 with a share of 0.12, 61.2 becomes 61.
        camera->fieldOfView = std::nearbyint(Lerp(camera->fieldOfView, target, speedZoom * Time::Delta()));
    }
    // Awaited inside this routine, since Restart on the same handle would stop the kick that is
    // asking for it.
    Routine back = EaseFov(fovOrigin, speedZoom);
    co_await back;
}

void CameraController::ZoomPosition(const SpeedCameraContainer& zoom) {
    // Negative depth lies behind the point, so a zoom distance of 5 eases z to -5.
    Restart(zoomPostionCoroutine, EaseDepth(-zoom.CameraZoomDistance(), zoom.CameraZoomSpeed()));
}

void CameraController::ResetZoomPosition(float zoomSpeed) { Restart(zoomPostionCoroutine, ReturnToPoint(zoomSpeed)); }

Routine CameraController::EaseDepth(float target, float speed) {
    // Read once: x and y keep their starting values and are written back every frame, over any
    // other change to them.
    Vector3 position = GetTransform()->LocalPosition();
    while (std::abs(position.z - target) > ZoomArrivalDistance) {
        co_await EndOfFrame();
        position.z = Lerp(position.z, target, speed * Time::Delta());
        GetTransform()->SetLocalPosition(position);
    }
}

Routine CameraController::ReturnToPoint(float speed) {
    Routine approach = EaseDepth(0, speed);
    co_await approach;
    // The approach stops up to a tenth short and leaves x and y alone, so the camera is put
    // exactly on the point here.
    GetTransform()->SetLocalPosition({});
}

void CameraController::SetCameraCullingLayers(LayerMask mask) { camera->cullingMask = mask; }

void CameraController::TurnOnCameraCullingLayer(const std::string& layerName) {
    // Lasts only until the next snap, which replaces the whole mask with the point's own.
    SetCameraCullingLayers(camera->cullingMask | MaskOfLayerNamed(layerName));
}

void CameraController::TurnOffCameraCullingLayer(const std::string& layerName) {
    SetCameraCullingLayers(camera->cullingMask & ~MaskOfLayerNamed(layerName));
}

// The damage zone reports every frame whether the camera is inside it. The zone shows itself by its wall and the
// HUD's warnings and timers; the camera changes nothing for it.
void CameraController::SwitchDamageZoneFilter(bool) {}

void CameraController::SetSkyBox(Ref<Material> material) {
    // Made on first use and then kept; Init runs before its skybox is touched.
    if (!skyboxController) {
        skyboxController = Host()->AddComponent<SkyboxController>();
        skyboxController->Init();
    }
    skyboxController->skybox->material = material;
    skyboxController->SetEnabled(true);
}

void CameraController::ResetSkyBox() {
    // Only switched off, so that the next SetSkyBox can use the same controller again.
    if (skyboxController) skyboxController->SetEnabled(false);
}

void CameraController::ActivateListener() { Host()->AddComponent<SoundListener>(); }

} // namespace Torvane
