#pragma once

#include "actors/ActorEntity.h"
#include "combat/effects/EffectBase.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "engine/core/Enum.h"
#include "foundation/components/PoolableObject.h"
#include "vfx/effects/VfxManager.h"

#include <vector>

namespace Torvane {

class ObjectsPoolManager;
class ParticleEmitter;
class TargetDetectorModule;

// When a listener of a spell-created object acts.
NAMED_ENUM(SpawnableObjectEventType, uint8_t, Spawned, Destroyed, LifeTime);
// The keys of a spell-created object's spawn parameters.
enum class SpawnableObjectParameters : uint8_t { ImpactSource = 0, Scale = 1, Radius = 2 };

// The base of every object that a spell creates in the world. It lives the same life on every peer: initialised
// from its spawn parameters, counting down its lifetime, and destroyed by its owner, whose destruction the others
// follow.
class SpawnableObject : public ActorComponent, public IImpactDataProvider {
public:
    static constexpr int SpellDataParamIndex = 0;
    static constexpr int ScaleParamIndex = 1;

    Event<Ref<SpawnableObject>> Spawned, Destroyed;
    // At 0 or less the object lives until something destroys it.
    RemoteSettableFloat lifeTime{"lifetime", 10};
    bool usesPoolableVfx = false;
    Ref<PoolableObject> poolablePrefab;
    ImpactSourceRef impactSource;
    Ref<PoolableObject> poolableObject;
    RoutineHandle lifeCoroutine;
    float lifeTimeLeft = 0;
    bool isSpawnableObjectSpawned = false;

    void Describe(Fields& f) override;

    void OnNetworkObjectInitialize() override;
    void OnNetworkDestroy() override;
    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override { return impactSource ? impactSource->Level() : 0; }

    virtual void Init(ImpactSourceRef source);
    virtual void DestroySpawnableObject();
    virtual std::vector<StatDescription> GetStatsDescriptions() const;

    float LifeTimeLeft() const { return lifeTimeLeft; }
    static Ref<ObjectsPoolManager> GetObjectsPoolManager();
    void RestartLifeTimer();
    // Calls back at once once the object is initialised, else when it is.
    template <class Owner, class Handler> void WaitSpawnableObjectSpawn(Owner* owner, Handler handler) {
        if (isSpawnableObjectSpawned)
            InvokeHandler(owner, handler);
        else
            Spawned.Add(owner, handler);
    }
    template <class Owner, class Handler> void StopWaitSpawnableObjectSpawn(Owner* owner, Handler handler) {
        Spawned.Remove(owner, handler);
    }

protected:
    virtual Routine LifeTimer();

private:
    template <class Owner, class Handler> void InvokeHandler(Owner* owner, Handler handler) {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            (owner->*handler)(Ref<SpawnableObject>(this));
        else
            handler(Ref<SpawnableObject>(this));
    }
};

// A pooled visual of a spell-created object, whose scale goes back to a fixed one each time the pool moves it.
class SpawnableObjectPoolableVfx : public PoolableObject {
public:
    Ref<ParticleEmitter> particleSystem;
    Ref<Transform> targetTransform;
    Vector3 targetScale{1};

    void Describe(Fields& f) override;
    void Enable() override;
    void Disable() override;
    Ref<ParticleEmitter> ParticleSystem() const { return particleSystem; }
};

// A part of a spell-created object that lives on one peer only: taken from the pool where it is placed, it counts
// down its lifetime and goes back by itself. It is not replicated and tells nobody.
class LocalSpawnedObject : public SpawnableObjectPoolableVfx, public IImpactDataProvider {
public:
    static constexpr int SpellDataParamIndex = 0;
    static constexpr int ScaleParamIndex = 1;

    // At 0 or less it stays until its pool takes it back.
    RemoteSettableFloat lifeTime{"lifetime", 10};
    // Asked for the targets at this object by the spawner that placed it.
    Ref<TargetDetectorModule> targetDetector;
    ImpactSourceRef impactSource;
    RoutineHandle lifeCoroutine;
    float lifeTimeLeft = 0;

    void Describe(Fields& f) override;
    void OnValidate() override;
    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override { return impactSource ? impactSource->Level() : 0; }

    // Right after the pool handed it out.
    virtual void Init(ImpactSourceRef source);
    virtual void DestroyLocalObject();
    void Disable() override;

protected:
    virtual Routine LifeTimer();
};

// Triggers its visual effects when its spell-created object is spawned or destroyed.
class SpawnableObjectVfxSlot : public Component {
public:
    SpawnableObjectEventType eventType = SpawnableObjectEventType::Spawned;
    VfxSlot vfxSlot;
    Ref<SpawnableObject> spawnableObject;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Trigger(Ref<SpawnableObject> spawned);
};

} // namespace Torvane
