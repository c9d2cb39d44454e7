#include "ui/hud/HudCamera.h"

#include "engine/render/components/Camera.h"
#include "shell/GameManager.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

Ref<Camera> BattleCamera() {
    const Ref<CameraManager> manager = GameManager::instance ? GameManager::instance->cameraManager : nullptr;
    return manager && manager->cameraAdded.IsEventCaused() ? manager->GetCamera() : nullptr;
}

} // namespace Torvane
