#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "visuals/camera/CameraMode.h"

namespace Torvane {

class BaseCamState;

// A place that the camera can hang from, with what it sees from there.
class CameraSnapPoint : public Component {
public:
    CameraMode cameraMode = CameraMode::FirstPerson;
    Ref<Transform> target;
    Ref<BaseCamState> baseCamState;
    LayerMask layerMask = LayerMask::All();
    // The tuned offsets that were added to its pose when it was created.
    Vector3 positionOffset, rotationOffset;

    void Describe(Fields& f) override;
    void Activate();

private:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    RemoteSettableFloat xPos, yPos, zPos, xRot, yRot;
    bool isRegistered = false;
};

} // namespace Torvane
