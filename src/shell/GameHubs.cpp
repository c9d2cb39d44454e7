/*
 * Goes one step past a lasting manager to an object it holds, and passes null on when the manager
 * itself is missing.
 */
#include "shell/GameHubs.h"

#include "shell/online/NetworkManager.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

Ref<CameraController> GameCameraController() {
    const Ref<CameraManager> cameras = GameCameras();
    return cameras ? cameras->cameraController : nullptr;
}

Ref<MasterServerClient> GameMaster() {
    const Ref<NetworkManager> network = GameNetwork();
    return network ? network->masterServerClient : nullptr;
}

} // namespace Torvane
