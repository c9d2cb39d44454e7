#pragma once

#include "visuals/camera/BaseCamState.h"

namespace Torvane {

class Camera;
class CameraSnapPoint;

// A player's view: the camera glides from the point's target into the point in about ten frames.
class PlayerCamState : public BaseCamState {
public:
    // The point whose rotation offset ends the glide.
    Ref<CameraSnapPoint> cameraSnapPoint;

    void Describe(Fields& f) override;
    void Trigger(Ref<Transform> target, LayerMask mask) override;

private:
    Routine Glide();

    Ref<Camera> cam;
    Ref<Transform> camTransform;
};

// The free point's state, which shows nothing of its own.
class FreeCamState : public BaseCamState {
public:
    void Trigger(Ref<Transform> target, LayerMask mask) override;
    bool IsStarted() const { return isStarted; }

private:
    bool isStarted = false;
};

} // namespace Torvane
