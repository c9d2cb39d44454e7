#pragma once

#include "engine/core/Event.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "visuals/camera/CameraMode.h"

#include <vector>

namespace Torvane {

class CameraCollisionController;
class CameraManager;
class CameraSnapPoint;

// An actor's snap points, normally one for each camera mode.
class CameraSnapGroup : public Component {
public:
    // So that whatever places itself by the camera sees where it is in this frame.
    static constexpr int HookOrder = -100;

    Event<Ref<CameraSnapPoint>> OnCameraSwitched;
    // The mode to begin in, and to return to after a respawn or while spectating.
    CameraMode startingSnapPoint = CameraMode::ThirdPerson;
    Ref<CameraSnapPoint> lastChosenSnapPoint;
    // The actor's camera anchor, which follows the chosen point.
    Ref<CameraCollisionController> cameraCollisionController;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    Ref<CameraSnapPoint> CurrentSnapPoint() const { return currentSnapPoint; }
    bool IsFpsCamera() const;
    // The first of that mode, or null.
    Ref<CameraSnapPoint> GetSnapPoint(CameraMode mode) const;

    void SwitchCamera(CameraMode mode, bool forcedChange);
    // To first person, without a change of the camera's mode.
    void SwitchCamera();
    void SwitchToNextCamera();

    // Leaves the actor's hierarchy, so that the aim can turn it freely, but keeps its place beside the actor and
    // ends with it.
    void Follow(Ref<Transform> actor);

private:
    void WhenCreated() override;
    void LateUpdate() override;
    bool MakeCurrent(CameraMode mode);

    std::vector<Ref<CameraSnapPoint>> cameraSnapPoints;
    Ref<CameraManager> cameraManager;
    Ref<CameraSnapPoint> currentSnapPoint;
    Ref<Transform> selfTransform, localPlayerTransform;
    bool isFollowing = false;
    Vector3 offset;
};

} // namespace Torvane
