/*
 * Moves the view for each camera mode, mostly by routines that a state's Trigger starts. The
 * player state moves the camera itself inside its snap point, then checks every frame that no
 * ground lies between the rig and the camera. The kill and win states move their own point instead
 * and step on the fixed clock. Their trigger volume works alongside: touching terrain changes the
 * shared targetDir, upSpeed and angle, which the running routines read at each step. Init has to
 * run before those routines, because it stores the values that leaving the terrain gives back.
 */
#include "visuals/camera/CamStates.h"

#include "actors/BaseController.h"
#include "actors/player/PlayerController.h"
#include "engine/content/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Terrain.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Material.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapPoint.h"

namespace Torvane {

REGISTER(PlayerCamState);
REGISTER(FreeCamState);
REGISTER(KillCamState);
REGISTER(WinCamState);
REGISTER(DebugMove);

void PlayerCamState::Describe(Fields& f) {
    f("cameraSnapPoint", cameraSnapPoint);
    f("groundLayers", groundLayers);
    f("groundClearance", groundClearance);
}

void PlayerCamState::Trigger(Ref<Transform> target, LayerMask mask) {
    const Ref<CameraManager> cameras = GameCameras();
    cam = cameras ? cameras->GetCamera() : nullptr;
    if (!cam) return;
    cam->cullingMask = mask;
    camTransform = cam->GetTransform();
    WakeInHook(FrameHook::LateUpdate);
    // A glide still under way would write the same transform as the new one.
    StopAllRoutines();
    // The camera's position is local to this point, so the target's place is converted into the
    // point's space; the glide then runs from there to zero.
    if (target) camTransform->SetLocalPosition(GetTransform()->InverseTransformPoint(target->Position()));
    StartRoutine(Glide());
}

void PlayerCamState::LateUpdate() {
    // Until a camera comes to it, it has nothing to do there: on a dedicated instance none ever does.
    if (!camTransform) return SleepInHook(FrameHook::LateUpdate);
    const Ref<Transform> own = GetTransform(), pivot = own->Parent();
    if (camTransform->Parent() != own || !pivot) return;
    // Undoing the last pull first lets the ray measure to the undisturbed place. Without it the
    // camera would stay drawn in after the ground had cleared. If the position no longer matches,
    // something else has moved the camera, and that newer position stands.
    if (drawnIn && camTransform->LocalPosition() == drawnIn->first) camTransform->SetLocalPosition(drawnIn->second);
    drawnIn.reset();
    const Vector3 from = pivot->Position(), to = camTransform->Position();
    const float length = Distance(from, to);
    // Nearer than the clearance there is no room to draw in, and a zero length would spoil the
    // division below.
    if (length <= groundClearance) return;
    const Vector3 direction = (to - from) / length;
    // The ray runs past the camera by the clearance, to find ground just behind it as well. With a
    // length of 4 and a clearance of 0.5 it reaches 4.5; ground at 4.3 puts the camera at 3.8, and
    // ground at 0.3 puts it on the pivot.
    const std::optional<PhysicsHit> ground =
        Physics::CastRay(Ray(from, direction), length + groundClearance, {groundLayers, TriggerMode::Ignore});
    if (!ground) return;
    const Vector3 before = camTransform->LocalPosition();
    camTransform->SetPosition(from + direction * std::max(ground->distance - groundClearance, 0.f));
    // The local position is read back after the move, so that the comparison in the next frame is
    // with the value the transform really holds.
    drawnIn.emplace(camTransform->LocalPosition(), before);
}

Routine PlayerCamState::Glide() {
    const Vector3 startPosition = camTransform->LocalPosition();
    const Quaternion startRotation = camTransform->LocalRotation();
    const Quaternion endRotation = Euler(cameraSnapPoint ? cameraSnapPoint->rotationOffset : Vector3());
    // Ten steps of a tenth: the sum passes 1 after the tenth.
    for (float t = 0; t <= 1; t += 0.1f) {
        co_await EndOfFrame();
        camTransform->SetLocalPosition(Lerp(startPosition, Vector3(), t));
        camTransform->SetLocalRotation(Lerp(startRotation, endRotation, t));
    }
    // The last step of the loop stops at about nine tenths of the way, so the end pose is set
    // outright.
    camTransform->SetLocalPosition({});
    camTransform->SetLocalRotation(endRotation);
    if (const Ref<CameraSnapPoint> own = FindComponent<CameraSnapPoint>()) cam->cullingMask = own->layerMask;
}

void FreeCamState::Trigger(Ref<Transform>, LayerMask) { isStarted = Host()->IsActive(); }

void StateCam::Describe(Fields& f) {
    f("transparent", transparent);
    f("upSpeed", upSpeed);
    f("angle", angle);
}

// Takes the present upSpeed and angle as the ones to restore, and clears dir so that the motion
// builds up from rest.
void StateCam::Init() {
    originUpSpeed = upSpeed;
    originAngle = angle;
    dir = {};
}

// The point's parent does not turn, so its own rotation is its rotation in the world.
void StateCam::TurnTowards(Vector3 lookPoint, float speed) {
    const Ref<Transform> own = GetTransform();
    const Vector3 towards = lookPoint - own->Position();
    // A zero vector gives no direction to look in.
    if (towards == Vector3()) return;
    // Each call covers a share of the turn that is left: at speed 2 and a fixed step of 0.02 s
    // that is 0.04. Callers must therefore call it once per fixed step.
    own->SetRotation(Lerp(own->Rotation(), LookRotation(towards), Time::FixedStep * speed));
}

void StateCam::WhenTriggerEntered(Ref<Collider> other) {
    if (!other) return;
    if (other->FindComponent<Terrain>()) {
        // Steers up and forward, and a zero angle halts the circling of the kill view while the
        // terrain is touched.
        targetDir = Directions::Up + GetTransform()->Forward();
        upSpeed = 3;
        angle = 0;
    }
    const Ref<MeshRenderer> renderer = other->FindComponent<MeshRenderer>();
    if (!renderer) return;
    // Scenery behind a see-through object could otherwise still be culled as hidden.
    if (const Ref<CameraManager> cameras = GameCameras()) cameras->DisableOcclusionCulling();
    const Ref<SceneObject> root = other->Host()->Root();
    // Whatever hangs under an actor's root keeps its materials.
    if (root && root->FindComponent<BaseController>()) return;
    // Only the first material is remembered. On a second entry the renderer may already wear the
    // transparent one, which must not replace the original in the list.
    if (std::ranges::find(collisionObject, renderer, &decltype(collisionObject)::value_type::first) ==
        collisionObject.end())
        collisionObject.emplace_back(renderer, renderer->GetMaterial());
    // Every material slot is filled, and a renderer with an empty list still gets one.
    if (transparent)
        renderer->SetMaterials(std::vector(std::max<size_t>(renderer->Materials().size(), 1), transparent));
}

void StateCam::WhenTriggerExited(Ref<Collider> other) {
    if (!other) return;
    if (other->FindComponent<Terrain>()) {
        targetDir = {};
        upSpeed = originUpSpeed;
        angle = originAngle;
    }
    // The call is virtual, so the win view can keep its scenery see-through.
    if (const Ref<MeshRenderer> renderer = other->FindComponent<MeshRenderer>()) ResetCollisionObj(renderer);
}

void StateCam::ResetCollisionObj(Ref<MeshRenderer> renderer) {
    const auto remembered = std::ranges::find(collisionObject, renderer, &decltype(collisionObject)::value_type::first);
    // The entry stays in the list after the material is given back, so a later entry finds the
    // original still there.
    if (remembered != collisionObject.end() && remembered->second)
        renderer->SetMaterials(std::vector(std::max<size_t>(renderer->Materials().size(), 1), remembered->second));
}

void KillCamState::Describe(Fields& f) {
    StateCam::Describe(f);
    f("offsetSpeed", offsetSpeed);
    f("rotLerpSpeed", rotLerpSpeed);
    f("localUpOffset", localUpOffset);
    f("offset", offset);
}

// An earlier trigger's routines go on beside the new ones.
void KillCamState::Trigger(Ref<Transform> target, LayerMask) {
    point = target;
    Init();
    if (point) targetPosition = point->Position();
    StartRoutine(Offset());
    currentCoroutine = StartRoutine(Orbit());
}

Routine KillCamState::Offset() {
    const float savedLerpSpeed = rotLerpSpeed;
    // Orbit runs at the same time and turns the point at this rate; zero leaves the turning to
    // this routine until the backing away ends.
    rotLerpSpeed = 0;
    // With the defaults, 3 / 2 gives 1.5 s, in which the point backs away by about 3 units. The
    // loop takes one step even if the time is zero.
    float timeLeft = offset / offsetSpeed;
    const Vector3 raised = targetPosition + Directions::Up * localUpOffset;
    do {
        co_await NextFixedStep();
        timeLeft -= Time::FixedStep;
        const Ref<Transform> own = GetTransform();
        own->SetPosition(own->Position() - own->Forward() * (offsetSpeed * Time::FixedStep));
        // The share does not change from step to step: with the defaults and a fixed step of 0.02
        // s it is 2 * 17 * 0.02 = 0.68, so the aim lies about 2 units above the target.
        TurnTowards(Lerp(targetPosition, raised, offsetSpeed * 17 * Time::FixedStep), 2 * savedLerpSpeed);
    } while (timeLeft > 0);
    rotLerpSpeed = savedLerpSpeed;
}

Routine KillCamState::Orbit() {
    for (;;) {
        co_await NextFixedStep();
        const Ref<Transform> own = GetTransform();
        // Easing dir towards targetDir makes the rise start and fade gradually when terrain is
        // entered or left.
        dir = Lerp(dir, targetDir, Time::FixedStep);
        own->SetPosition(own->Position() + dir * (upSpeed * Time::FixedStep));
        // Once the target is gone the point still drifts along dir, but no longer turns or
        // circles.
        if (!point) continue;
        TurnTowards(point->Position() + Directions::Up * localUpOffset, rotLerpSpeed);
        own->RotateAround(point->Position(), Directions::Up, angle * Time::Delta());
    }
}

void WinCamState::Describe(Fields& f) {
    StateCam::Describe(f);
    f("finalDistance", finalDistance);
}

void WinCamState::Trigger(Ref<Transform> target, LayerMask) {
    StopAllRoutines();
    point = target;
    Init();
    if (const Ref<CameraManager> cameras = GameCameras()) cameras->DisableOcclusionCulling();
    StartRoutine(Win());
}

// Flies to the goal for up to five seconds, cut short when terrain sets targetDir, then climbs
// until the local player is finalDistance away.
Routine WinCamState::Win() {
    const Ref<PlayerController> local = MatchLocalPlayer();
    if (!point || !local) co_return;
    const Ref<Transform> player = local->GetTransform();
    // Here angle serves as the rate of the flight to the goal, not as a turning speed.
    angle = 1;
    // Ten units ahead of the target and raised by its scale: a target scaled to 2 is viewed from
    // two units up.
    const Vector3 goal = point->Position() + point->Forward() * 10.f + point->Up() * point->WorldScale().x;
    const Ref<Transform> own = GetTransform();
    for (float timer = 5; targetDir == Vector3() && timer > 0;) {
        co_await NextFixedStep();
        timer -= Time::Delta();
        own->SetPosition(Lerp(own->Position(), goal, Time::FixedStep * angle));
        if (point) TurnTowards(point->Position(), 3);
    }
    while (player && Distance(own->Position(), player->Position()) < finalDistance) {
        co_await NextFixedStep();
        dir = Lerp(dir, targetDir, Time::FixedStep);
        // The added up vector makes the point climb even while dir is zero, so the distance to a
        // player standing still grows and the loop can end.
        own->SetPosition(own->Position() + (dir + Directions::Up) * (upSpeed * Time::FixedStep));
        if (point) TurnTowards(point->Position(), 3);
    }
    if (player && player->Position() != own->Position())
        own->SetRotation(LookRotation(player->Position() - own->Position()));
}

void DebugMove::WhenStarted() { characterController = FindComponent<CapsuleMover>(); }

void DebugMove::Update() {
    if (!characterController) return;
    const Ref<Transform> own = GetTransform();
    // Full deflection of an axis moves it 90 units a second along its own facing, whatever the
    // frame rate.
    characterController->Move(own->Forward() * (Input::Axis(InputAxis::Vertical) * 90 * Time::Delta()) +
                              own->Right() * (Input::Axis(InputAxis::Horizontal) * 90 * Time::Delta()));
}

} // namespace Torvane
