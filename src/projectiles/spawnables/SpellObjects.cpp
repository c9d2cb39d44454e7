/*
 * Concrete objects that spells leave in the world, from single blasts and caster teleports to a
 * rain that ticks and a ward that shoots. Those that act on spawning call the base first, because
 * it sets the impact source that level, radius and owner are read from, and then apply their
 * effects only with execution permission. Targets come from a detector through HandEffects or from
 * a TargetFinder query built on the spot. The rain and the ward keep routines running to act again
 * over time.
 */
#include "projectiles/spawnables/SpellObjects.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "foundation/ids/Layer.h"
#include "net/replication/values/DataHelper.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/projectiles/ProjectileModifiers.h"
#include "shell/BattleManager.h"
#include "spells/targets/TargetDetectorModule.h"

namespace Torvane {

REGISTER(ArcaneBlastSpawnable);
REGISTER(StoneFist);
REGISTER(SpawnableObjectNetherVortex);
REGISTER(Geyser);
REGISTER(SpawnableObjectArcaneBlink);
REGISTER(TeleportTarget);
REGISTER(WindFieldSpawnableObject);
REGISTER(GeyserForcePoint);
REGISTER(PlayerLootBox);
REGISTER(SpawnableObjectFireArrowRain);
REGISTER(ProjectileLaunchWard);

namespace {

// The caster's actor, here; null when it has left.
Ref<ActorEntity> CasterActor(const SpawnableObject& object) {
    const Shared<ImpactOwner> owner = object.GetImpactOwner();
    return owner ? owner->Actor() : nullptr;
}

void MoveCasterTo(const SpawnableObject& object, Vector3 position) {
    if (const Ref<ActorEntity> caster = CasterActor(object))
        caster->GetTransform()->SetPosition(position);
    else
        Log::Warning("[SpawnableObject] {0}: its caster has left, nobody to move", object.Name());
}

// Hands the effects to whoever the detector finds there now.
void HandEffects(const Ref<TargetDetectorModule>& detector, const std::vector<Ref<EffectBase>>& effects,
                 const ImpactSourceRef& source) {
    // With no effects to give, the detector is not asked at all.
    if (!detector || effects.empty()) return;
    for (const Ref<EffectReceiver>& target : detector->GetTargets())
        if (target) target->ReceiveEffects(effects, source);
}

void AppendStats(std::vector<StatDescription>& stats, const std::vector<Ref<EffectBase>>& effects) {
    for (const Ref<EffectBase>& effect : effects)
        if (effect)
            for (StatDescription& stat : effect->GetStatsDescriptions()) stats.push_back(std::move(stat));
}

} // namespace

void ArcaneBlastSpawnable::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("effects", effects);
    f("effectDelay", effectDelay);
    f("targetDetectorModule", targetDetectorModule);
}

void ArcaneBlastSpawnable::OnValidate() {
    RadialSpawnableObject::OnValidate();
    if (!targetDetectorModule) targetDetectorModule = FindComponent<TargetDetectorModule>();
}

void ArcaneBlastSpawnable::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    if (HasExecutionPermission()) StartRoutine(DelayedHit(effectDelay));
}

Routine ArcaneBlastSpawnable::DelayedHit(float delay) {
    // Targets are looked up after the wait, so whoever leaves during the delay is spared and
    // whoever steps in is hit.
    co_await Seconds(delay);
    HitPlayers();
}

void ArcaneBlastSpawnable::HitPlayers() { HandEffects(targetDetectorModule, effects, impactSource); }

void StoneFist::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("effects", effects);
    f("layerMask", layerMask);
    f("stoneFist", stoneFist);
}

void StoneFist::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    // The scale is the radius, not the diameter, which suits a model that reaches one unit from
    // its centre at scale 1. It is set on every peer, ahead of the permission check.
    if (stoneFist) stoneFist->SetLocalScale(Vector3(Radius()));
    // The area is searched once, at the spawn; nobody who walks in later is hit from here.
    if (HasExecutionPermission()) HitPlayers();
}

void StoneFist::HitPlayers() {
    TargetFinderQuery query(GetImpactOwner());
    query.targetLayerMask = layerMask;
    query.ignorePlayersAsObstacles = true;
    for (const Ref<EffectReceiver>& target : TargetFinder::OverlapSphere(query, GetTransform()->Position(), Radius()))
        for (const Ref<EffectBase>& effect : effects) target->ReceiveEffect(effect, impactSource);
}

std::vector<StatDescription> StoneFist::GetStatsDescriptions() const {
    std::vector<StatDescription> stats;
    AppendStats(stats, effects);
    return stats;
}

void SpawnableObjectNetherVortex::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("canHitOwner", canHitOwner);
    f("effects", effects);
    f("targetDetectorModule", targetDetectorModule);
}

void SpawnableObjectNetherVortex::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    if (!HasExecutionPermission()) return;
    // The position has to be in the source before the effects are handed over, or they would
    // receive a source that does not say where the vortex is.
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::Position,
                                       DataHelper::ToArray(GetTransform()->Position()));
    HandEffects(targetDetectorModule, effects, impactSource);
}

void Geyser::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("effectOnOwner", effectOnOwner);
    f("geyserEffect", geyserEffect);
    f("layerMask", layerMask);
}

void Geyser::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    if (!HasExecutionPermission()) return;
    TargetFinderQuery query(GetImpactOwner());
    query.includeOwner = effectOnOwner;
    query.targetLayerMask = layerMask;
    // The capsule runs from the object along the world's up axis, so a tilted object still reaches
    // straight up.
    const Vector3 from = GetTransform()->Position();
    for (const Ref<EffectReceiver>& target :
         TargetFinder::OverlapCapsule(query, from, from + Vector3(0, HeightCoef, 0), Radius()))
        target->ReceiveEffect(geyserEffect, impactSource);
}

void SpawnableObjectArcaneBlink::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("upOffset", upOffset);
    f("particle", particle);
    f("effects", effects);
    f("targetDetectorModule", targetDetectorModule);
}

void SpawnableObjectArcaneBlink::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    if (particle) {
        particle->settings.radius = Radius();
        // The rate grows with the radius so that a larger area does not look thinner: 20 at a
        // radius of 3 becomes 60. It is multiplied in place, so Init is expected to run once for
        // each emitter.
        particle->settings.rate *= Radius();
    }
    if (!HasExecutionPermission()) return;
    // The detector is asked before the caster is moved; the other way round it could find the
    // caster at its destination.
    HandEffects(targetDetectorModule, effects, impactSource);
    MoveCasterTo(*this, GetTransform()->Position() + Vector3(0, upOffset, 0));
}

void TeleportTarget::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("upOffset", upOffset);
}

void TeleportTarget::OnNetworkObjectInitialize() {
    // The base call sets the impact source, and without that MoveCasterTo would find no caster.
    SpawnableObject::OnNetworkObjectInitialize();
    if (HasExecutionPermission()) MoveCasterTo(*this, GetTransform()->Position() + Vector3(0, upOffset, 0));
}

void WindFieldSpawnableObject::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("projectileReflector", projectileReflector);
}

void WindFieldSpawnableObject::OnValidate() {
    SpawnableObject::OnValidate();
    if (!projectileReflector) projectileReflector = FindInChildren<ProjectileReflector>();
}

void WindFieldSpawnableObject::Init(ImpactSourceRef source) {
    SpawnableObject::Init(source);
    if (!projectileReflector) return;
    projectileReflector->Init(source);
    // A linked lifetime wins over the object's own, and 5 is used when neither applies. Linked 3
    // with a lifetime of 10 gives 3, no link gives 10, and no link with a lifetime of 0 gives 5.
    float duration = 5;
    if (source->ContainParameter(ImpactSourceParameter::LinkedLifeTime)) {
        duration = source->GetParameter<float>(ImpactSourceParameter::LinkedLifeTime);
        // The parameter is used up here, so later readers of the passed source do not find it.
        source->RemoveParameter(ImpactSourceParameter::LinkedLifeTime);
    } else if (lifeTime > 0) {
        duration = lifeTime;
    }
    projectileReflector->SetDuration(duration);
}

void SpawnableObjectFireArrowRain::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("damageDuration", damageDuration);
    f("tickCount", tickCount);
    f("impact", impact);
    f("canHitOwner", canHitOwner);
    f("particle", particle);
    f("decayTime", decayTime);
    f("effects", effects);
    f("targetDetectorModule", targetDetectorModule);
}

Ref<ParticleEmitter> SpawnableObjectFireArrowRain::PooledParticles() const {
    // Null as well when the pooled object is of a type that carries no particle emitter.
    const Ref<SpawnableObjectPoolableVfx> pooled = poolableObject.As<SpawnableObjectPoolableVfx>();
    return pooled ? pooled->ParticleSystem() : nullptr;
}

void SpawnableObjectFireArrowRain::Init(ImpactSourceRef source) {
    RadialSpawnableObject::Init(source);
    const int level = Level();
    const float duration = damageDuration.GetLeveledValue(level);
    const int ticks = tickCount.GetLeveledValue(level);
    // Both divisions below need a positive count. Returning here leaves the lifetime, and the
    // countdown the base has already started, as they were.
    if (ticks <= 0) {
        Log::Error("[SpawnableObjectFireArrowRain] {0}: a tick count of {1} rains nothing", Name(), ticks);
        return;
    }
    // The extra 0.1 makes the last step in DealDamage end clearly below zero, so rounding cannot
    // add a tick. For 2 seconds and 4 ticks the interval is 0.525, and the time left runs 2,
    // 1.475, 0.95, 0.425, then -0.1: four ticks. The count holds while the duration is above 0.1
    // times one less than the ticks.
    tickInterval = (duration + 0.1f) / float(ticks);
    // The tuned impact is the total for the whole rain: 100 over 4 ticks is 25 each.
    impactPerTick = impact.GetLeveledValue(level) / float(ticks);
    damageDealingTime = duration;
    lifeTime.OverrideValue(duration);
    // The base Init started its countdown from the template's lifetime and does not look at the
    // field again, so the new duration takes effect only with a fresh start.
    RestartLifeTimer();
    // Cleared first, so that the impact of a tick is the only parameter the effects receive.
    impactSource->ClearParameters();
    impactSource->AddOrUpdateParameter(ImpactSourceParameter::ImpactValue, impactPerTick);
    const float area = Radius();
    if (usesPoolableVfx) {
        if (const Ref<ParticleEmitter> pooled = PooledParticles()) {
            pooled->settings.radius = area;
            // The pooled emitter outlives this object, so its rate is kept to be put back at the
            // end. Otherwise it would grow with every use: 10 at an area of 3 becomes 30, then 90.
            originalRate = pooled->settings.rate;
            pooled->settings.rate = originalRate * area;
        }
    } else if (particle) {
        particle->settings.radius = area;
        particle->settings.rate *= area;
    }
    if (targetDetectorModule) targetDetectorModule->aoeRadius.baseValue.OverrideValue(area);
    stopLoopingCoroutine = StartRoutine(StopLooping(duration));
    if (HasExecutionPermission()) damageCoroutine = StartRoutine(DealDamage(duration));
}

Routine SpawnableObjectFireArrowRain::DealDamage(float duration) {
    for (float left = duration; left > 0; left -= tickInterval) {
        // The first tick lands before any wait, and the targets are asked for anew at each one, so
        // leaving the area ends the damage.
        HandEffects(targetDetectorModule, effects, impactSource);
        co_await Seconds(tickInterval);
    }
    damageCoroutine = RoutineHandle();
}

Routine SpawnableObjectFireArrowRain::StopLooping(float duration) {
    co_await Seconds(duration);
    if (particle) particle->settings.looping = false;
    stopLoopingCoroutine = RoutineHandle();
}

void SpawnableObjectFireArrowRain::DestroySpawnableObject() {
    // This has to come before the base call, which stores the visual and forgets it;
    // PooledParticles would then return null and the rate would stay scaled.
    if (usesPoolableVfx)
        if (const Ref<ParticleEmitter> pooled = PooledParticles()) pooled->settings.rate = originalRate;
    RadialSpawnableObject::DestroySpawnableObject();
}

void SpawnableObjectFireArrowRain::OnControlledDestroyingComplete() {
    RadialSpawnableObject::OnControlledDestroyingComplete();
    // Neither routine may go on once the object is gone, whether it ended by its timer or earlier.
    StopRoutine(stopLoopingCoroutine);
    StopRoutine(damageCoroutine);
}

std::vector<StatDescription> SpawnableObjectFireArrowRain::GetStatsDescriptions() const {
    // The damage shown is the total over all ticks, not impactPerTick.
    std::vector<StatDescription> stats{StatDescription{"Damage", impact.baseValue, impact.valuePerLevel}};
    AppendStats(stats, effects);
    return stats;
}

void ProjectileLaunchWard::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("projectilePrefab", projectilePrefab);
    f("projectileSpawnOffset", projectileSpawnOffset);
    f("shootInterval", shootInterval);
    f("radius", radius);
    f("targetDetectorModule", targetDetectorModule);
}

void ProjectileLaunchWard::OnValidate() {
    SpawnableObject::OnValidate();
    if (!targetDetectorModule) targetDetectorModule = FindComponent<TargetDetectorModule>();
}

Vector3 ProjectileLaunchWard::ProjectileSpawnPosition() const {
    const Ref<Transform> transform = GetTransform();
    // The offset is scaled along the ward's own axes and then turned into world directions. For an
    // unrotated ward at scale 1.5, an offset of (0, 2, 0) lands 3 above it.
    return transform->Position() + transform->TransformDirection(projectileSpawnOffset * transform->LocalScale());
}

void ProjectileLaunchWard::OnNetworkObjectInitialize() {
    SpawnableObject::OnNetworkObjectInitialize();
    if (IsMine()) Host()->SetLayer(Layer::IgnoreRaycast);
    if (const Ref<EffectReceiver> receiver = FindComponent<EffectReceiver>()) receiver->isSnappable = true;
    if (HasExecutionPermission()) StartRoutine(Firing());
}

Routine ProjectileLaunchWard::Firing() {
    while (true) {
        co_await Seconds(std::max(float(shootInterval.baseValue), Time::FixedStep));
        // Each pass either searches or shoots, so a new target costs one interval: with an
        // interval of 1 the first shot comes after 2 seconds at the earliest.
        if (!target)
            FindTarget();
        else
            Shoot();
    }
}

namespace {

bool IsShootable(const Ref<EffectReceiver>& receiver) {
    if (!receiver) return false;
    Ref<Health> health;
    // Death is checked only where there is Health and visibility only for players, so a receiver
    // with neither component can be shot at.
    if (receiver->TryGetActorComponent(health) && health->IsDead()) return false;
    const Ref<PlayerController> player = receiver->FindComponent<PlayerController>();
    return !player || player->isVisible;
}

} // namespace

void ProjectileLaunchWard::FindTarget() {
    if (!targetDetectorModule) return;
    const Vector3 position = GetTransform()->Position();
    float nearest = Infinity;
    for (const Ref<EffectReceiver>& candidate : targetDetectorModule->GetTargets()) {
        if (!IsShootable(candidate)) continue;
        // Squared distances order the candidates just as true ones would, without the roots. If
        // nobody is shootable the target stays null and the next pass searches again.
        const float distance = SqrMagnitude(candidate->GetTargetPosition() - position);
        if (distance < nearest) {
            nearest = distance;
            target = candidate;
        }
    }
}

void ProjectileLaunchWard::Shoot() {
    // Checked again before each shot, as the target may have died, turned invisible or moved out
    // of range since it was found. Letting go of it makes the next pass a search.
    if (!IsShootable(target) || Distance(GetTransform()->Position(), target->GetTargetPosition()) > radius.baseValue) {
        target = nullptr;
        return;
    }
    LaunchProjectile(target);
}

void ProjectileLaunchWard::LaunchProjectile(Ref<EffectReceiver> aimed) {
    const Ref<ProjectileManager> manager = Projectile::GetProjectileManager();
    // Without a manager or a template the shot is dropped but the target is kept, so the next pass
    // tries again.
    if (!manager || !projectilePrefab) return;
    const Vector3 from = ProjectileSpawnPosition();
    const Ref<Transform> center = aimed->GetSpanPointTransform(SnapPointType::Center);
    // Aims at the centre snap point, or at the general target position if there is none. The
    // vector keeps its full length, the distance to that point.
    const Vector3 direction = (center ? center->Position() : aimed->GetTargetPosition()) - from;
    manager->SpawnProjectile(projectilePrefab, from, LookRotation(direction), Vector3(1), impactSource, direction,
                             aimed.Get());
}

} // namespace Torvane
