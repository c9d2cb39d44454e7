/*
 * Reads the battle camera from the game's camera manager, gated on that manager's camera-added
 * event having been caused.
 */
#include "ui/hud/HudCamera.h"

#include "engine/render/components/Camera.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

Ref<Camera> BattleCamera() {
    const Ref<CameraManager> manager = GameCameras();
    return manager && manager->cameraAdded.IsEventCaused() ? manager->GetCamera() : nullptr;
}

} // namespace Torvane
