#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class CameraController;
class QualityCustomisationLibrary;
class TerrainRenderer;

// Gives a map's terrains and camera the quality level that is current when the map loads.
class QualityManager : public Component {
private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnCameraAdded(Ref<CameraController> controller);

    std::vector<Ref<TerrainRenderer>> terrain;
    Ref<QualityCustomisationLibrary> currentQualityCustomisationLibrary;
};

} // namespace Torvane
