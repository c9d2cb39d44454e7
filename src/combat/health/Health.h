#pragma once

#include "actors/ActorEntity.h"
#include "combat/health/HealthBar.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Enum.h"

namespace Torvane {

class BaseController;

NAMED_ENUM(HealthStateType, uint8_t, Alive, PreDead, Dead);

class Health;
// Changes an impact before the bars take it.
using ImpactModifier = Event<Ref<Health>, Impact&>;
// The target, the impact and what the bars really took.
using ImpactReceivedEvent = Event<Ref<Health>, const Impact&, float>;
using HealthImpactSourceEvent = Event<Ref<Health>, ImpactSourceRef>;

// An actor's hit points in three bars, and its life: alive, downed or dead. Every damage and heal reaches it as an
// impact, which the owner of the actor's view applies; the others repeat what it announces.
class Health : public ActorComponent {
public:
    ImpactModifier ModifyImpact;
    // What the bars really took: negative for damage.
    ImpactReceivedEvent ImpactReceived;
    HealthImpactSourceEvent PreDied;
    Event<Ref<Health>> PreDiedEnd;
    HealthImpactSourceEvent Died, Rescued, Resurrected;

    RemoteSettableBool canBeLifeStealed{"can_be_life_stealed", true};
    HealthBar healthBar, extraHealthBar, preDeathHealthBar;
    bool allowPreDeath = false;
    bool allowResque = true;
    bool allowResurrect = true;
    Ref<BaseController> controller;
    // Whoever downed the actor last; the environment until then.
    ImpactSourceRef LastPreDeathImpactSource;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    HealthStateType HealthState() const { return healthState; }
    bool IsAlive() const { return healthState == HealthStateType::Alive; }
    bool IsPreDeath() const { return healthState == HealthStateType::PreDead; }
    bool IsDead() const { return healthState == HealthStateType::Dead; }
    float MaxHealthPoints() const { return healthBar.MaxHealthPoints() + extraHealthBar.MaxHealthPoints(); }
    float CurrentHealthPoints() const { return healthBar.CurrentHealthPoints() + extraHealthBar.CurrentHealthPoints(); }
    float HealthPoints01() const;
    bool IsFullHp() const { return healthBar.IsFullHp() && extraHealthBar.IsFullHp(); }

    // From any peer: the owner of the actor's view applies it.
    void ReceiveImpact(const Impact& impact);
    // Empties the base and extra bars and decides here.
    void ApplyDeadlyImpact(ImpactSourceRef source);
    void Rescue(ImpactSourceRef source);
    void Resurrect(ImpactSourceRef source);

    void RpcReceiveImpact(Impact impact);
    void RpcRaiseImpactReceivedEvent(TaggedValue impact, float applied);
    void RpcPreDeath(TaggedValue source);
    void RpcDeath(TaggedValue source);
    void RpcRescue(TaggedValue source);
    void RpcResurrect(TaggedValue source);

protected:
    void WhenStarted() override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;

private:
    void ApplyImpact(Impact& impact);
    void ApplyOnAlive(Impact& impact);
    void ApplyOnPreDead(Impact& impact);
    void AnnounceImpact(const Impact& impact, float applied);
    void OnDeadlyDamageReceived(ImpactSourceRef source);
    void PreDeath(ImpactSourceRef source);
    void Death(ImpactSourceRef source);
    bool PreDeathTransition(ImpactSourceRef source);
    bool DeathTransition(ImpactSourceRef source);
    bool RescueTransition(ImpactSourceRef source);
    bool ResurrectTransition(ImpactSourceRef source);
    void LogTransition(const char* what) const;

    HealthStateType healthState = HealthStateType::Alive;
};

} // namespace Torvane
