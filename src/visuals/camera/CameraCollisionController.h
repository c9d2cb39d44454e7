#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <vector>

namespace Torvane {

class Camera;
class CameraSnapGroup;
class CameraSnapPoint;
class MeshController;
class PlayerController;

// An actor's camera anchor: it stands where the chosen snap point stands, and knows the actor point that the view
// is aimed at.
class CameraCollisionController : public Component, public IUpdateable {
public:
    Ref<PlayerController> playerController;
    Ref<CameraSnapGroup> cameraSnapGroup;
    Ref<Transform> ancor;

    void Describe(Fields& f) override;

    // Follows that point, putting the one it followed before back where it was chosen.
    void MoveAncor(Ref<CameraSnapPoint> point);
    // The same, aimed at another target from another anchor, as the view of a killer is.
    void MoveAncor(Ref<CameraSnapPoint> point, Ref<Transform> target, Ref<Transform> newAncor);
    void Init();

    Ref<Transform> TargetPosition() const { return targetPosition; }
    Ref<MeshController> TargetMeshController() const { return targetMeshController; }
    float DistanceToHead() const { return distanceToHead; }
    bool IsInited() const { return isInited; }
    bool IsComponentActive() const override { return IsEnabled(); }
    void UpdateComponent() override {}

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void FindMeshController();

    Ref<Transform> snapPointTransform, targetPosition;
    Vector3 startPosition;
    Ref<MeshController> targetMeshController;
    float distanceToHead = 1;
    bool isInited = false;
};

// Gives its camera a culling distance for each layer, from tuning.
class CameraLayerCullingController : public Component {
public:
    std::vector<RemoteSettableFloat> layerDistances;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;

    Ref<Camera> cameraComponent;
};

// Pulls its target towards an end point while something stands behind the root of its hierarchy, and lets it go
// back once nothing does.
class CameraDetectColl : public Component {
public:
    Ref<Transform> endTarget, target;
    float maxDistance = 1, speed = 2;
    LayerMask layerMask;

    void Describe(Fields& f) override;
    bool Collision() const { return collision; }

private:
    void WhenStarted() override;
    void FixedUpdate() override;
    Routine PullIn();

    bool collision = false;
    Vector3 startPos;
    Ref<Transform> rootTarget;
};

} // namespace Torvane
