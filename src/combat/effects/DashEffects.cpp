/*
 * Dashes that push an actor along a direction while holding back what it may do meanwhile.
 * CasterDashEffect supplies the common parts: it blocks interaction, casting and optionally
 * movement, and adds a constant force that fades along a curve. Each dash picks its direction and
 * speed, adds its push in Activate, then takes the holds, which Deactivate releases. DashEffect
 * follows the aim, EffectApplyDashEffect also sweeps for targets on the way,
 * NetherVortexDashEffect travels to a given point, and ShiftDashEffect follows the last movement.
 */
#include "combat/effects/DashEffects.h"

#include "actors/aim/AimControllers.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "engine/physics/Physics.h"
#include "match/MatchHubs.h"
#include "shell/data/LayersManager.h"
#include "spells/controller/SpellController.h"

#include <algorithm>

namespace Torvane {

REGISTER(DashEffect);
REGISTER(EffectApplyDashEffect);
REGISTER(NetherVortexDashEffect);
REGISTER(ShiftDashEffect);

void CasterDashEffect::Describe(Fields& f) {
    MoveModifierEffect::Describe(f);
    f("spellBlockerId", spellBlockerId);
}

void CasterDashEffect::InitComponents() {
    MoveModifierEffect::InitComponents();
    spellController = TargetPart<SpellController>();
    interactionHandler = TargetPart<InteractionHandler>();
    movementController = TargetPart<MovementController>();
}

// Movement is blocked only on request, under this effect's token. DashEffect passes false, so its
// caster keeps walking and jumping.
void CasterDashEffect::HoldCaster(bool blockMoves) {
    interactionHold.Take(interactionHandler, interactionBlocker);
    castHold.Take(spellController, spellBlockerId);
    if (blockMoves) moveHold.Take(movementController, {.token = moveForceBlocker, .walking = true, .jumping = true});
}

// Releases all three holds, including the movement one that HoldCaster(false) never took.
// Overrides must call this, or the caster stays blocked by whatever was taken.
void CasterDashEffect::Deactivate() {
    interactionHold.Release();
    castHold.Release();
    moveHold.Release();
}

// Returns false when the target has no Movement or the force is refused, so callers can skip what
// goes with a dash. The force stays in moveForce after it is added.
bool CasterDashEffect::AddGroundPush(Vector3 direction, float pushSpeed, float lifetime) {
    if (!movement) return false;
    moveForce = MakeShared<TemporaryMoveForce>(direction, pushSpeed, speedFadeOffCurve, lifetime, ForceType::Constant);
    return movement->AddForce(moveForce);
}

void DashEffect::Describe(Fields& f) {
    CasterDashEffect::Describe(f);
    f("cameraFov", cameraFov);
    f("effectAnimationId", effectAnimationId);
}

std::vector<const ActorComponentType*> DashEffect::NecessaryActorComponents() const {
    return Needs<Movement, BaseAimController, SpellController, InteractionHandler>();
}

std::vector<StatDescription> DashEffect::GetStatsDescriptions() const {
    // Range is speed times duration: 30 for 0.2 seconds gives 6, and each level adds levelSpeed
    // times 0.2.
    return {{"Dash speed", speed, levelSpeed}, {"Range", speed * duration, levelSpeed * duration}};
}

void DashEffect::InitComponents() {
    CasterDashEffect::InitComponents();
    aimController = TargetPart<BaseAimController>();
}

Vector3 DashEffect::GetDirection() const {
    return aimController ? aimController->GetAimDirection() : MoveModifierEffect::GetDirection();
}

void DashEffect::Activate() {
    // The view widens only if the push was really added.
    if (AddMoveModifier()) KickFov(cameraFov);
    HoldCaster(false);
    EffectBase::Activate();
}

void EffectApplyDashEffect::Describe(Fields& f) {
    CasterDashEffect::Describe(f);
    f("cameraFov", cameraFov);
    f("effects", effects);
    f("radius", radius);
    f("levelRadius", levelRadius);
    f("collisionStopDistance", collisionStopDistance);
    f("stopOnHit", stopOnHit);
    f("includeAllies", includeAllies);
    f("useAntiGravity", useAntiGravity);
}

std::vector<const ActorComponentType*> EffectApplyDashEffect::NecessaryActorComponents() const {
    return Needs<Movement, BaseAimController, SpellController, InteractionHandler, MovementController>();
}

std::vector<StatDescription> EffectApplyDashEffect::GetStatsDescriptions() const {
    // The curve's value halfway stands in for its average, so this range is an estimate. Speed 20
    // for 0.5 seconds with a middle value of 0.6 gives 6.
    const float middle = speedFadeOffCurve.Evaluate(0.5f);
    std::vector<StatDescription> stats{{"Range", speed * duration * middle, levelSpeed * duration * middle}};
    for (const Ref<EffectBase>& effect : effects)
        if (effect) std::ranges::copy(effect->GetStatsDescriptions(), std::back_inserter(stats));
    return stats;
}

void EffectApplyDashEffect::InitComponents() {
    CasterDashEffect::InitComponents();
    leveledRadius = Leveled(radius, levelRadius);
    aimController = TargetPart<BaseAimController>();
    if (const Ref<ActorEntity> target = TargetActor()) originTransform = target->GetTransform();
}

// Flattening before normalising keeps the dash level and at full speed whatever the pitch: a look
// of (0.6, -0.8, 0) becomes (0.6, 0, 0) and then (1, 0, 0).
Vector3 EffectApplyDashEffect::GetDirection() const {
    if (!aimController) return MoveModifierEffect::GetDirection();
    Vector3 look = aimController->PlayerLookDirection();
    look.y = 0;
    return Normalized(look);
}

// With useAntiGravity the inherited modifier moves the actor; otherwise a ground push does, at the
// levelled speed.
bool EffectApplyDashEffect::AddMoveModifier() {
    if (useAntiGravity) return MoveModifierEffect::AddMoveModifier();
    return AddGroundPush(GetDirection(), speedModifier, InitialDuration());
}

void EffectApplyDashEffect::Activate() {
    if (AddMoveModifier()) KickFov(cameraFov);
    EffectBase::Activate();
    HoldCaster(true);
    StartRoutine(Sweep());
}

// Runs beside the dash until Deactivate clears dealDamage, a wall is near, or a hit stops it. Each
// step waits first, so nothing is hit at the instant of activation.
Routine EffectApplyDashEffect::Sweep() {
    const Ref<LayersManager> layers = MatchLayers();
    const LayerMask walls = layers ? layers->environment : QueryFilter::DefaultLayers;
    while (dealDamage) {
        co_await Seconds(0.01f);
        if (!originTransform) co_return;
        // The ray starts one unit above the actor's origin, clear of the floor, and follows its
        // facing rather than the dash direction. A wall ends the dash before targets are sought in
        // that step.
        if (Physics::CastRay(Ray(originTransform->Position() + Vector3(0, 1, 0), originTransform->Forward()),
                             collisionStopDistance, {walls})) {
            DestroyEffect();
            co_return;
        }
        TargetFinderQuery query(impactSource->impactOwner);
        query.includeAllies = includeAllies;
        for (const Ref<EffectReceiver>& passed :
             TargetFinder::OverlapSphere(query, GetTransform()->Position(), leveledRadius)) {
            // The sphere overlaps the same targets on many steps; this list lets each receive the
            // effects once per dash.
            if (std::ranges::find(impactedTargets, passed) != impactedTargets.end()) continue;
            passed->ReceiveEffects(effects, impactSource);
            impactedTargets.push_back(passed);
        }
        // Checked after the loop, so everyone caught in the same step is affected before the dash
        // ends.
        if (stopOnHit && !impactedTargets.empty()) {
            DestroyEffect();
            co_return;
        }
    }
}

void EffectApplyDashEffect::Deactivate() {
    RemoveMoveModifier();
    CasterDashEffect::Deactivate();
    dealDamage = false;
}

void NetherVortexDashEffect::Describe(Fields& f) {
    CasterDashEffect::Describe(f);
    f("dashDuration", dashDuration);
}

std::vector<const ActorComponentType*> NetherVortexDashEffect::NecessaryActorComponents() const {
    return Needs<Movement, MovementController, SpellController, InteractionHandler>();
}

void NetherVortexDashEffect::InitComponents() {
    CasterDashEffect::InitComponents();
    const std::optional<Vector3> point = PositionParameter(ImpactSourceParameter::Position);
    hasPoint = point.has_value();
    if (hasPoint) pointToDash = *point;
    // Kept at full length, not normalised, because AddMoveModifier needs the distance as well as
    // the direction.
    if (hasPoint && effectReceiver) velocityDirection = pointToDash - effectReceiver->GetTargetPosition();
    // The dash may not outlast the effect: a dashDuration of 0.5 in an effect of 0.3 seconds gives
    // 0.3.
    leveledDashDuration = std::min<float>(dashDuration, InitialDuration());
}

bool NetherVortexDashEffect::AddMoveModifier() {
    // Without a point to go to, or the time to get there, there is no dash to make.
    if (!hasPoint || leveledDashDuration <= 0) return false;
    const float distance = Magnitude(velocityDirection);
    // Speed is chosen to cover the distance in the time: 6 units in 0.3 seconds need 20, before
    // the fade curve acts on it.
    return AddGroundPush(Normalized(velocityDirection), distance / leveledDashDuration, leveledDashDuration);
}

void NetherVortexDashEffect::Activate() {
    AddMoveModifier();
    EffectBase::Activate();
    HoldCaster(true);
}

void NetherVortexDashEffect::Deactivate() {
    CasterDashEffect::Deactivate();
    RemoveMoveModifier();
}

std::vector<const ActorComponentType*> ShiftDashEffect::NecessaryActorComponents() const {
    return Needs<Movement, MovementController, SpellController, InteractionHandler, PlayerAimController>();
}

void ShiftDashEffect::InitComponents() {
    CasterDashEffect::InitComponents();
    playerAimController = TargetPart<PlayerAimController>();
}

bool ShiftDashEffect::AddMoveModifier() {
    // The speed without its per-level part.
    return AddGroundPush(Normalized(velocityDirection), speed, InitialDuration());
}

// The direction must be settled before AddMoveModifier reads it.
void ShiftDashEffect::Activate() {
    velocityDirection = movementController && movementController->ActorMoveForce()
                            ? movementController->ActorMoveForce()->LastDirection()
                            : Vector3();
    // An actor with no last movement direction dashes backwards, away from its facing.
    if (Approximately(velocityDirection, Vector3()) && TargetActor())
        velocityDirection = -TargetActor()->GetTransform()->Forward();
    if (playerAimController) {
        // Holds the yaw the aim has at the start. The flag records that this effect began the
        // forced rotation, so Deactivate stops it once and only then.
        playerAimController->StartForceRotate(playerAimController->TargetRotation().y);
        rotating = true;
    }
    AddMoveModifier();
    EffectBase::Activate();
    HoldCaster(true);
}

void ShiftDashEffect::Deactivate() {
    if (rotating && playerAimController) playerAimController->StopForceRotate();
    rotating = false;
    CasterDashEffect::Deactivate();
}

} // namespace Torvane
