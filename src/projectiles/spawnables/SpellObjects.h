#pragma once

#include "projectiles/spawnables/RadialSpawnables.h"

namespace Torvane {

class CapsuleTargetDetector;
class ParticleEmitter;
class Projectile;
class ProjectileReflector;

// Hits what its detector finds once, a delay after its spawn.
class ArcaneBlastSpawnable : public RadialSpawnableObject {
public:
    std::vector<Ref<EffectBase>> effects;
    RemoteSettableFloat effectDelay{"effect_delay", 1};
    Ref<TargetDetectorModule> targetDetectorModule;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void Init(ImpactSourceRef source) override;
    virtual void HitPlayers();

private:
    Routine DelayedHit(float delay);
};

// A fist of stone as large as the area that it hits at once.
class StoneFist : public RadialSpawnableObject {
public:
    std::vector<Ref<EffectBase>> effects;
    LayerMask layerMask;
    Ref<Transform> stoneFist;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
    virtual void HitPlayers();
};

// Tells each effect of the actors in its capsule where the vortex stands.
class SpawnableObjectNetherVortex : public RadialSpawnableObject {
public:
    RemoteSettableBool canHitOwner{"can_hit_owner", false};
    std::vector<Ref<EffectBase>> effects;
    Ref<CapsuleTargetDetector> targetDetectorModule;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
};

// Throws up whoever stands in its column, its own caster too unless told otherwise.
class Geyser : public RadialSpawnableObject {
public:
    static constexpr float HeightCoef = 1.5f;
    RemoteSettableBool effectOnOwner{"effect_on_owner", true};
    Ref<EffectBase> geyserEffect;
    LayerMask layerMask;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
};

// Moves its caster to itself, after handing its effects to those around.
class SpawnableObjectArcaneBlink : public RadialSpawnableObject {
public:
    float upOffset = 0.4f;
    Ref<ParticleEmitter> particle;
    std::vector<Ref<EffectBase>> effects;
    Ref<CapsuleTargetDetector> targetDetectorModule;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
};

// Moves its caster to itself.
class TeleportTarget : public SpawnableObject {
public:
    float upOffset = 0.4f;

    void Describe(Fields& f) override;
    void OnNetworkObjectInitialize() override;
};

// A field that turns back the projectiles of others for as long as it lasts.
class WindFieldSpawnableObject : public SpawnableObject {
public:
    Ref<ProjectileReflector> projectileReflector;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void Init(ImpactSourceRef source) override;
};

// Marks the point of a geyser's template towards which it throws.
class GeyserForcePoint : public Component {};

// Marks the replicated box of loot that a player leaves behind.
class PlayerLootBox : public NetworkBehaviour {};

// Rains the spell's impact in equal ticks over its damage time, then lets its particles run out.
class SpawnableObjectFireArrowRain : public RadialSpawnableObject {
public:
    LevelingFloat damageDuration;
    LevelingInt tickCount;
    LevelingFloat impact;
    RemoteSettableBool canHitOwner{"can_hit_owner", false};
    Ref<ParticleEmitter> particle;
    float decayTime = 3;
    float damageDealingTime = 0;
    RoutineHandle damageCoroutine, stopLoopingCoroutine;
    float tickInterval = 0, impactPerTick = 0, originalRate = 0;
    std::vector<Ref<EffectBase>> effects;
    Ref<CapsuleTargetDetector> targetDetectorModule;

    void Describe(Fields& f) override;
    void OnControlledDestroyingComplete() override;
    void Init(ImpactSourceRef source) override;
    void DestroySpawnableObject() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

private:
    Ref<ParticleEmitter> PooledParticles() const;
    Routine DealDamage(float duration);
    Routine StopLooping(float duration);
};

// A turret that fires its projectile at the nearest visible living target of its detector.
class ProjectileLaunchWard : public SpawnableObject {
public:
    Ref<Projectile> projectilePrefab;
    Vector3 projectileSpawnOffset{0};
    LevelingFloat shootInterval, radius;
    Ref<TargetDetectorModule> targetDetectorModule;
    Ref<EffectReceiver> target;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    Vector3 ProjectileSpawnPosition() const;
    void FindTarget();
    void Shoot();
    void LaunchProjectile(Ref<EffectReceiver> aimed);

private:
    Routine Firing();
};

} // namespace Torvane
