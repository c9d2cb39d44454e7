/*
 * Picks the behaviour object for a camera mode and activates its snap point as a side effect of
 * construction. The shared base constructor does the activation, so each mode gets it without code
 * of its own.
 */
#include "visuals/camera/CameraBehaviours.h"

#include "engine/core/Log.h"
#include "visuals/camera/CameraSnapPoint.h"

namespace Torvane {

// The point is used at once, so it must not be null.
BaseCameraBehaviour::BaseCameraBehaviour(Ref<CameraSnapPoint> point) : cameraSnapPoint(point) { point->Activate(); }

std::unique_ptr<BaseCameraBehaviour> BaseCameraBehaviour::Create(CameraMode mode, Ref<CameraSnapPoint> point) {
    switch (mode) {
    case CameraMode::FirstPerson: return std::make_unique<FirstPersonCameraBehaviour>(point);
    // Both third-person modes share one behaviour class.
    case CameraMode::ThirdPerson:
    case CameraMode::ThirdPersonAlternate: return std::make_unique<ThirdPersonCameraBehaviour>(point);
    case CameraMode::KillMode: return std::make_unique<KillCameraBehaviour>(point);
    case CameraMode::WinMode: return std::make_unique<WinCameraBehaviour>(point);
    case CameraMode::FreeMode: return std::make_unique<FreeCameraBehaviour>(point);
    default: return nullptr;
    }
}

FirstPersonCameraBehaviour::FirstPersonCameraBehaviour(Ref<CameraSnapPoint> point) : BaseCameraBehaviour(point) {
    Log::Info("FirstPersonCameraBehaviour");
}

} // namespace Torvane
