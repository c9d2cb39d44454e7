/*
 * Turns the events of one spell stage into a visual effect on the caster. It listens to the target
 * task from creation to destruction; the chosen event triggers the slot, and other events of that
 * task end its lifetime-bound effects.
 */
#include "spells/casting/SpellVfxSlot.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"

namespace Torvane {

REGISTER(SpellVfxSlot);

void SpellVfxSlot::Describe(Fields& f) {
    f("targetSpellTask", targetSpellTask);
    f("eventType", eventType);
    f("vfxSlot", vfxSlot);
    f("lifetime", lifetime);
    f("radius", radius);
    f("radiusSource", radiusSource);
}

void SpellVfxSlot::WhenCreated() {
    if (targetSpellTask) targetSpellTask->OnTaskStateChange.Add(this, &SpellVfxSlot::OnTaskEvent);
}

void SpellVfxSlot::WhenDestroyed() {
    if (targetSpellTask) targetSpellTask->OnTaskStateChange.RemoveAll(this);
}

void SpellVfxSlot::OnTaskEvent(SpellTaskEvent taskEvent) {
    if (taskEvent != eventType) {
        vfxSlot.DestroyDependentLifetimeEffects();
        return;
    }
    // Rebuilt for each trigger, so the lifetime follows the task's duration at the spell's present
    // level.
    vfxParameters.clear();
    if (lifetime) vfxParameters.push_back(VfxParameter::Lifetime(targetSpellTask->TaskDuration()));
    if (radius) AddRadiusParameter(vfxParameters, radiusSource);
    const Ref<Spell> spell = targetSpellTask->spell;
    const Shared<ImpactOwner> owner = spell ? spell->GetImpactOwner() : nullptr;
    // Without a spell, an owner or an effect receiver, nothing is shown.
    if (const Ref<EffectReceiver> receiver = owner ? owner->GetEffectReceiver() : nullptr)
        vfxSlot.Trigger(*receiver, vfxParameters);
}

} // namespace Torvane
