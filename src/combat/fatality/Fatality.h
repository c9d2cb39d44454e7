#pragma once

#include "actors/ActorEntity.h"
#include "combat/FatalityType.h"
#include "combat/impacts/IImpactDataProvider.h"
#include "combat/impacts/Impact.h"
#include "engine/content/Asset.h"
#include "vfx/effects/VfxManager.h"
#include "vfx/effects/VfxParameter.h"

#include <map>
#include <vector>

namespace Torvane {

class EffectBase;
class FatalityInteraction;
class Health;
class ISnapable;
class Texture;

// A finishing move: a show that holds a downed enemy, makes it immune to impacts, kills it at its kill time and ends
// after its life time, unless a rescue or a resurrection breaks it off. Each peer runs its own copy, timed by its
// own estimate of the server's clock.
class Fatality : public Component, public IImpactDataProvider {
public:
    Event<Ref<Fatality>> Started, Interrupted, Ended, Destroyed;
    ImpactDataId impactDataId = ImpactDataId::Environment;
    FatalityType type = FatalityType::Blackhole;
    Ref<Texture> fatalityIco;
    Ref<SceneObject> fxPrefab;
    float lifeTime = 5;
    float playerKillTime = 3;
    Vector3 fxOffset, fxRotation;
    Vector3 targetOriginPosition;
    Quaternion targetOriginRotation;
    Ref<Health> target;
    Ref<SceneObject> fxEffect;
    int64_t fatalityStartServerTimestamp = 0, playerKillServerTimestamp = 0, fatalityEndServerTimestamp = 0;
    ImpactSourceRef impactSource;
    bool isInitiated = false;

    void Describe(Fields& f) override;

    ImpactSourceRef GetImpactSource() const override { return impactSource; }
    Shared<ImpactOwner> GetImpactOwner() const override { return impactSource ? impactSource->impactOwner : nullptr; }
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override { return impactSource ? impactSource->Level() : 0; }

    virtual void Init(Ref<Health> victim, int64_t startServerTimestamp);
    virtual void InterruptFatality();
    double FatalityTimePassed() const;
    bool IsFatalityEndTimePassed() const;
    bool IsPlayerKillTimePassed() const;
    Ref<Health> Target() const { return target; }

protected:
    virtual Routine FatalityCoroutine();
    virtual void OnStart();
    virtual void OnUpdate() {}
    virtual void OnEnd();
    virtual void DestroyFatality();
    void WhenDestroyed() override;
    void StopRoutines();

private:
    Routine KillCoroutine();
    void OnTargetSaved(Ref<Health>, ImpactSourceRef);
    void StopWatching();

    RoutineHandle show, kill;
    Subscription immunity = Subscription::None;
    bool watching = false;
};

// Lightning strikes: the picture and the kill time make the move.
class FatalityLightning : public Fatality {};

// Drags the victim into a black hole and spins it.
class BlackHole1 : public Fatality {
public:
    Vector3 rotate;

    void Describe(Fields& f) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

// Lifts the victim, drops it, spins it, and shrinks the hole.
class BlackHole2 : public Fatality {
public:
    Vector3 rotate, finalPosition;
    float step = 0.05f;
    bool state = false;

    void Describe(Fields& f) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

// Every finisher template by its type.
class FatalityLibrary : public Asset {
public:
    std::vector<Ref<Fatality>> fatalityList;
    std::map<FatalityType, Ref<Fatality>> fatalityDictionary;

    void Describe(Fields& f) override;
    void Init();
    // Null, after an error, for a type without a template.
    Ref<Fatality> Find(FatalityType type) const;
};

// The finishing moves of one player: it prepares the chosen move while the interaction runs, then starts it here
// and on every other peer.
class FatalityHandler : public ActorComponent {
public:
    FatalityType chosenFatalityType = FatalityType::Blackhole;
    Event<float> OnStartPrepareFatality;
    Event<> OnInterruptPrepareFatality, OnEndPrepareFatality;
    Event<Ref<Fatality>> OnStartApplyFatality, OnDestroyFatality;
    Ref<Fatality> currentFatality;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    bool IsFatalityAppying() const { return bool(currentFatality); }
    void StartPrepareFatality(FatalityInteraction& target);
    void InterruptPrepareFatality(FatalityInteraction& target);
    void StartApplyFatality(FatalityInteraction& target);

protected:
    void RpcStartPrepareFatality(float preparationTime);
    void RpcInterruptPrepareFatality();
    void RpcStartApplyFatality(uint8_t type, int targetNetId);

private:
    void HandleStartApplyFatality(FatalityType type, const Ref<Health>& target);
    void OnFatalityDestroyed(Ref<Fatality> fatality);
};

// Hands its effects to its own actor when the actor starts a finishing move.
class FatalityBufferHandler : public Component {
public:
    std::vector<Ref<EffectBase>> effectPrefabs;
    Ref<FatalityHandler> fatalityHandler;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnStartApply(Ref<Fatality> fatality);
};

// Shows an effect while the actor prepares a finishing move.
class FatalityHandlerVfxSlot : public Component {
public:
    VfxSlot vfxSlot;
    bool lifetime = false;
    Ref<FatalityHandler> fatalityHandler;
    Ref<ISnapable> snapable;
    std::vector<VfxParameter> vfxParameters;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnStartPrepare(float duration);
    void OnStopPrepare();
};

} // namespace Torvane
