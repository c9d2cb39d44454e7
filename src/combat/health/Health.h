#pragma once

#include "actors/ActorEntity.h"
#include "combat/health/HealthBar.h"
#include "combat/impacts/Impact.h"
#include "engine/core/Enum.h"

namespace Torvane {

class BaseController;

NAMED_ENUM(HealthStateType, uint8_t, Alive, PreDead, Dead);

// An actor's hit points in three bars, and its life: alive, downed or dead. Every damage and heal reaches it as an
// impact, which the owner of the actor's view applies; the others repeat what it announces.
class Health : public ActorComponent {
public:
    Event<Ref<Health>, Impact&> ModifyImpact;
    // What the bars really took: negative for damage.
    Event<Ref<Health>, const Impact&, float> ImpactReceived;
    Event<Ref<Health>, ImpactSourceRef> PreDied;
    Event<Ref<Health>> PreDiedEnd;
    Event<Ref<Health>, ImpactSourceRef> Died;
    Event<Ref<Health>, ImpactSourceRef> Rescued;
    Event<Ref<Health>, ImpactSourceRef> Resurrected;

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
    void RpcRaiseImpactReceivedEvent(Impact impact, float applied);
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
