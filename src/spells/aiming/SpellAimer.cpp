/*
 * Links an aimer to its spell and answers for the two simplest cases, the detector's target and
 * the caster itself. The spell is looked up at creation; targets are then read from the caster's
 * components on each call, unless a target has been forced on the single-target aimer.
 */
#include "spells/aiming/SpellAimer.h"

#include "actors/aim/TargetDetection.h"
#include "combat/effects/EffectReceiver.h"
#include "spells/casting/Spell.h"

namespace Torvane {

REGISTER(SingleTargetAimer);
REGISTER(SelfTargetAimer);

void SpellAimer::Describe(Fields& f) { f("useAutoAim", useAutoAim); }

void SpellAimer::WhenCreated() { spell = FindComponent<Spell>(); }

// The flag is set apart from the reference, so forcing null still overrides the detector until
// ResetTarget is called.
void SpellAimer::SetForceTarget(Ref<EffectReceiver> target) {
    forcedTarget = target;
    forceTarget = true;
}

void SpellAimer::ResetTarget() {
    forcedTarget = nullptr;
    forceTarget = false;
}

namespace {

// Null when the spell, its caster or the component is absent, so callers test one result.
template <class T> Ref<T> CasterPart(const Ref<Spell>& spell) {
    Ref<T> part;
    if (const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr) caster->TryGetActorComponent(part);
    return part;
}

// Turns a null receiver into an empty list, not a list holding null.
std::vector<Ref<EffectReceiver>> ListOf(const Ref<EffectReceiver>& receiver) {
    if (!receiver) return {};
    return {receiver};
}

} // namespace

Ref<EffectReceiver> SingleTargetAimer::GetTarget() {
    if (forceTarget) return forcedTarget;
    const Ref<TargetDetector> detector = CasterPart<TargetDetector>(spell);
    const Ref<ITargetable> target = detector ? detector->Target() : nullptr;
    return target ? target.As<EffectReceiver>() : nullptr;
}

std::vector<Ref<EffectReceiver>> SingleTargetAimer::GetTargets() {
    if (forceTarget) return {forcedTarget};
    return ListOf(GetTarget());
}

Ref<EffectReceiver> SelfTargetAimer::GetTarget() { return CasterPart<EffectReceiver>(spell); }

std::vector<Ref<EffectReceiver>> SelfTargetAimer::GetTargets() { return ListOf(GetTarget()); }

} // namespace Torvane
