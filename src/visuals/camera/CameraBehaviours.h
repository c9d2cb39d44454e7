#pragma once

#include "engine/core/Ref.h"
#include "visuals/camera/CameraMode.h"

#include <memory>

namespace Torvane {

class CameraSnapPoint;

// What the camera does in one mode. Making one activates its snap point.
class BaseCameraBehaviour {
public:
    explicit BaseCameraBehaviour(Ref<CameraSnapPoint> point);
    virtual ~BaseCameraBehaviour() = default;

    // Null for a mode that has no behaviour of its own.
    static std::unique_ptr<BaseCameraBehaviour> Create(CameraMode mode, Ref<CameraSnapPoint> point);

    virtual void Update() {}

protected:
    Ref<CameraSnapPoint> cameraSnapPoint;
};

class FirstPersonCameraBehaviour : public BaseCameraBehaviour {
public:
    explicit FirstPersonCameraBehaviour(Ref<CameraSnapPoint> point);
};

class ThirdPersonCameraBehaviour : public BaseCameraBehaviour {
    using BaseCameraBehaviour::BaseCameraBehaviour;
};

class KillCameraBehaviour : public BaseCameraBehaviour {
    using BaseCameraBehaviour::BaseCameraBehaviour;
};

class WinCameraBehaviour : public BaseCameraBehaviour {
    using BaseCameraBehaviour::BaseCameraBehaviour;
};

class FreeCameraBehaviour : public BaseCameraBehaviour {
    using BaseCameraBehaviour::BaseCameraBehaviour;
};

} // namespace Torvane
