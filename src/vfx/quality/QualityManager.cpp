/*
 * Applies the current quality level to the terrains found at creation, and to the first camera
 * announced after that. The level is fetched once and kept, so a later change of profile does not
 * reach this object.
 */
#include "vfx/quality/QualityManager.h"

#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "vfx/quality/QualityCustomisationLibrary.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(QualityManager);

void QualityManager::WhenCreated() {
    terrain = SceneObject::FindAllInScenes<TerrainRenderer>();
    currentQualityCustomisationLibrary = GameData::Current()->GetCurrentQualityProfile();
    for (const Ref<TerrainRenderer>& each : terrain) currentQualityCustomisationLibrary->SetUpTerrain(*each);
    GameCameras()->cameraAdded.WaitEvent(this, &QualityManager::OnCameraAdded);
}

void QualityManager::WhenDestroyed() {
    // The wait still stands if no camera was ever added, and the camera hub may be gone by now.
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &QualityManager::OnCameraAdded);
}

void QualityManager::OnCameraAdded(Ref<CameraController> controller) {
    // The wait ends at the first camera, so later ones do not get the preset.
    GameCameras()->cameraAdded.StopWaitEvent(this, &QualityManager::OnCameraAdded);
    currentQualityCustomisationLibrary->SetUpCamera(*controller->cameraCustomisation);
}

} // namespace Torvane
