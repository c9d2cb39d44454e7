#include "shell/GameHubs.h"

#include "visuals/camera/CameraManager.h"

namespace Torvane {

Ref<CameraController> GameCameraController() {
    const Ref<CameraManager> cameras = GameCameras();
    return cameras ? cameras->cameraController : nullptr;
}

} // namespace Torvane
