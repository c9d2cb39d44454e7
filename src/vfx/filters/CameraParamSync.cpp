/*
 * Copies one camera's field of view to another in the late update, doing nothing while either
 * reference is empty.
 */
#include "vfx/filters/CameraParamSync.h"

#include "engine/render/components/Camera.h"

namespace Torvane {

REGISTER(CameraParamSync);

void CameraParamSync::Describe(Fields& f) {
    f("currentCamera", currentCamera);
    f("coreCamera", coreCamera);
}

void CameraParamSync::LateUpdate() {
    if (currentCamera && coreCamera) currentCamera->fieldOfView = coreCamera->fieldOfView;
}

} // namespace Torvane
