/*
 * Keeps a spell's pool of charge and, in the second component, refills it from damage the caster
 * deals. The pool follows the execution's events: a start takes one shot's charge, a cancel gives
 * it back and other events settle the cost. Changes to the amount go through SetChargeValue, which
 * holds the limits and notifies. The damage part waits for the spell to be initiated, then listens
 * to the caster's statistics until it is destroyed.
 */
#include "spells/casting/Charge.h"

#include "combat/impacts/Impact.h"
#include "engine/maths/Scalar.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "statistics/PlayerStatistic.h"

#include <algorithm>

namespace Torvane {

REGISTER(Charge);
REGISTER(ChargeWithDamage);

void Charge::Describe(Fields& f) {
    f("maxChargeCount", maxChargeCount);
    f("chargePerShot", chargePerShot);
    f("startFilled", startFilled);
    f("canBeChargedWithItems", canBeChargedWithItems);
    f("passiveChargeGain", passiveChargeGain);
    f("passiveChargeGainValue", passiveChargeGainValue);
    f("spell", spell);
}

void Charge::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

int Charge::Level() const { return spell ? spell->Level() : 0; }
float Charge::LeveledChargePerShot() const { return chargePerShot.GetLeveledValue(Level()); }
float Charge::LeveledMaxChargeCount() const { return maxChargeCount.GetLeveledValue(Level()); }

// Counts whole shots, dropping the remainder: a charge of 2.5 at 1 per shot gives 2. A cost of
// zero or less gives 0 instead of a division by zero.
int Charge::AvailableShots() const {
    const float perShot = LeveledChargePerShot();
    return perShot > 0 ? int(currentChargeCount / perShot) : 0;
}

int Charge::MaxShotsCount() const {
    const float perShot = LeveledChargePerShot();
    return perShot > 0 ? int(LeveledMaxChargeCount() / perShot) : 0;
}

bool Charge::IsFullyCharged() const { return Approximately(currentChargeCount, LeveledMaxChargeCount()); }

void Charge::AddChargeValue(float value) { SetChargeValue(currentChargeCount + value); }

void Charge::SetChargeValue(float value) {
    // The inner maximum keeps the upper bound from falling below 0, as std::clamp requires.
    // OnChargeChanged follows even when the amount stays the same.
    currentChargeCount = std::clamp(value, 0.f, std::max(0.f, LeveledMaxChargeCount()));
    OnChargeChanged();
}

void Charge::RemoveShotCharge() {
    const float before = currentChargeCount;
    SetChargeValue(currentChargeCount - LeveledChargePerShot());
    // Records what really left the pool after clamping. With 0.4 left and a cost of 1, the amount
    // taken is 0.4, and a cancel gives back no more than that.
    takenCharge = before - currentChargeCount;
    OnChargeUse();
}

// The execution is subscribed to at creation, so that a cast in the spell's first frame is counted too.
void Charge::WhenCreated() {
    if (spell && spell->execution) spell->execution->OnTaskStateChange.Add(this, &Charge::OnExecutionEvent);
}

void Charge::WhenStarted() {
    StartRoutine(PassiveFill());
    if (startFilled) AddChargeValue(LeveledMaxChargeCount());
}

void Charge::WhenDestroyed() {
    if (spell && spell->execution) spell->execution->OnTaskStateChange.RemoveAll(this);
}

void Charge::OnExecutionEvent(SpellTaskEvent taskEvent) {
    if (taskEvent == SpellTaskEvent::OnStart) {
        RemoveShotCharge();
    } else if (taskEvent == SpellTaskEvent::OnCancel) {
        // The exchange zeroes the record, so a second cancel returns nothing.
        AddChargeValue(std::exchange(takenCharge, 0.f));
    } else {
        // The shot now counts as spent, and a later cancel cannot refund it.
        takenCharge = 0;
    }
}

// The gain is by frame, not by second.
Routine Charge::PassiveFill() {
    // The switch is read once, when the routine first runs; the gain itself is levelled again each
    // frame.
    if (!passiveChargeGain) co_return;
    while (true) {
        AddChargeValue(passiveChargeGainValue.GetLeveledValue(Level()));
        co_await NextFrame();
    }
}

void ChargeWithDamage::Describe(Fields& f) {
    f("damageToChargeCoefficient", damageToChargeCoefficient);
    f("charge", charge);
    f("spell", spell);
}

void ChargeWithDamage::OnValidate() {
    if (!charge) charge = FindComponent<Charge>();
    if (!spell) spell = FindComponent<Spell>();
}

// The caster is known once the spell is initiated, which a spell spawned on its first frame may not yet be.
void ChargeWithDamage::WhenStarted() {
    if (spell) spell->onInitiated.WaitEvent(this, &ChargeWithDamage::ListenCaster);
}

void ChargeWithDamage::ListenCaster() {
    // Leaving early when a statistic is held prevents a second subscription, which would count
    // each hit twice.
    if (statistic || !spell) return;
    statistic = StatisticCollector::Of(spell->ImpactOwnerActor());
    if (statistic)
        statistic->DealImpact.Add(this, [this](Ref<PlayerStatistic>, Ref<Health>, const Impact& impact, float value) {
            DealImpact(impact, value);
        });
}

void ChargeWithDamage::WhenDestroyed() {
    if (spell) spell->onInitiated.StopWaitEvent(this, &ChargeWithDamage::ListenCaster);
    // The listener captures this component, so it must be removed before the component goes away.
    if (statistic) statistic->DealImpact.RemoveAll(this);
    statistic = nullptr;
}

void ChargeWithDamage::DealImpact(const Impact& impact, float damageValue) {
    if (!charge || impact.IsHealImpact()) return;
    // Impacts carrying this spell's own impact id are left out, so that the spell does not
    // recharge itself; an impact with no source still counts.
    if (spell && impact.impactSource && impact.impactSource->impactDataId == spell->impactDataId) return;
    // The sign of the damage does not matter: -30 or 30 at a coefficient of 0.1 adds 3.
    charge->AddChargeValue(std::abs(damageValue) * damageToChargeCoefficient);
}

} // namespace Torvane
