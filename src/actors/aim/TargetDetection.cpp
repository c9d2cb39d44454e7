/*
 * Aims the actor's ray, locks an enemy along it and marks on the screen what blocks a shot.
 * RaycastDetector sets the ray during its update, and the other two classes read it from there.
 * RaycastDetector and TargetDetector only raise a stale flag in the update and run their physics
 * query at the first request, so later requests reuse the result until the next update.
 * ProjectileObstacleDetector stays idle until its start routine has found the player's interface
 * and created the marker.
 */
#include "actors/aim/TargetDetection.h"

#include "actors/BaseController.h"
#include "actors/aim/PlayerAutoRotateAndShoot.h"
#include "actors/player/PlayerController.h"
#include "ai/bots/AiPlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/ITargetable.h"
#include "debug/DebugGizmos.h"
#include "engine/input/Input.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/geometry/Convex.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "match/MatchHubs.h"
#include "match/squads/SquadMember.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/LayersManager.h"
#include "ui/hud/PlayerUI.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"
#include "visuals/camera/CameraSnapPoint.h"

#include <algorithm>
#include <utility>

namespace Torvane {

REGISTER(RaycastDetector);
REGISTER(TargetDetector);
REGISTER(ProjectileObstacleDetector);

namespace {

// The collider may sit on a child object, so the search climbs from its host through the parents.
// Null means that the hit is plain scenery or has no collider.
Ref<ITargetable> TargetableOf(const PhysicsHit& hit) {
    return hit.collider ? hit.collider->Host()->FindInParents<ITargetable>() : nullptr;
}

} // namespace

void RaycastDetector::Describe(Fields& f) {
    f("range", range);
    f("layerMask", layerMask);
}

void RaycastDetector::WhenStarted() {
    TryGetActorComponent(playerAutoRotateAndShoot);
    TryGetActorComponent(effectReceiver);
}

void RaycastDetector::UpdateComponent() {
    // For an actor run by another peer neither the ray nor the stale flag changes here, so
    // LastHits casts nothing unless Aim is called from elsewhere.
    if (!IsExecutedHere()) return;
    const Ref<Transform> transform = GetTransform();
    const Vector3 origin = transform->Position() + Vector3(0, 1, 0);
    Vector3 direction = Normalized(transform->Forward());
    // The quick-fire target tilts the ray up or down to it; the heading stays the actor's facing.
    if (playerAutoRotateAndShoot && playerAutoRotateAndShoot->HasTarget()) {
        direction = transform->Forward();
        direction.y = Normalized(playerAutoRotateAndShoot->CurrentTarget()->GetTargetPosition() - origin).y;
    }
    Vector3 from = origin;
    // A bot aims from its own aim point at the target its brain has chosen.
    if (Actor()->IsBot() && !brain) brain = GetActorComponent<AiPlayerController>();
    // The line above has filled the optional for any bot, if only with null, so it can be
    // dereferenced here. A stored null means that the lookup was made and found nothing, and it is
    // not repeated.
    if (const Ref<AiPlayerController> bot = Actor()->IsBot() ? *brain : nullptr;
        bot && bot->HasTarget() && effectReceiver) {
        from = effectReceiver->GetTargetPosition();
        direction = transform->Forward();
        direction.y = Normalized(bot->TargetPosition() - from).y;
    }
    // Replacing y alone changes the length: (0, 0, 1) with y set to -0.6 is about 1.17 long. It is
    // normalized again so that distances along the ray stay true.
    Aim(Ray(from, Normalized(direction)));
    if (!drawGizmos) return;
    DebugGizmos::DrawLine(from, from + raycastRay.direction * range, Colors::Yellow);
    for (const PhysicsHit& hit : LastHits()) DebugGizmos::DrawWireSphere(hit.point, Colors::Red, 0.1f);
}

void RaycastDetector::Aim(const Ray& ray) {
    raycastRay = ray;
    stale = true;
}

const std::vector<PhysicsHit>& RaycastDetector::LastHits() const {
    // Clearing the flag while testing it gives one cast per Aim, however many callers ask. The
    // cast sees the scene as it is at the first request, not at the moment of Aim.
    if (std::exchange(stale, false)) Physics::CastRayAll(raycastRay, range, lastHits, {layerMask, TriggerMode::Ignore});
    return lastHits;
}

void TargetDetector::Describe(Fields& f) {
    f("actorController", actorController);
    f("rayRadius", rayRadius);
    f("rayRange", rayRange);
    f("frontTraceLayerMask", frontTraceLayerMask);
    f("backTraceLayerMask", backTraceLayerMask);
}

void TargetDetector::WhenCreated() {
    ActorComponent::WhenCreated();
    // Taken once at creation; a group assigned to the controller later is not picked up.
    if (actorController) cameraSnapGroup = actorController->cameraSnapGroup;
}

Ray TargetDetector::RaycastRay() const {
    return actorController && actorController->raycastDetector ? actorController->raycastDetector->raycastRay : Ray();
}

Ref<Transform> TargetDetector::Origin() const {
    const Ref<CameraSnapPoint> point = cameraSnapGroup ? cameraSnapGroup->CurrentSnapPoint() : nullptr;
    return point ? point->GetTransform() : GetTransform();
}

void TargetDetector::LoseTarget() {
    if (!target) return;
    // The handler goes before the reference does. Left behind, the old receiver's event could
    // later clear a target that was locked after it.
    if (const Ref<EffectReceiver> receiver = target.As<EffectReceiver>())
        receiver->LoseTargetableAbility.RemoveAll(this);
    target = nullptr;
}

bool TargetDetector::SetTarget(Ref<ITargetable> candidate) {
    // The same target, compared by net id, keeps its lock and its subscription, and false tells
    // Search to keep the old locked hit. A null candidate skips this test, so it clears the target
    // and returns true.
    if (target && candidate && target->SnapableNetId() == candidate->SnapableNetId()) return false;
    LoseTarget();
    target = candidate;
    if (const Ref<EffectReceiver> receiver = target.As<EffectReceiver>())
        receiver->LoseTargetableAbility.Add(this, [this] { LoseTarget(); });
    return true;
}

// The candidate must be the first thing that a thin ray from the camera point meets on its way to
// the hit point. A wall has no targetable and yields null, and another actor in front, the owner
// included, has a different id, so each of them hides the candidate.
bool TargetDetector::InSight(const Ref<ITargetable>& candidate, const PhysicsHit& hit) const {
    const Vector3 from = Origin()->Position();
    const auto seen =
        Physics::CastRay(Ray(from, hit.point - from), rayRange, {backTraceLayerMask, TriggerMode::Ignore});
    if (!seen) return false;
    const Ref<ITargetable> first = TargetableOf(*seen);
    return first && first->SnapableNetId() != NetId() && first->SnapableNetId() == candidate->SnapableNetId();
}

void TargetDetector::UpdateComponent() {
    // This drops the lock at once, but the next search may take the same target again if it is
    // still in the sweep.
    if (Input::KeyDown(KeyCode::LeftAlt)) LoseTarget();
    stale = true;
    // Drawing happens inside Search, so with gizmos on the search is forced even when nobody asks
    // for the target.
    if (drawGizmos) Target();
}

Ref<ITargetable> TargetDetector::Target() {
    if (std::exchange(stale, false)) Search();
    return target;
}

void TargetDetector::Search() {
    const Ray ray = RaycastRay();
    lastHits.clear();
    Physics::SweepAll(Convex::Sphere(ray.origin, rayRadius), ray.direction, rayRange, lastHits,
                      {frontTraceLayerMask, TriggerMode::Ignore});
    bool locked = false;
    // The first hit that passes every test wins, so the order of the hits decides the target. The
    // sight test comes last because it costs a ray cast of its own for each candidate.
    for (const PhysicsHit& hit : lastHits) {
        const Ref<ITargetable> candidate = TargetableOf(hit);
        if (!candidate || candidate->SnapableNetId() == NetId() || !candidate->CanBeTargeted()) continue;
        if (actorController && SquadUtility::IsAlly(*actorController, candidate->SnapableNetId())) continue;
        if (!InSight(candidate, hit)) continue;
        // lockedHit is stored only when the target changes, so it describes the moment of locking
        // and not the current frame.
        if (SetTarget(candidate)) lockedHit = hit;
        locked = true;
        break;
    }
    // A target that no longer passes the tests is released in the same search; the lock has no
    // grace time.
    if (!locked) LoseTarget();
    DebugDraw();
}

void TargetDetector::DebugDraw() const {
    if (!drawGizmos) return;
    const Ray ray = RaycastRay();
    for (int i = 0; i <= traySpheresCount; ++i)
        DebugGizmos::DrawCircle(ray.origin + ray.direction * (rayRange * float(i) / float(traySpheresCount)),
                                ray.direction, trayColor, rayRadius);
    for (const PhysicsHit& hit : lastHits)
        DebugGizmos::DrawWireSphere(hit.point, hit.collider == lockedHit.collider ? lockedHitColor : hitsColor,
                                    hitsRadius);
}

void ProjectileObstacleDetector::Describe(Fields& f) {
    f("raycastDetector", raycastDetector);
    f("crossImage", crossImage);
    f("maxDistance", maxDistance);
    f("sphereCastRadius", sphereCastRadius);
    f("playerToAncorRaycastDistance", playerToAncorRaycastDistance);
    f("sphereCastMaxDistance", sphereCastMaxDistance);
}

// A dedicated instance shows no HUD to mark on, and its actors would wait for one every frame.
void ProjectileObstacleDetector::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return LeaveHook(FrameHook::Update);
    // The routine can wait over many frames while Update already runs, and isEnabled holds Update
    // back until the marker exists.
    StartRoutine(Init());
}

Routine ProjectileObstacleDetector::Init() {
    const Ref<RaycastDetector> detector = raycastDetector;
    // Looked up until found, and not again every frame: a bot's actor waits for ever.
    Ref<PlayerController> player;
    co_await Until([detector, &player] {
        if (!player && detector) player = detector->FindComponent<PlayerController>();
        return !detector || (player && player->GetPlayerUi());
    });
    // The wait also ends when the detector is null, so it must be tested again before use.
    if (!detector || !crossImage) co_return;
    const Ref<PlayerUI> ui = detector->FindComponent<PlayerController>()->Hud();
    if (!ui || !ui->dynamicCanvas) co_return;
    const Ref<CameraManager> cameras = GameCameras();
    if (cameras && cameras->cameraController) cam = cameras->GetCamera();
    crossObject = Instantiate(crossImage, ui->dynamicCanvas->Host());
    // The full colour is saved before the marker is made transparent, since Update fades toward
    // this saved value.
    crossStartingColor = crossObject->color;
    isEnabled = true;
    crossObject->color = crossStartingColor.WithAlpha(0);
}

std::optional<Vector3> ProjectileObstacleDetector::Obstacle() {
    // Without a camera nothing is reported, which also lets Update use cam freely once it has an
    // obstacle. IsHit guarantees that front() below has an element.
    if (!cam || !raycastDetector->IsHit()) return std::nullopt;
    const Ref<LayersManager> layers = MatchLayers();
    const Vector3 anchor = GetTransform()->Position();
    const Vector3 actor = raycastDetector->GetTransform()->Position();
    // The anchor out of the player's own sight, as behind a wall at his shoulder: nothing to mark.
    if (layers && Physics::CastRay(Ray(actor + Vector3(0, 1, 0), anchor - actor + Vector3(0, 1, 0)),
                                   playerToAncorRaycastDistance, {layers->environment, TriggerMode::Ignore}))
        return std::nullopt;
    const PhysicsHit& aimed = raycastDetector->LastHits().front();
    const auto hit = Physics::Sweep(Convex::Sphere(anchor, sphereCastRadius), aimed.point - anchor,
                                    sphereCastMaxDistance, {raycastDetector->layerMask, TriggerMode::Ignore});
    // Something blocks the shot only if it is near the anchor and is not the very thing aimed at.
    // With a maximum of 8, a crate 3 units away is marked and one 12 units away is not.
    if (!hit || hit->distance > maxDistance || hit->collider == aimed.collider) return std::nullopt;
    raycastHit = *hit;
    return hit->point;
}

void ProjectileObstacleDetector::Update() {
    if (!isEnabled || !crossObject) return;
    // The marker covers a share of the remaining gap each frame, about a sixth at 60 frames a
    // second. The clamp makes a frame longer than 0.1 seconds land exactly on the goal instead of
    // overshooting.
    const float blend = std::clamp(Time::Delta() * 10, 0.f, 1.f);
    if (const std::optional<Vector3> obstacle = Obstacle()) {
        crossObject->color = Lerp(crossObject->color, crossStartingColor, blend);
        const Vector3 screen = cam->WorldToScreenPoint(*obstacle);
        const Vector3 at = crossObject->GetTransform()->Position();
        crossObject->GetTransform()->SetPosition(Lerp(at, Vector3(screen.x, screen.y, 0), blend));
        return;
    }
    // Only the colour changes here, so the marker fades out where it last stood and glides on from
    // there when it shows again.
    crossObject->color = Lerp(crossObject->color, crossStartingColor.WithAlpha(0), blend);
}

} // namespace Torvane
