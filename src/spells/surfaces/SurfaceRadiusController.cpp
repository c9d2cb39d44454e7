/*
 * Runs a round area on the ground that gives one set of effects to its owner and another to
 * everyone else inside. Init fits the particles, decals, meshes and trigger sphere to one
 * diameter, then a routine waits until the carrying object has an impact source. After that a
 * single sweep catches those already inside, and trigger events follow who comes and goes. Both
 * routes meet in ApplyEffectToTarget, where hitTargets keeps a receiver from being affected twice
 * during one stay. The same list tells WhenDestroyed whom to release. Two smaller pieces add
 * lightning data to the source and time a lightning visual.
 */
#include "spells/surfaces/SurfaceRadiusController.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "engine/render/components/DecalProjector.h"
#include "engine/scene/SceneObject.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/values/DataHelper.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Torvane {

REGISTER(SurfaceRadiusController);
REGISTER(SurfaceRadiusLightning);
REGISTER(SurfaceCollider);
REGISTER(LightningRainAnimation);

void ParticleParamsStruct::Describe(Fields& f) {
    f("particle", particle);
    f("defaultShareRadius", defaultShareRadius);
    f("shareRadiusScaleFactor", shareRadiusScaleFactor);
    f("defaultEmissionAmount", defaultEmissionAmount);
    f("emissionAmountScaleFactor", emissionAmountScaleFactor);
}

void DecalParamsStruct::Describe(Fields& f) { f("projector", projector); }

void MeshParamsStruct::Describe(Fields& f) { f("mesh", mesh); }

void SurfaceRadiusController::Describe(Fields& f) {
    f("onlyMasterClient", onlyMasterClient);
    f("spawnableObject", spawnableObject);
    f("sphereCollider", sphereCollider);
    f("animator", animator);
    f("destroyAnimationName", destroyAnimationName);
    f("diameter", diameter);
    f("useOverlayEffects", useOverlayEffects);
    f("destroyPositiveEffectOnExit", destroyPositiveEffectOnExit);
    f("destroyNegativeEffectOnExit", destroyNegativeEffectOnExit);
    f("particleSystems", particleSystems);
    f("decals", decals);
    f("meshes", meshes);
    f("effectsPositive", effectsPositive);
    f("effectsNegative", effectsNegative);
}

// Fills the reference only when none was assigned, so a carrier chosen by hand is kept.
void SurfaceRadiusController::OnValidate() {
    if (!spawnableObject) spawnableObject = FindComponent<SpawnableObject>();
}

void SurfaceRadiusController::WhenStarted() { Init(); }

void SurfaceRadiusController::Init() {
    constexpr float Largest = std::numeric_limits<float>::max();
    for (const ParticleParamsStruct& entry : particleSystems) {
        if (!entry.particle) continue;
        // The scale never falls below 1, so a small area keeps the default radius and a larger one
        // grows. With a default of 0.5 and a factor of 0.2, a diameter of 10 gives 0.5 * 2 = 1,
        // while a diameter of 3 gives 0.6, raised to 1, and stays at 0.5. The emission rate
        // follows the same rule.
        entry.particle->settings.radius =
            entry.defaultShareRadius * std::clamp(entry.shareRadiusScaleFactor * diameter, 1.f, Largest);
        entry.particle->settings.rate =
            entry.defaultEmissionAmount * std::clamp(entry.emissionAmountScaleFactor * diameter, 1.f, Largest);
    }
    for (const DecalParamsStruct& entry : decals) {
        if (!entry.projector) continue;
        // Both projection sizes are set, so the decal follows the diameter in either mode. The
        // orthographic size is half the extent, 3 for a diameter of 6; the field of view is an
        // angle in degrees, 90 for a diameter of 1.
        entry.projector->orthographicSize = diameter * 0.5f;
        entry.projector->fieldOfView = 2 * std::atan(float(diameter)) * DegreesPerRadian;
    }
    for (const MeshParamsStruct& entry : meshes)
        if (entry.mesh) entry.mesh->SetLocalScale(Vector3(1) * float(diameter));
    if (!animator) animator = FindComponent<Animator>();
    if (!sphereCollider) sphereCollider = FindComponent<SphereCollider>();
    // The same half diameter is used by the sweep in FindTargetsInArea, so the trigger and the
    // sweep cover the same radius as long as the object isn't scaled.
    if (sphereCollider) sphereCollider->SetRadius(diameter * 0.5f);
    StartRoutine(WaitingInitializationImpactOwner());
}

Routine SurfaceRadiusController::WaitingInitializationImpactOwner() {
    // Until the carrying object knows who made it, checked at the end of each frame.
    while (true) {
        // Waiting comes before the test, so even a source that is already known is acted on no
        // sooner than the end of the current frame.
        co_await EndOfFrame();
        if (spawnableObject && spawnableObject->GetImpactSource()) break;
    }
    // Leaving the loop proves that spawnableObject is set. The closing animation is timed to begin
    // a second before the life time runs out, counted from this moment: a life time of 5 gives a
    // delay of 4.
    StartRoutine(FadeAnimation(spawnableObject->lifeTime - 1));
    // Trigger entries that came before the source was known were turned away by Check, so those
    // already standing inside have to be found here.
    FindTargetsInArea(GetTransform()->Position());
}

Routine SurfaceRadiusController::FadeAnimation(float delay) {
    co_await Seconds(delay);
    if (animator) animator->Play(destroyAnimationName);
}

// With onlyMasterClient set, effects are handled on the master client alone, and a missing session
// counts as not being it. Without the flag each client acts for itself.
bool SurfaceRadiusController::MayAct() const {
    if (!onlyMasterClient) return true;
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    return session && session->IsMasterClient();
}

void SurfaceRadiusController::FindTargetsInArea(Vector3 position) {
    if (!MayAct() || !spawnableObject) return;
    TargetFinderQuery query(spawnableObject->GetImpactOwner());
    // The owner has to be among the results, since the positive effects are meant for it.
    query.includeOwner = true;
    for (const Ref<EffectReceiver>& receiver : TargetFinder::OverlapSphere(query, position, diameter * 0.5f))
        ApplyEffectToTarget(receiver);
}

void SurfaceRadiusController::WhenTriggerEntered(Ref<Collider> other) {
    if (!MayAct() || !other) return;
    if (const Ref<EffectReceiver> receiver = EffectReceiver::Of(other)) ApplyEffectToTarget(receiver);
}

void SurfaceRadiusController::WhenTriggerExited(Ref<Collider> other) {
    if (!MayAct() || !other) return;
    if (const Ref<EffectReceiver> receiver = EffectReceiver::Of(other)) RemoveEffectFromTarget(receiver);
}

// True means there is nothing to apply: no effects in either list, no carrier, or no impact source
// yet. Callers stop on true, and past it they may use spawnableObject without another test.
bool SurfaceRadiusController::Check() const {
    return (effectsPositive.empty() && effectsNegative.empty()) || !spawnableObject ||
           !spawnableObject->GetImpactSource();
}

namespace {

// Compares network ids, not objects. With no known owner the answer is false, so the target is
// treated as an outsider and gets the negative effects.
bool IsOwner(const Ref<EffectReceiver>& target, const SpawnableObject& carrier) {
    const Shared<ImpactOwner> owner = carrier.GetImpactOwner();
    return owner && target->NetId() == owner->NetId();
}

} // namespace

void SurfaceRadiusController::ApplyEffectToTarget(Ref<EffectReceiver> target) {
    if (!MayAct() || !useOverlayEffects || !target || Check()) return;
    // The sweep and a trigger entry can both report the same receiver; only the first report
    // applies the effects.
    if (std::find(hitTargets.begin(), hitTargets.end(), target) != hitTargets.end()) return;
    hitTargets.push_back(target);
    if (IsOwner(target, *spawnableObject))
        CastPositiveEffect(target);
    else
        CastNegativeEffect(target);
}

void SurfaceRadiusController::RemoveEffectFromTarget(Ref<EffectReceiver> target) {
    if (!MayAct() || !useOverlayEffects || !target || Check()) return;
    const auto found = std::find(hitTargets.begin(), hitTargets.end(), target);
    if (found == hitTargets.end()) return;
    // The target is forgotten even when the flags below leave its effects in place, so coming back
    // in applies them again.
    hitTargets.erase(found);
    if (IsOwner(target, *spawnableObject)) {
        if (destroyPositiveEffectOnExit) RemovePositiveEffect(target);
    } else if (destroyNegativeEffectOnExit) {
        RemoveNegativeEffect(target);
    }
}

void SurfaceRadiusController::CastPositiveEffect(Ref<EffectReceiver> target) {
    for (const Ref<EffectBase>& effect : effectsPositive)
        if (effect) target->ReceiveEffect(effect, spawnableObject->GetImpactSource());
}

void SurfaceRadiusController::CastNegativeEffect(Ref<EffectReceiver> target) {
    for (const Ref<EffectBase>& effect : effectsNegative)
        if (effect) target->ReceiveEffect(effect, spawnableObject->GetImpactSource());
}

void SurfaceRadiusController::RemovePositiveEffect(Ref<EffectReceiver> target) {
    // Effects are named by their runtime class, not by the instance that was applied, because
    // hitTargets records only receivers. An effect of the same class from another origin is not
    // told apart here.
    for (const Ref<EffectBase>& effect : effectsPositive)
        if (effect) target->RemoveEffect(typeid(*effect), false);
}

void SurfaceRadiusController::RemoveNegativeEffect(Ref<EffectReceiver> target) {
    for (const Ref<EffectBase>& effect : effectsNegative)
        if (effect) target->RemoveEffect(typeid(*effect), false);
}

void SurfaceRadiusController::WhenDestroyed() {
    // Emptying the list first means that exit events arriving during the removal find no target
    // and do nothing. Both sets are removed from those still listed, whatever the exit flags say;
    // a target that left earlier is no longer in the list and isn't touched.
    const std::vector<Ref<EffectReceiver>> targets = std::exchange(hitTargets, {});
    for (const Ref<EffectReceiver>& target : targets) {
        if (!target) continue;
        RemovePositiveEffect(target);
        RemoveNegativeEffect(target);
    }
}

// Writes the area's centre, radius and remaining life into the impact source before the base class
// hands that source to the target, so the effects can read them on arrival. The order matters for
// that reason. A diameter of 8 is passed on as a radius of 4.
void SurfaceRadiusLightning::CastNegativeEffect(Ref<EffectReceiver> target) {
    if (const ImpactSourceRef source = spawnableObject ? spawnableObject->GetImpactSource() : nullptr) {
        source->AddOrUpdateParameter(ImpactSourceParameter::Position,
                                     DataHelper::ToArray(spawnableObject->GetTransform()->Position()));
        source->AddOrUpdateParameter(ImpactSourceParameter::Radius, diameter * 0.5f);
        // The time left, not the full life time, so a target that enters late gets only what
        // remains. It is refreshed for each new target.
        source->AddOrUpdateParameter(ImpactSourceParameter::LifeTime, spawnableObject->LifeTimeLeft());
    }
    SurfaceRadiusController::CastNegativeEffect(target);
}

void LightningRainAnimation::Describe(Fields& f) {
    f("delayBeforeDamage", delayBeforeDamage);
    f("lightning", lightning);
    f("explosion", explosion);
    f("voidzone", voidzone);
}

// Shows the ground marker at once and leaves the strike to Play, so the warning is visible for the
// whole delay.
void LightningRainAnimation::WhenStarted() {
    if (voidzone) voidzone->Host()->SetActive(true);
    StartRoutine(Play());
}

// Only switches visuals on and applies no damage itself. With a delay of 1.5 the lightning appears
// at 1.5 seconds and the explosion at 1.6. Each visual is optional, and a missing one doesn't
// shift the timing of the other.
Routine LightningRainAnimation::Play() {
    co_await Seconds(delayBeforeDamage);
    if (lightning) lightning->Host()->SetActive(true);
    co_await Seconds(0.1f);
    if (explosion) explosion->Host()->SetActive(true);
}

} // namespace Torvane
