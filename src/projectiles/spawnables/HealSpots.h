#pragma once

#include "combat/impacts/IImpactDataProvider.h"
#include "engine/maths/Color.h"
#include "engine/physics/PhysicsListeners.h"
#include "match/MatchBeginning.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "projectiles/spawnables/RadialSpawnables.h"

#include <map>

namespace Torvane {

class Health;
class Label;
class SphereCollider;

// A spring on the map: a pool of heal points that it spends on those who stand in it and slowly refills. The
// master client keeps the pools; every peer shows them.
class HealSpot : public Component, public IImpactDataProvider, public TriggerListener {
public:
    int healSpotId = 0;
    RemoteSettableFloat maxHealPoints{"heal_value", 1000};
    RemoteSettableFloat recoveryHealPointsPerSecond{"recovery_heal_points_per_second", 5};
    RemoteSettableFloat healPerSecond{"heal_per_second", 25};
    RemoteSettableFloat healDistance{"heal_distance", 1.5f};
    RemoteSettableFloat recoveryRateOfHealthPlayer{"recovery_rate_of_health_player", 1};
    RemoteSettableFloat recoveryRateOfCurrentPoints{"recovery_rate_of_current_points", 1};
    RemoteSettableString colorHex{"color_hex", "#7DDD31"};
    Ref<Label> textComponent;
    Ref<SphereCollider> sphereCollider;
    std::vector<Ref<EffectBase>> effects;
    bool viewDebugText = true;
    Color color;
    RoutineHandle impactEffectCoroutine, recoveryHealPointsCoroutine;

    void Describe(Fields& f) override;
    ImpactSourceRef GetImpactSource() const override;
    Shared<ImpactOwner> GetImpactOwner() const override;
    Shared<ImpactData> GetImpactData() const override;
    int Level() const override;

    float CurrentHealPointValue() const { return currentHealPointValue; }
    void SetCurrentHealPointValue(float value);
    // A value shared by the master client: stored, shown, and passed on to nobody.
    void ApplyMasterChanges(float value);
    bool IsActive() const { return isActive; }
    // What the label shows, whether or not the spring has one.
    const std::string& LabelText() const { return labelText; }
    void WhenTriggerEntered(Ref<Collider> other) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void Activate();
    void UpdateLabel();
    int ApplyEffects();
    Routine HealStep();
    Routine RecoveryStep();
    static bool IsKeeper();

    float currentHealPointValue = 0;
    bool isActive = false;
    MatchBeginning beginning;
    std::string labelText;
};

// Registers the scene's springs and carries their pools between the peers.
class HealSpotManager : public NetworkBehaviour {
public:
    std::map<int, Ref<HealSpot>> healSpots;

    void DescribeRpcs(RpcTable& rpc) override;
    void Register(Ref<HealSpot> healSpot);
    void GetMasterValue(int healSpotId, int ownerNetid);
    void ShareMasterValue(int healSpotId);

    void RpcGetMasterValue(int healSpotId, int ownerNetid);
    void RpcSetMasterValue(int healSpotId, float value);
    void RpcShareMasterValue(int healSpotId, float value);

protected:
    void OnValidate() override;

private:
    Ref<HealSpot> Find(int healSpotId) const;
};

// A ward with a health of its own that heals every living actor in its radius at each interval.
class HealingWard : public RadialSpawnableObject {
public:
    RemoteSettableFloat healingPerTick{"healing_per_tick", 5};
    RemoteSettableFloat healingInterval{"healing_interval", 1};
    RemoteSettableFloat health{"health", 35};
    LayerMask layerMask;
    Ref<Health> target;
    Shared<Impact> impact;
    Ref<Health> wardHealth;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;

private:
    void OnWardDied();
    Routine Healing();
    std::vector<Ref<Collider>> found;
};

} // namespace Torvane
