/*
 * Moves actors about, either by a push or by writing their position directly. The effects built on
 * MoveModifierEffect share one path: InitComponents works out the levelled speed and finds the
 * target's Movement, then Activate asks the virtual GetDirection for a heading and hands Movement
 * one force. Subclasses replace the heading, or settle it before that path runs. The tornado goes
 * another way: it blocks motion and casting, then places the target from a routine until
 * Deactivate stops it. The component at the end lets an object trail a transform.
 */
#include "combat/effects/TossEffects.h"

#include "actors/aim/AimControllers.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "combat/effects/EffectReceiver.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "projectiles/spawnables/SpellObjects.h"
#include "shell/GameHubs.h"
#include "spells/controller/SpellController.h"
#include "visuals/camera/CameraManager.h"

#include <cmath>

namespace Torvane {

REGISTER(Toss);
REGISTER(TossUp);
REGISTER(DirectionTossEffect);
REGISTER(GeyserEffect);
REGISTER(MassAttractionEffect);
REGISTER(TrampolineEffect);
REGISTER(SelfFireHandsToss);
REGISTER(TornadoEffect);
REGISTER(EffectMoveTarget);

void MoveModifierEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("speedFadeOffCurve", speedFadeOffCurve);
    f("speed", speed);
    f("levelSpeed", levelSpeed);
    f("disableIk", disableIk);
}

std::vector<const ActorComponentType*> MoveModifierEffect::NecessaryActorComponents() const {
    return Needs<Movement>();
}

std::vector<StatDescription> MoveModifierEffect::GetStatsDescriptions() const { return {{"Speed", speed, levelSpeed}}; }

void MoveModifierEffect::InitComponents() {
    EffectBase::InitComponents();
    // Worked out once, so AddMoveModifier has to come after InitComponents; before that the speed
    // is 0 and movement is empty.
    speedModifier = Leveled(speed, levelSpeed);
    movement = TargetPart<Movement>();
}

void MoveModifierEffect::Activate() {
    AddMoveModifier();
    EffectBase::Activate();
}

// The heading is read once, when the force is built, so a target that turns later is not asked
// again. The answer is false without a Movement and otherwise comes from AddForce;
// TrampolineEffect widens the view only when it is true.
bool MoveModifierEffect::AddMoveModifier() {
    if (!movement) return false;
    moveForce = MakeShared<AntiGravityMoveForce>(GetDirection(), speedModifier, speedFadeOffCurve, InitialDuration());
    return movement->AddForce(moveForce);
}

void MoveModifierEffect::RemoveMoveModifier() {
    if (movement && moveForce) movement->RemoveForce(moveForce);
}

Vector3 MoveModifierEffect::GetDirection() const {
    const Ref<ActorEntity> target = TargetActor();
    return target ? target->GetTransform()->Forward() : Vector3(0, 0, 1);
}

void MoveModifierEffect::KickFov(float fov) const {
    const Ref<ActorEntity> target = TargetActor();
    const Ref<PlayerManager> players = MatchPlayers();
    if (!target || target->IsBot() || !players) return;
    if (!players->IsLocalPlayer(*target)) return;
    const Ref<CameraManager> cameras = GameCameras();
    // Uses the same duration as the force in AddMoveModifier, so the wider view is asked for as
    // long as the push.
    if (cameras && cameras->cameraController) cameras->SetFov(fov, InitialDuration());
}

Vector3 Toss::GetDirection() const {
    const Ref<ActorEntity> causer = CauserActor();
    // The zero vector stands for having no heading; Activate tests for it and then adds no force.
    return causer ? Normalized(GetTransform()->Position() - causer->GetTransform()->Position()) : Vector3();
}

void Toss::Activate() {
    // A causer who has left the match gives no direction to be thrown in.
    if (CauserActor() && GetDirection() != Vector3()) AddMoveModifier();
    EffectBase::Activate();
}

void DirectionTossEffect::Describe(Fields& f) {
    MoveModifierEffect::Describe(f);
    f("targetPosition", targetPosition);
}

Vector3 DirectionTossEffect::GetDirection() const {
    Vector3 toward = targetPosition - GetTransform()->Position();
    // Dropping the height before normalising keeps the result at full length in the level plane:
    // an offset of (3, 10, 4) becomes (3, 0, 4) and then (0.6, 0, 0.8).
    toward.y = 0;
    return Normalized(toward);
}

void GeyserEffect::Activate() {
    const Vector3 position = GetTransform()->Position();
    Ref<Geyser> nearest;
    float best = SearchDistance;
    for (const Ref<Geyser>& geyser : SceneObject::FindAllInScenes<Geyser>()) {
        const float distance = Distance(geyser->GetTransform()->Position(), position);
        // The limit shrinks with each closer geyser. The comparison is strict, so one exactly 1000
        // away is not taken, and of two equally near the first found stays.
        if (distance < best) best = distance, nearest = geyser;
    }
    if (!nearest) return;
    const Ref<ActorEntity> target = TargetActor();
    const Vector3 from = target ? target->GetTransform()->Position() : position;
    // The added unit of height tilts the push upwards: a target standing one unit along x from the
    // geyser gives (1, 1, 0), or about (0.71, 0.71, 0). This must be stored before the shared
    // Activate, which reads it through GetDirection.
    geyserDirection = Normalized(from + Vector3(0, 1, 0) - nearest->GetTransform()->Position());
    MoveModifierEffect::Activate();
}

void TrampolineEffect::Describe(Fields& f) {
    MoveModifierEffect::Describe(f);
    f("maxFieldOfView", maxFieldOfView);
    f("effectAnimationId", effectAnimationId);
}

void TrampolineEffect::Activate() {
    if (AddMoveModifier()) KickFov(maxFieldOfView);
    EffectBase::Activate();
}

void SelfFireHandsToss::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("angle", angle);
    f("speed", speed);
    f("time", time);
    f("moveForceCurve", moveForceCurve);
}

std::vector<const ActorComponentType*> SelfFireHandsToss::NecessaryActorComponents() const {
    return Needs<Movement, BaseAimController>();
}

std::vector<StatDescription> SelfFireHandsToss::GetStatsDescriptions() const {
    return {{"DirectionToss", angle, speed}};
}

void SelfFireHandsToss::Activate() {
    const Ref<BaseAimController> aim = TargetPart<BaseAimController>();
    const Ref<Movement> movement = TargetPart<Movement>();
    // With the default angle of -0.7, an x of -0.5 passes and adds the push, while -0.8 does not.
    // The effect itself activates either way.
    if (aim && movement && aim->TargetRotation().x >= angle)
        movement->AddForce(MakeShared<AntiGravityMoveForce>(-aim->LookDirection(), speed, moveForceCurve, time));
    EffectBase::Activate();
}

void TornadoEffect::Describe(Fields& f) {
    EffectBase::Describe(f);
    f("tornadoHeight", tornadoHeight);
    f("tornadoWidth", tornadoWidth);
    f("speedUp", speedUp);
    f("speedRotate", speedRotate);
}

std::vector<const ActorComponentType*> TornadoEffect::NecessaryActorComponents() const {
    return Needs<MovementController, SpellController>();
}

std::vector<StatDescription> TornadoEffect::GetStatsDescriptions() const {
    return {{"TornadoEffect", duration, levelDuration}};
}

void TornadoEffect::InitComponents() {
    EffectBase::InitComponents();
    movementController = TargetPart<MovementController>();
    spellController = TargetPart<SpellController>();
}

void TornadoEffect::Activate() {
    EffectBase::Activate();
    if (!movementController) return;
    // Taken before the carry starts, because Carry writes the position itself and other motion
    // could pull against it.
    motionHold.Take(movementController, {.token = moveForceBlocker, .motion = true});
    castHold.Take(spellController, SpellBlockerId::Stun);
    // Ends a carry left from an earlier activation, so that two routines do not write the same
    // position.
    StopRoutine(moveCoroutine);
    moveCoroutine = StartRoutine(Carry());
}

Routine TornadoEffect::Carry() {
    const Ref<Transform> target = movementController->GetTransform();
    const Vector3 top = target->Position() + Vector3(0, tornadoHeight, 0);
    const auto near = [&top](Vector3 at) {
        return std::abs(at.x - top.x) < 0.5f && std::abs(at.y - top.y) < 0.5f && std::abs(at.z - top.z) < 0.5f;
    };
    while (!near(target->Position())) {
        // Each frame closes a share of the gap that is left. At 60 frames a second the default
        // speedUp of 10 gives 1/6, so a climb of 13 units comes within 0.5 after about 18 frames.
        // The steps keep shrinking, which is why near accepts half a unit on each axis instead of
        // an exact match.
        target->SetPosition(Lerp(target->Position(), top, speedUp * Time::Delta()));
        co_await EndOfFrame();
    }
    float angle = 0;
    // Read once, after the climb, so the circle keeps its centre even if the effect's transform
    // moves later.
    const Vector3 centre = GetTransform()->Position();
    // Has no end of its own; Deactivate stops it. The angle is in radians, so the default
    // speedRotate of 3 makes a full turn in about 2.1 seconds.
    while (true) {
        target->SetPosition(centre + Vector3(std::sin(angle) * tornadoWidth, 0, std::cos(angle) * tornadoWidth));
        angle += Time::Delta() * speedRotate;
        co_await EndOfFrame();
    }
}

void TornadoEffect::Deactivate() {
    // The hold also shows that Activate got past its check for a controller. Without it there is
    // no carry to stop.
    if (!motionHold.IsHeld()) return;
    StopRoutine(moveCoroutine);
    motionHold.Release();
    castHold.Release();
}

void TornadoEffect::OnMerge(EffectBase& existing) {
    const ImpactSourceRef& own = existing.impactSource;
    existing.SetCurrentDuration(own && own->ContainParameter(ImpactSourceParameter::Duration)
                                    ? own->GetParameter<float>(ImpactSourceParameter::Duration)
                                    : 0);
}

void EffectMoveTarget::Describe(Fields& f) {
    f("target", target);
    f("isActive", isActive);
}

void EffectMoveTarget::DescribeOperations(Operations& op) {
    op("Activation", &EffectMoveTarget::Activation);
    op("SetTarget", &EffectMoveTarget::SetTarget);
    op("Stop", &EffectMoveTarget::Stop);
}

void EffectMoveTarget::Stop(float time) {
    // A new call replaces the wait in progress: Stop(2), followed one second later by another
    // Stop(2), ends the following three seconds after the first call.
    StopRoutine(stopping);
    stopping = StartRoutine(StopAfter(time));
}

Routine EffectMoveTarget::StopAfter(float time) {
    co_await Seconds(time);
    isActive = false;
}

void EffectMoveTarget::LateUpdate() {
    if (!isActive || !target) return;
    // The factor is 1 at 100 frames a second. At 200 it is 0.5, so the object closes half of the
    // gap each frame.
    GetTransform()->SetPosition(Lerp(GetTransform()->Position(), target->Position(), Time::Delta() * 100));
}

} // namespace Torvane
