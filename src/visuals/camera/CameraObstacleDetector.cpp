/*
 * Keeps the local player's view clear: props in the way are asked to dissolve, and bodies that the
 * camera is in are hidden. Two things must be known first, in either order: the skin's snap point
 * to look at, and the camera point that the rays start from. From then on each Update gathers
 * obstacles with a ray out, a ray back and a sphere round the camera, all into one list without
 * repeats. Hidden bodies are remembered from frame to frame, so that they can be shown again when
 * the camera leaves them.
 */
#include "visuals/camera/CameraObstacleDetector.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/physics/colliders/Collider.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "vfx/materials/ObstacleDissolver.h"
#include "visuals/actors/MeshController.h"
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
    f("nearClearance", nearClearance);
    f("bodyLayers", bodyLayers);
    f("bodyClearance", bodyClearance);
}

void CameraObstacleDetector::WhenCreated() {
    obstacles.reserve(3 * MaxHits);
    hiddenBodies.reserve(MaxHits);
    bodiesInView.reserve(MaxHits);
    if (const Ref<SnapController> snaps = FindComponent<SnapController>())
        snaps->OnSnapPointsInited.Add(this, &CameraObstacleDetector::Init);
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.WaitEvent(this, &CameraObstacleDetector::CameraInit);
}

void CameraObstacleDetector::WhenDestroyed() {
    // Only this component's own update shows these bodies again, so without this they would stay
    // hidden after it is gone. A body may have gone first, hence the check.
    for (const Ref<MeshController>& body : hiddenBodies)
        if (body) body->SetVisibility(this, true);
    if (const Ref<SnapController> snaps = FindComponent<SnapController>())
        snaps->OnSnapPointsInited.Remove(this, &CameraObstacleDetector::Init);
    if (const Ref<CameraManager> cameras = GameCameras())
        cameras->cameraAdded.StopWaitEvent(this, &CameraObstacleDetector::CameraInit);
}

void CameraObstacleDetector::Init() {
    // For a bot, or an actor not executed here, isInited stays false and Update never gets as far
    // as the rays.
    if (!playerController || !IsExecutedHere() || Actor()->IsBot()) return;
    const Ref<Skin> skin = playerController->skin;
    if (!skin) return;
    // There is no break, so of several points with the wanted type the last one counts. With none,
    // isInited still becomes true, and Update waits on the null playerTransform instead.
    for (const Ref<SnapPoint>& point : skin->SnapPoints())
        if (point && point->type == targetSnapPoint) playerTransform = point->GetTransform();
    isInited = true;
}

void CameraObstacleDetector::CameraInit(Ref<CameraController>) {
    // One arrival is enough. If the snap group has no current point yet, Update goes on trying
    // TakeRayStart each frame.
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
    // A positive offset ends the ray short of the actor: with the point 4 units away and an offset
    // of 0.5, the ray is 3.5 long.
    distance = Distance(GetTransform()->Position(), snapPointTransform->Position()) - rayCastOffset;
}

void CameraObstacleDetector::Update() {
    // It fades props and hides bodies before a player's camera: nothing that a dedicated instance shows.
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    // A camera that came before the actor had its points.
    if (isCameraKnown && !snapPointTransform) TakeRayStart();
    if (!isInited || !playerTransform || !snapPointTransform) return;
    const Vector3 origin = snapPointTransform->Position(), target = playerTransform->Position();
    const QueryFilter filter{dissolveGeometry};
    obstacles.clear();
    hitsCount = Physics::CastRayInto(Ray(origin, Normalized(target - origin)), distance, hits, filter).size();
    // Must come before the ray back, which writes its own results into the same buffer.
    Gather(std::span(hits).first(hitsCount));
    // A ray passes by what it starts inside, and a shell is hit from outside only: so the way back from the player
    // finds what the camera has gone into, a crown or a rock it was pulled or raised into.
    const float back = Distance(origin, target);
    // With the camera exactly on the target there is no direction, and the division would be by
    // zero. The ray runs on past the camera: at 4 units away and a clearance of 0.35, it is 4.35
    // long.
    if (back > 0)
        Gather(Physics::CastRayInto(Ray(target, (origin - target) / back), back + nearClearance, hits, filter));
    for (const Ref<Collider>& collider : Physics::OverlapInto(Convex::Sphere(origin, nearClearance), touching, filter))
        if (collider) AddObstacleOf(collider);
    // The request is repeated every frame while the obstacle is found. Nothing here tells an
    // obstacle that it is out of the way again.
    for (const Ref<ObstacleDissolver>& obstacle : obstacles) obstacle->Dissolve();
    HideBodiesAt(origin);
}

void CameraObstacleDetector::HideBodiesAt(Vector3 point) {
    bodiesInView.clear();
    // Without body layers the query is skipped but the comparison below still runs, so bodies
    // hidden earlier are shown again. Several colliders of one body add its mesh controller once.
    if (bodyLayers != 0)
        for (const Ref<Collider>& collider : Physics::OverlapInto(Convex::Sphere(point, bodyClearance), touching,
                                                                  {bodyLayers, TriggerMode::Ignore, Host()->Root()}))
            if (const Ref<BaseController> body = collider ? collider->FindInParents<BaseController>() : nullptr)
                if (body->meshController && std::ranges::find(bodiesInView, body->meshController) == bodiesInView.end())
                    bodiesInView.push_back(body->meshController);
    // Only changes are passed on. If A and B were hidden and the camera is now in B and C, A is
    // shown, B is left alone and C is hidden.
    for (const Ref<MeshController>& body : hiddenBodies)
        if (body && std::ranges::find(bodiesInView, body) == bodiesInView.end()) body->SetVisibility(this, true);
    for (const Ref<MeshController>& body : bodiesInView)
        if (std::ranges::find(hiddenBodies, body) == hiddenBodies.end()) body->SetVisibility(this, false);
    // This frame's list becomes the one to compare with next time. Swapping lets both vectors keep
    // their reserved storage, and the old list is cleared at the next call.
    std::swap(hiddenBodies, bodiesInView);
}

void CameraObstacleDetector::Gather(std::span<const PhysicsHit> found) {
    for (const PhysicsHit& hit : found)
        if (hit.collider) AddObstacleOf(hit.collider);
}

void CameraObstacleDetector::AddObstacleOf(const Ref<Collider>& collider) {
    // The dissolver may sit on a parent of the collider, so a prop with several colliders still
    // counts once. Geometry without a dissolver is passed over.
    if (const Ref<ObstacleDissolver> obstacle = collider->FindInParents<ObstacleDissolver>())
        if (std::ranges::find(obstacles, obstacle) == obstacles.end()) obstacles.push_back(obstacle);
}

} // namespace Torvane
