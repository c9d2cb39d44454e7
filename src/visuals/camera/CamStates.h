#pragma once

#include "engine/physics/PhysicsListeners.h"
#include "visuals/camera/BaseCamState.h"

#include <optional>
#include <utility>
#include <vector>

namespace Torvane {

class Camera;
class CameraSnapPoint;
class CapsuleMover;
class Material;
class MeshRenderer;

// A player's view: the camera glides from the point's target into the point in about ten frames. Where the ground
// rises between the rig and the point, as when the aim looks up or a slope climbs behind the player, the camera is
// drawn in along the rig's arm to stay above it; the scenery dissolves instead.
class PlayerCamState : public BaseCamState {
public:
    // The point whose rotation offset ends the glide.
    Ref<CameraSnapPoint> cameraSnapPoint;
    LayerMask groundLayers;
    // How far short of the ground the camera stops, so that its near plane cuts into none.
    float groundClearance = 0.5f;

    void Describe(Fields& f) override;
    void Trigger(Ref<Transform> target, LayerMask mask) override;

private:
    void LateUpdate() override;
    Routine Glide();

    Ref<Camera> cam;
    Ref<Transform> camTransform;
    // Where the camera was drawn in to, in the point's space, and where it stood before: taken back at the next
    // frame unless something else has moved the camera meanwhile.
    std::optional<std::pair<Vector3, Vector3>> drawnIn;
};

// The free point's state, which shows nothing of its own.
class FreeCamState : public BaseCamState {
public:
    void Trigger(Ref<Transform> target, LayerMask mask) override;
    bool IsStarted() const { return isStarted; }

private:
    bool isStarted = false;
};

// A view that moves its own point, which the camera hangs under: it rises over the terrain that its trigger volume
// touches and makes the scenery inside the volume see-through.
class StateCam : public BaseCamState, public TriggerListener {
public:
    Ref<Material> transparent;
    float upSpeed = 2, angle = 0;

    void Describe(Fields& f) override;
    // Gives a renderer back the material that it had before it was made see-through.
    virtual void ResetCollisionObj(Ref<MeshRenderer> renderer);

    Vector3 RiseDirection() const { return targetDir; }

protected:
    void Init();
    // Turns the point towards a place, at the rate of `speed` a second.
    void TurnTowards(Vector3 lookPoint, float speed);

    float originUpSpeed = 2, originAngle = 0;
    Vector3 dir, targetDir;
    Ref<Transform> point;
    // Each renderer made see-through, with the material that it had first.
    std::vector<std::pair<Ref<MeshRenderer>, Ref<Material>>> collisionObject;

private:
    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;
};

// The view after a kill: it backs away from the target, then circles it while looking at it.
class KillCamState : public StateCam {
public:
    float offsetSpeed = 2, rotLerpSpeed = 2, localUpOffset = 3, offset = 3;

    void Describe(Fields& f) override;
    void Trigger(Ref<Transform> target, LayerMask mask) override;

private:
    Routine Offset();
    Routine Orbit();

    // Where the target stood when the view began: the backing away turns from there up to the raised target.
    Vector3 targetPosition;
    RoutineHandle currentCoroutine;
};

// The view of a win: it flies in front of the target, then rises until it is far enough from the local player,
// and looks at him.
class WinCamState : public StateCam {
public:
    float finalDistance = 10;

    void Describe(Fields& f) override;
    void Trigger(Ref<Transform> target, LayerMask mask) override;
    // What the win view has made see-through stays so.
    void ResetCollisionObj(Ref<MeshRenderer>) override {}

private:
    Routine Win();
};

// Flies its character controller with the movement keys, for looking round a scene.
class DebugMove : public Component {
private:
    void WhenStarted() override;
    void Update() override;

    Ref<CapsuleMover> characterController;
};

} // namespace Torvane
