#include "visuals/camera/CameraObstacleDetector.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/physics/colliders/Collider.h"
#include "shell/GameHubs.h"
#include "vfx/materials/ObstacleDissolver.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"
#include "visuals/skins/Skin.h"
#include "visuals/skins/SnapPoint.h"

#include <algorithm>

namespace Torvane {

REGISTER(CameraObstacleDetector);

void CameraObstacleDetector::Describe(Fields& f) {
    f("playerController", playerController);
    f("targetSnapPoint", targetSnapPoint);
    f("dissolveGeometry", dissolveGeometry);
    f("rayCastOffset", rayCastOffset);
}

void CameraObstacleDetector::WhenCreated() {
    obstacles.reserve(MaxHits);
    if (const Ref<SnapController> snaps = FindComponent<SnapController>())
        snaps->OnSnapPointsInited.Add(this, &CameraObstacleDetector::Init);
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.WaitEvent(this, &CameraObstacleDetector::CameraInit);
}

void CameraObstacleDetector::WhenDestroyed() {
    if (const Ref<SnapController> snaps = FindComponent<SnapController>())
        snaps->OnSnapPointsInited.Remove(this, &CameraObstacleDetector::Init);
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &CameraObstacleDetector::CameraInit);
}

void CameraObstacleDetector::Init() {
    if (!playerController || !IsExecutedHere() || Actor()->IsBot()) return;
    const Ref<Skin> skin = playerController->skin;
    if (!skin) return;
    for (const Ref<SnapPoint>& point : skin->SnapPoints())
        if (point && point->type == targetSnapPoint) playerTransform = point->GetTransform();
    isInited = true;
}

void CameraObstacleDetector::CameraInit(Ref<CameraController>) {
    GameCameras()->cameraAdded.StopWaitEvent(this, &CameraObstacleDetector::CameraInit);
    isCameraKnown = true;
    TakeRayStart();
}

void CameraObstacleDetector::TakeRayStart() {
    const Ref<CameraSnapGroup> group = playerController ? playerController->cameraSnapGroup : nullptr;
    const Ref<CameraSnapPoint> point = group ? group->CurrentSnapPoint() : nullptr;
    if (!point) return;
    // Both stay as they are now, also when the group later turns to another point.
    snapPointTransform = point->GetTransform();
    distance = Distance(GetTransform()->Position(), snapPointTransform->Position()) - rayCastOffset;
}

void CameraObstacleDetector::Update() {
    // A camera that came before the actor had its points.
    if (isCameraKnown && !snapPointTransform) TakeRayStart();
    if (!isInited || !playerTransform || !snapPointTransform) return;
    const Vector3 origin = snapPointTransform->Position();
    const Ray ray(origin, Normalized(playerTransform->Position() - origin));
    hitsCount = Physics::CastRayInto(ray, distance, hits, {dissolveGeometry}).size();
    obstacles.clear();
    for (size_t i = 0; i < hitsCount; ++i)
        if (hits[i].collider)
            if (const Ref<ObstacleDissolver> obstacle = hits[i].collider->FindInParents<ObstacleDissolver>())
                if (std::ranges::find(obstacles, obstacle) == obstacles.end()) obstacles.push_back(obstacle);
    for (const Ref<ObstacleDissolver>& obstacle : obstacles) obstacle->Dissolve();
}

} // namespace Torvane
