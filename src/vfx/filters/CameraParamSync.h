#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Camera;

// Gives a second camera the field of view of the camera that it follows, frame by frame.
class CameraParamSync : public Component {
public:
    Ref<Camera> currentCamera, coreCamera;

    void Describe(Fields& f) override;

private:
    void LateUpdate() override;
};

} // namespace Torvane
