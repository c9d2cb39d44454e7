/*
 * Spell objects that act on an area or on touch, with two components that fit sizes to a radius or
 * a scale. An effect applier asks its detector for targets at the moment damageEvent names and
 * passes each to the virtual ReceiveEffects, which the category variant overrides to choose
 * between two effect lists. Appliers and Antimatter act where there is execution permission over
 * the object, the trampoline where there is permission over the touched receiver. They depend on
 * the base initialisation having set impactSource first.
 */
#include "projectiles/spawnables/RadialSpawnables.h"

#include "actors/movement/Movement.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "foundation/DebugUtils.h"
#include "match/squads/SquadMember.h"
#include "spells/targets/TargetDetectorModule.h"

#include <algorithm>

namespace Torvane {

REGISTER(RadialSpawnableObject);
REGISTER(EffectApplierSpawnableObject);
REGISTER(EffectTargetCategoryApplierSpawnableObject);
REGISTER(RadialSpawnableObjectScaler);
REGISTER(LocalSpawnableObjectRadiusScaler);
REGISTER(TrampolineSpawnableObject);
REGISTER(Antimatter);

void RadialSpawnableObject::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("radius", radius);
    f("radiusDependsOnCharge", radiusDependsOnCharge);
}

float RadialSpawnableObject::Radius() const {
    // Without the flag, or without a source, the factor is 1. A leveled radius of 4 with a charge
    // of 0.5 gives 2.
    const float charge = radiusDependsOnCharge && impactSource ? impactSource->charge : 1.f;
    return radius.GetLeveledValue(Level()) * charge;
}

void EffectApplierSpawnableObject::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("effectPrefabs", effectPrefabs);
    f("targetDetectorModule", targetDetectorModule);
    f("damageEvent", damageEvent);
    f("tickDelay", tickDelay);
    f("damageOnlyGroundedTarget", damageOnlyGroundedTarget);
    f("transferLifetime", transferLifetime);
}

void EffectApplierSpawnableObject::OnValidate() {
    RadialSpawnableObject::OnValidate();
    if (!targetDetectorModule) targetDetectorModule = FindComponent<TargetDetectorModule>();
}

void EffectApplierSpawnableObject::OnNetworkObjectInitialize() {
    // The base call runs Init, so the impact source is set and Spawned has been raised before
    // effects are handed out below.
    RadialSpawnableObject::OnNetworkObjectInitialize();
    if (!HasExecutionPermission()) return;
    switch (damageEvent) {
    case SpawnableObjectEventType::Spawned: ApplyEffects(); break;
    case SpawnableObjectEventType::Destroyed:
        Destroyed.Add(this, &EffectApplierSpawnableObject::OnDestroyedApply);
        break;
    case SpawnableObjectEventType::LifeTime:
        // The loop has no end of its own, which is why the object's end is hooked to stop it.
        damageCoroutine = StartRoutine(ApplicationLoop());
        Destroyed.Add(this, &EffectApplierSpawnableObject::OnDestroyedStop);
        break;
    }
}

void EffectApplierSpawnableObject::WhenDestroyed() {
    // Both handlers are removed whatever damageEvent is, so the cleanup does not depend on that
    // field still having the value it had at the spawn.
    Destroyed.Remove(this, &EffectApplierSpawnableObject::OnDestroyedApply);
    Destroyed.Remove(this, &EffectApplierSpawnableObject::OnDestroyedStop);
    RadialSpawnableObject::WhenDestroyed();
}

void EffectApplierSpawnableObject::OnDestroyedApply(Ref<SpawnableObject>) { ApplyEffects(); }
void EffectApplierSpawnableObject::OnDestroyedStop(Ref<SpawnableObject>) { StopRoutine(damageCoroutine); }

Routine EffectApplierSpawnableObject::ApplicationLoop() {
    while (true) {
        ApplyEffects();
        // The floor of one fixed step keeps a delay tuned or leveled to 0 or less from turning the
        // loop into one without a pause.
        co_await Seconds(std::max(LeveledTickDelay(), Time::FixedStep));
    }
}

void EffectApplierSpawnableObject::ApplyEffects() {
    // The remaining life is written again at each application, so effects of a later tick carry a
    // shorter duration than those of an earlier one.
    if (transferLifetime) impactSource->AddOrUpdateParameter(ImpactSourceParameter::Duration, LifeTimeLeft());
    if (!targetDetectorModule) return;
    for (const Ref<EffectReceiver>& target : targetDetectorModule->GetTargets()) {
        if (!target) continue;
        // Only a ground checker that reports no contact excludes a target: one without Movement or
        // without a checker still gets the effects.
        if (damageOnlyGroundedTarget) {
            Ref<Movement> movement;
            if (target->TryGetActorComponent(movement) && movement->groundChecker &&
                !movement->groundChecker->IsGrounded())
                continue;
        }
        ReceiveEffects(target);
    }
}

void EffectApplierSpawnableObject::ReceiveEffects(Ref<EffectReceiver> target) {
    target->ReceiveEffects(effectPrefabs, impactSource);
}

std::vector<StatDescription> EffectApplierSpawnableObject::GetStatsDescriptions() const {
    std::vector<StatDescription> stats;
    for (const Ref<EffectBase>& effect : effectPrefabs)
        if (effect)
            for (StatDescription& stat : effect->GetStatsDescriptions()) stats.push_back(std::move(stat));
    return stats;
}

void EffectTargetCategoryApplierSpawnableObject::Describe(Fields& f) {
    EffectApplierSpawnableObject::Describe(f);
    f("enemyEffectPrefabs", enemyEffectPrefabs);
}

bool EffectTargetCategoryApplierSpawnableObject::IsAlly(const EffectReceiver& target) const {
    const Shared<ImpactOwner> owner = GetImpactOwner();
    // With no owner known nobody counts as an ally, so every target then gets the enemy effects.
    return owner && SquadUtility::IsAlly(*owner, target.NetId());
}

void EffectTargetCategoryApplierSpawnableObject::ReceiveEffects(Ref<EffectReceiver> target) {
    const bool ally = IsAlly(*target);
    Log::Info(
        DebugUtils::AddColorTag(fmt::format("Receive Effects on {0} [{1}]", target->Name(), ally), Color(0, 1, 0, 1)));
    const Shared<ImpactOwner> owner = GetImpactOwner();
    // The caster is recognised by its net id, so it gets the friendly effects whatever IsAlly
    // answers for it.
    const bool caster = owner && target->NetId() == owner->NetId();
    target->ReceiveEffects(caster || ally ? effectPrefabs : enemyEffectPrefabs, impactSource);
}

void RadialSpawnableObjectScaler::Describe(Fields& f) {
    f("spawnableGameObject", spawnableGameObject);
    f("applyToX", applyToX);
    f("applyToY", applyToY);
    f("applyToZ", applyToZ);
    f("radialSpawnableObject", radialSpawnableObject);
}

void RadialSpawnableObjectScaler::OnValidate() {
    if (!radialSpawnableObject) radialSpawnableObject = FindComponent<RadialSpawnableObject>();
}

void RadialSpawnableObjectScaler::WhenCreated() {
    // Spawned is raised inside the object's Init and is not repeated for late listeners, so the
    // handler has to be in place before that.
    if (radialSpawnableObject) radialSpawnableObject->Spawned.Add(this, &RadialSpawnableObjectScaler::OnSpawned);
}

void RadialSpawnableObjectScaler::WhenDestroyed() {
    if (radialSpawnableObject) radialSpawnableObject->Spawned.Remove(this, &RadialSpawnableObjectScaler::OnSpawned);
}

void RadialSpawnableObjectScaler::OnSpawned(Ref<SpawnableObject>) {
    if (!spawnableGameObject) return;
    // A radius of 3 sets the chosen axes to 6, which fits a visual one unit wide at scale 1. The
    // other axes keep their scale.
    const float diameter = radialSpawnableObject->Radius() * 2;
    Vector3 scale = spawnableGameObject->LocalScale();
    if (applyToX) scale.x = diameter;
    if (applyToY) scale.y = diameter;
    if (applyToZ) scale.z = diameter;
    spawnableGameObject->SetLocalScale(scale);
}

void LocalSpawnableObjectRadiusScaler::Describe(Fields& f) {
    f("targetTransform", targetTransform);
    f("sphereTargetDetector", sphereTargetDetector);
}

void LocalSpawnableObjectRadiusScaler::WhenStarted() {
    if (!targetTransform || !sphereTargetDetector) return;
    // Only the x axis counts. A base radius of 2 on an object scaled by 1.5 gives 3, and the
    // centre is then raised by the same 3.
    const float r = sphereTargetDetector->aoeRadius.baseValue * targetTransform->LocalScale().x;
    sphereTargetDetector->aoeRadius.baseValue.OverrideValue(r);
    sphereTargetDetector->offset = Vector3(0, r, 0);
    // The offset was worked out from the base radius alone, so growth by level is removed: a
    // larger sphere would no longer rest on the origin.
    sphereTargetDetector->aoeRadius.valuePerLevel.OverrideValue(0);
}

void TrampolineSpawnableObject::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("effectBases", effectBases);
}

void TrampolineSpawnableObject::WhenTriggerEntered(Ref<Collider> other) {
    if (!IsNetworkObjectInitialized() || !other || !impactSource) return;
    const Ref<EffectReceiver> receiver = other->FindComponent<EffectReceiver>();
    // Permission is asked of the receiver, not of this object, so peers that see the same touch
    // without owning the actor leave it alone.
    if (!receiver || !receiver->HasExecutionPermission()) return;
    receiver->ReceiveEffects(effectBases, impactSource);
    // Listeners hear this only on the peer that gave the effects.
    EffectApplied();
}

// Whoever stood in it as it appeared touched it before it could fill them, and enters no more.
void Antimatter::OnNetworkObjectInitialize() {
    SpawnableObject::OnNetworkObjectInitialize();
    const Ref<SphereCollider> sphere = FindComponent<SphereCollider>();
    if (!sphere || !impactSource || !HasExecutionPermission()) return;
    TargetFinderQuery query(GetImpactOwner());
    // The caster may be standing inside as well, and nobody needs to be in direct sight of the
    // centre to be filled.
    query.includeOwner = true;
    query.checkTargetDirectVision = false;
    const Vector3 scale = GetTransform()->WorldScale();
    // The largest axis sets the size, so an uneven scale still yields a sphere: a radius of 0.5 at
    // scale (2, 1, 3) becomes 1.5.
    const float radius = sphere->Radius() * std::max({scale.x, scale.y, scale.z});
    for (const Ref<EffectReceiver>& inside : TargetFinder::OverlapSphere(query, GetTransform()->Position(), radius))
        Fill(inside->FindComponent<Health>());
}

void Antimatter::WhenTriggerEntered(Ref<Collider> other) {
    if (!IsNetworkObjectInitialized() || !other || !impactSource || !HasExecutionPermission()) return;
    Fill(other->FindComponent<Health>());
}

void Antimatter::Fill(const Ref<Health>& health) const {
    // Colliders and receivers without Health arrive here as null and are passed over.
    if (health) health->ReceiveImpact(Impact(impactSource, 9999));
}

} // namespace Torvane
