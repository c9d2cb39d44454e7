#pragma once

#include "combat/impacts/IImpactDataProvider.h"
#include "engine/maths/Curve.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/PoolableObject.h"
#include "shell/pools/ContainerType.h"

#include <vector>

namespace Torvane {

class Aimer;
class Collider;
class EffectBase;
class ImpactApplier;
class ITargetable;
class ParticleEmitter;
class ProjectileCaster;
class ProjectileInitiationData;
class ProjectileManager;

// A pooled shot. Every peer that spawned it moves it each fixed step; only its executing peer sweeps its path, and
// resolves, applies and destroys what it meets. Subclasses change the motion and the contact rules.
class Projectile : public PoolableObject, public IImpactDataProvider, public IContainerRequirable {
public:
    // How far back along the flight the point of `Contacted` lies.
    static constexpr float EffectOffset = 0.5f;
    // How far a hit point is pulled back along the flight before it is resolved.
    static constexpr float ContactPointOffsetCoefficient = 0.01f;
    // Switched from a tester window: the casters draw each sweep.
    static inline bool drawGizmos = false;

    RemoteSettableFloat speed{"speed", 50};
    RemoteSettableFloat levelSpeed{"level_speed", 0};
    RemoteSettableFloat range{"range", 1000};
    RemoteSettableFloat levelRange{"level_range", 1000};
    RemoteSettableBool penetrating{"penetrating", false};
    RemoteSettableBool ignoreAllies{"ignore_allies", true};
    // Read by the timed kinds only.
    RemoteSettableFloat lifeTime{"life_time", -1};
    RemoteSettableBool useSpellCharge{"use_spell_charge", false};
    RemoteSettableBool scaleDependsFromCharge{"scale_from_charge", false};

    int libraryId = 0;
    LayerMask ignoreLayersPenetrating;
    Curve scaleFromChargeDependencyCurve = Curve::EaseInOut(0, 1, 1, 1);
    Ref<ProjectileCaster> environmentCaster, impactCaster;
    Ref<Aimer> aimer;
    Ref<ImpactApplier> impactApplier;
    std::vector<Ref<EffectBase>> effectsOnImpact;
    ContainerType parentContainerType = ContainerType::Projectile;

    int instanceId = 0;
    ImpactSourceRef impactSource;
    Ref<ITargetable> target;
    Vector3 startPosition{0}, startDirection{0};
    bool isInitialized = false;
    float leveledSpeed = 0, leveledRange = 0;
    float passedRange = 0, passedRange01 = 0, deltaDistance = 0;
    Vector3 prevPos{0};
    float raycastRange = 0;
    Vector3 contactPointOffset{0};

    Event<Ref<Projectile>> Spawned;
    Event<Vector3, Ref<Collider>> Contacted;
    Event<Vector3> UpdatePosition;
    Event<Ref<Projectile>> Destroyed;

    void Describe(Fields& f) override;

    void Enable() override;
    void Disable() override;
    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override { return impactSource ? impactSource->Level() : 0; }
    ContainerType ParentContainerType() const override { return parentContainerType; }
    Vector3 Direction() const { return GetTransform()->Forward(); }
    static Ref<ProjectileManager> GetProjectileManager();
    // The peer of the source's owner; the master client for an owner that is no network object here.
    bool HasExecutionPermission() const;
    const std::vector<Ref<Collider>>& CachedColliders() const { return cachedColliders; }
    // Whether it is flying, rather than idle in its pool.
    bool IsLive() const { return IsEnabled() && isInitialized; }

    virtual void Init(int instantiationId, const ProjectileInitiationData& initiationData);
    virtual void ApplyImpact(Vector3 contactPoint, Ref<Collider> collider);
    void DestroyProjectile(Vector3 destroyPoint);
    void HandleDestroyProjectile(Vector3 destroyPoint);
    void UpdateScale(Vector3 scale);
    void Detonate();

protected:
    void WhenCreated() override;
    void FixedUpdate() override;
    virtual void UpdateSphereCast(float deltatime);
    virtual void Move(float deltaTime);
    virtual void ResolveEnvironmentTriggerCollision(Ref<Collider> collider, Vector3 contactPoint);
    virtual void ResolveDamageTriggerCollision(Ref<Collider> collider, Vector3 contactPoint);
    virtual void InvokeUpdatePositionEvent(Vector3 position);
    void ResolveCollision(Vector3 point, Ref<Collider> collider);
    void TryPenetrate(Vector3 point, const Ref<Collider>& collider);

private:
    std::vector<Ref<Collider>> cachedColliders;
    std::vector<Ref<ParticleEmitter>> particleSystems;
    // Counts the flights of this copy, so that a step can tell that it was pooled and handed out again.
    int flight = 0;
    // Each flight starts from the template's scale.
    Vector3 templateScale{1};
};

} // namespace Torvane
