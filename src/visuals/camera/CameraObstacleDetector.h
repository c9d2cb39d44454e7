#pragma once

#include "actors/ActorEntity.h"
#include "engine/physics/Physics.h"
#include "visuals/skins/SnapPointType.h"

#include <array>
#include <vector>

namespace Torvane {

class CameraController;
class ObstacleDissolver;
class PlayerController;

// On the local player: each frame it asks whatever stands between the camera and the player to dissolve.
class CameraObstacleDetector : public ActorComponent {
public:
    static constexpr size_t MaxHits = 20;

    Ref<PlayerController> playerController;
    SnapPointType targetSnapPoint = SnapPointType::Center;
    LayerMask dissolveGeometry;
    float rayCastOffset = 0;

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

    bool isInited = false, isCameraKnown = false;
    float distance = 0;
    Ref<Transform> playerTransform, snapPointTransform;
    // Each once; reserved for a full buffer, so a frame allocates nothing.
    std::vector<Ref<ObstacleDissolver>> obstacles;
    std::array<PhysicsHit, MaxHits> hits;
    size_t hitsCount = 0;
};

} // namespace Torvane
