/*
 * Applies impacts to an actor's bars and moves it between alive, downed and dead. An impact goes
 * by RPC to the view's owner, passes the ModifyImpact listeners, changes the bars and is then
 * announced to the other peers. When a bar that matters runs empty, a transition method checks the
 * state, changes it and raises the events; the peer that decided then sends an RPC that runs the
 * same transition elsewhere. The points travel apart from this, in the data stream, and never
 * change the state by themselves.
 */
#include "combat/health/Health.h"

#include "actors/BaseController.h"
#include "engine/core/Log.h"
#include "engine/maths/Scalar.h"
#include "foundation/DebugUtils.h"
#include "net/replication/values/NetData.h"
#include "shell/BattleManager.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(Health);

namespace {

constexpr Color TransitionColor{1, 0.5f, 0.2f, 1};

// These values tag the bars in the data stream, so OnSendData and OnReceiveData must agree on them
// across peers.
enum class HealthStreamData : uint8_t { Base = 0, Extra = 1, PreDeath = 2 };

} // namespace

void Health::Describe(Fields& f) {
    f("canBeLifeStealed", canBeLifeStealed);
    f("healthBar", healthBar);
    f("extraHealthBar", extraHealthBar);
    f("preDeathHealthBar", preDeathHealthBar);
    f("allowPreDeath", allowPreDeath);
    f("allowResque", allowResque);
    f("allowResurrect", allowResurrect);
    f("controller", controller);
}

// The strings must match the names given to Rpc in the methods below.
void Health::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcReceiveImpact", &Health::RpcReceiveImpact);
    rpc("RpcRaiseImpactReceivedEvent", &Health::RpcRaiseImpactReceivedEvent);
    rpc("RpcPreDeath", &Health::RpcPreDeath);
    rpc("RpcDeath", &Health::RpcDeath);
    rpc("RpcRescue", &Health::RpcRescue);
    rpc("RpcResurrect", &Health::RpcResurrect);
}

// The extra bar starts empty whatever its maximum, so an actor whose extra bar has a maximum above
// zero does not start at full health.
void Health::WhenStarted() {
    healthBar.ReloadHealthPoints(1);
    extraHealthBar.ReloadHealthPoints(0);
    preDeathHealthBar.ReloadHealthPoints(1);
    LastPreDeathImpactSource = BattleManager::EnvironmentImpactSource();
    PreDied.Add(this, [this] { LogTransition("pre died"); });
    PreDiedEnd.Add(this, [this] { LogTransition("pre died end"); });
    Died.Add(this, [this] { LogTransition("died"); });
    Rescued.Add(this, [this] { LogTransition("rescued"); });
    Resurrected.Add(this, [this] { LogTransition("resurrected"); });
}

void Health::LogTransition(const char* what) const {
    Log::Info(DebugUtils::AddColorTag(fmt::format("[Health][{0}] {1}", Name(), what), TransitionColor));
}

// Both bars count as one pool: 60 of 100 base points and 20 of 100 extra points give 80 / 200 =
// 0.4. The pre-death bar is left out.
float Health::HealthPoints01() const {
    const float maximum = MaxHealthPoints();
    return maximum > 0 ? std::clamp(CurrentHealthPoints() / maximum, 0.f, 1.f) : 0.f;
}

void Health::ReceiveImpact(const Impact& impact) {
    const Ref<NetworkView> view = NetworkViewObserver();
    const Shared<NetworkPlayer> owner = view ? view->Owner() : nullptr;
    if (!owner) return Log::Warning("[Health][{0}] has no owner to apply an impact", Name());
    Rpc("RpcReceiveImpact", owner, impact);
}

void Health::RpcReceiveImpact(Impact impact) {
    // A value that is not finite would pass every clamp, and leave the actor unkillable.
    if (!std::isfinite(impact.PureValue()) || !std::isfinite(impact.CurrentValue())) return;
    ModifyImpact(this, impact);
    ApplyImpact(impact);
}

void Health::ApplyImpact(Impact& impact) {
    // Tested again because the ModifyImpact listeners may have changed the value since
    // RpcReceiveImpact looked at it.
    if (!std::isfinite(impact.CurrentValue())) return;
    // A dead actor takes nothing, so no heal can bring it back; only ResurrectTransition leaves
    // that state.
    switch (healthState) {
    case HealthStateType::Alive: return ApplyOnAlive(impact);
    case HealthStateType::PreDead: return ApplyOnPreDead(impact);
    case HealthStateType::Dead: return;
    }
}

// Each bar takes its share out of `remaining`, so the order decides who pays first. Damage of -50
// on 30 extra and 100 base points takes -30 from the extra bar and -20 from the base bar. A heal
// goes the other way: +50 on a base bar at 80 of 100 puts 20 there and offers 30 to the extra bar.
void Health::ApplyOnAlive(Impact& impact) {
    // Nothing is announced for an impact of about zero.
    if (Approximately(impact.CurrentValue(), 0)) return;
    float remaining = impact.CurrentValue();
    float applied = 0;
    const ImpactLevel level = impact.impactLevel;
    const bool toBase = level == ImpactLevel::AllHealth || level == ImpactLevel::BaseHealth;
    const bool toExtra = level == ImpactLevel::AllHealth || level == ImpactLevel::ExtraHealth;
    if (remaining <= 0) {
        if (toExtra) applied += extraHealthBar.ApplyValueToHealthBar(remaining);
        if (toBase) applied += healthBar.ApplyValueToHealthBar(remaining);
    } else {
        if (toBase) applied += healthBar.ApplyValueToHealthBar(remaining);
        if (toExtra) applied += extraHealthBar.ApplyValueToHealthBar(remaining);
    }
    AnnounceImpact(impact, applied);
    // Only the base bar decides, so an impact at BaseHealth level can down an actor that still has
    // extra points. This comes after the announcement, so listeners hear of the hit before PreDied
    // or Died.
    if (healthBar.CurrentHealthPoints() <= 0) OnDeadlyDamageReceived(impact.impactSource);
}

// The impact level plays no part here, and a heal only refills the pre-death bar: it takes a
// rescue to get the actor up.
void Health::ApplyOnPreDead(Impact& impact) {
    float remaining = impact.CurrentValue();
    const float applied = preDeathHealthBar.ApplyValueToHealthBar(remaining);
    AnnounceImpact(impact, applied);
    if (preDeathHealthBar.CurrentHealthPoints() <= 0) Death(impact.impactSource);
}

void Health::AnnounceImpact(const Impact& impact, float applied) {
    ImpactReceived(this, impact, applied);
    Rpc("RpcRaiseImpactReceivedEvent", RpcTargets::Others, impact, applied);
}

// Only the owner applies impacts, so only it can tell what the bars took. Decoding looks the causer up, which is
// wasted on a health that nobody watches.
void Health::RpcRaiseImpactReceivedEvent(TaggedValue impact, float applied) {
    if (IsRpcFromOwner() && !ImpactReceived.IsEmpty()) ImpactReceived(this, Impact::FromNetData(impact), applied);
}

// Skips ModifyImpact and raises no ImpactReceived. An alive actor with allowPreDeath is only
// downed by it; one that is already downed dies.
void Health::ApplyDeadlyImpact(ImpactSourceRef source) {
    healthBar.SetCurrentHealthPoints(0);
    extraHealthBar.SetCurrentHealthPoints(0);
    OnDeadlyDamageReceived(std::move(source));
}

void Health::OnDeadlyDamageReceived(ImpactSourceRef source) {
    if (allowPreDeath && !IsPreDeath())
        PreDeath(std::move(source));
    else
        Death(std::move(source));
}

// The RPC goes out only if the transition succeeded here. The transition gets its own copy of the
// reference, because `source` is needed again for the RPC and must not be null.
void Health::PreDeath(ImpactSourceRef source) {
    if (PreDeathTransition(source)) Rpc("RpcPreDeath", RpcTargets::Others, source->ToNetData());
}

void Health::Death(ImpactSourceRef source) {
    if (DeathTransition(source)) Rpc("RpcDeath", RpcTargets::OthersBuffered, source->ToNetData());
}

void Health::Rescue(ImpactSourceRef source) {
    if (RescueTransition(source)) Rpc("RpcRescue", RpcTargets::Others, source->ToNetData());
}

// Buffered like the death, so that a peer which replays a buffered death also gets the
// resurrection that followed it.
void Health::Resurrect(ImpactSourceRef source) {
    if (ResurrectTransition(source)) Rpc("RpcResurrect", RpcTargets::OthersBuffered, source->ToNetData());
}

// The receiving side calls the transitions directly and sends nothing on. Each peer tests its own
// state, so a repeated message is refused with a warning.
void Health::RpcPreDeath(TaggedValue source) { PreDeathTransition(ImpactSource::FromNetData(source)); }
void Health::RpcDeath(TaggedValue source) { DeathTransition(ImpactSource::FromNetData(source)); }
void Health::RpcRescue(TaggedValue source) { RescueTransition(ImpactSource::FromNetData(source)); }
void Health::RpcResurrect(TaggedValue source) { ResurrectTransition(ImpactSource::FromNetData(source)); }

bool Health::PreDeathTransition(ImpactSourceRef source) {
    if (!IsAlive()) {
        Log::Warning("[Health][{0}] can't predeath cause not alive!", Name());
        return false;
    }
    // State and source are set before the event, because PreDied listeners may read both. The
    // pre-death bar is not refilled here; that happens at the start, on a rescue and on a
    // resurrection.
    healthState = HealthStateType::PreDead;
    LastPreDeathImpactSource = source;
    PreDied(this, source);
    return true;
}

bool Health::DeathTransition(ImpactSourceRef source) {
    if (IsDead()) {
        Log::Warning("[Health][{0}] can't death cause already dead!", Name());
        return false;
    }
    // Raised before the state changes, so whatever was put on the actor while downed is lifted
    // before Died. A death straight from alive skips it.
    if (IsPreDeath()) PreDiedEnd(this);
    healthState = HealthStateType::Dead;
    Died(this, source);
    return true;
}

bool Health::RescueTransition(ImpactSourceRef source) {
    if (!allowResque) {
        Log::Info(DebugUtils::AddColorTag(fmt::format("[Health][{0}] resque restricted!", Name()), TransitionColor));
        return false;
    }
    if (!IsPreDeath()) {
        Log::Warning("[Health][{0}] can't rescue cause not in {1} state!", Name(), EnumName(HealthStateType::PreDead));
        return false;
    }
    // Sets the points rather than adding to them: with a maximum of 100 and a percent of 0.3, a
    // bar ends at 30 even if it held 50. It runs before the events, so listeners see the new
    // points.
    for (HealthBar* bar : {&healthBar, &extraHealthBar, &preDeathHealthBar})
        bar->ReloadHealthPoints(bar->hpPercentOnRescue);
    PreDiedEnd(this);
    healthState = HealthStateType::Alive;
    Rescued(this, source);
    return true;
}

bool Health::ResurrectTransition(ImpactSourceRef source) {
    if (!allowResurrect) {
        Log::Info(DebugUtils::AddColorTag(fmt::format("[Health][{0}] resurrect restricted!", Name()), TransitionColor));
        return false;
    }
    if (!IsDead()) {
        Log::Warning("[Health][{0}] can't resurrect cause not in {1} state!", Name(), EnumName(HealthStateType::Dead));
        return false;
    }
    // The pre-death bar is filled too, ready for the next time the actor is downed. PreDiedEnd is
    // not raised, since DeathTransition has already done so if it was due.
    for (HealthBar* bar : {&healthBar, &extraHealthBar, &preDeathHealthBar})
        bar->ReloadHealthPoints(bar->hpPercentOnResurrect);
    healthState = HealthStateType::Alive;
    Resurrected(this, source);
    return true;
}

void Health::OnSendData(NetworkDataStream& stream) {
    stream.Send(uint8_t(HealthStreamData::Base), healthBar.CurrentHealthPoints());
    stream.Send(uint8_t(HealthStreamData::Extra), extraHealthBar.CurrentHealthPoints());
    stream.Send(uint8_t(HealthStreamData::PreDeath), preDeathHealthBar.CurrentHealthPoints());
}

void Health::OnReceiveData(NetworkDataStream& stream) {
    const auto receive = [&](HealthStreamData id, HealthBar& bar) {
        float value = bar.CurrentHealthPoints();
        // A bar without a received value keeps its points. A received one is clamped to the local
        // maximum, and a zero here kills nobody: that takes an RPC.
        if (stream.Receive(uint8_t(id), value)) bar.SetCurrentHealthPoints(value);
    };
    receive(HealthStreamData::Base, healthBar);
    receive(HealthStreamData::Extra, extraHealthBar);
    receive(HealthStreamData::PreDeath, preDeathHealthBar);
}

} // namespace Torvane
