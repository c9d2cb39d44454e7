#pragma once

#include "actors/ActorEntity.h"
#include "engine/physics/Physics.h"
#include "visuals/skins/SnapPointType.h"

#include <array>
#include <span>
#include <vector>

namespace Torvane {

class CameraController;
class Collider;
class MeshController;
class ObstacleDissolver;
class PlayerController;

// On the local player: each frame it asks whatever stands between the camera and the player to dissolve, and
// whatever the camera stands inside or brushes against, which its near plane would cut open.
class CameraObstacleDetector : public ActorComponent {
public:
    static constexpr size_t MaxHits = 20;

    Ref<PlayerController> playerController;
    SnapPointType targetSnapPoint = SnapPointType::Center;
    LayerMask dissolveGeometry;
    float rayCastOffset = 0;
    // How near the camera an obstacle dissolves though it is off the line: past the corners of the near plane.
    float nearClearance = 0.35f;
    // Another mage whose body the camera is in, as a foe put at the player's back, is hidden from this view until
    // the camera is out of him: the body cannot dissolve, and its inside would fill the screen.
    LayerMask bodyLayers;
    float bodyClearance = 0.3f;

    void Describe(Fields& f) override;

    bool IsInited() const { return isInited; }
    const std::vector<Ref<ObstacleDissolver>>& Obstacles() const { return obstacles; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void Init();
    void CameraInit(Ref<CameraController> controller);
    void TakeRayStart();
    void Gather(std::span<const PhysicsHit> found);
    void AddObstacleOf(const Ref<Collider>& collider);
    void HideBodiesAt(Vector3 point);

    bool isInited = false, isCameraKnown = false;
    float distance = 0;
    Ref<Transform> playerTransform, snapPointTransform;
    // Each once; reserved for full buffers of all three questions, so a frame allocates nothing.
    std::vector<Ref<ObstacleDissolver>> obstacles;
    std::array<PhysicsHit, MaxHits> hits;
    std::array<Ref<Collider>, MaxHits> touching;
    // Hidden now, and those that the camera is in this frame.
    std::vector<Ref<MeshController>> hiddenBodies, bodiesInView;
    size_t hitsCount = 0;
};

} // namespace Torvane
