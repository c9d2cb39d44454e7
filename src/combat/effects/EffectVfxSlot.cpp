/*
 * Plays a visual-effect slot on the actor that carries an effect, driven by that effect's events.
 * Creation binds Trigger to either the activation or the end, and each trigger rebuilds the
 * parameter list before handing it to the slot. Later changes of duration go on to the slot's
 * lifetime-dependent visuals, which are destroyed along with this component.
 */
#include "combat/effects/EffectVfxSlot.h"

#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"

namespace Torvane {

REGISTER(EffectVfxSlot);

void EffectVfxSlot::Describe(Fields& f) {
    f("effect", effect);
    f("eventType", eventType);
    f("vfxSlot", vfxSlot);
    f("lifetime", lifetime);
    f("radius", radius);
    f("radiusSource", radiusSource);
}

void EffectVfxSlot::OnValidate() {
    if (!effect) effect = FindComponent<EffectBase>();
}

// The event is chosen here once, so a later change of eventType does not move the subscription.
void EffectVfxSlot::WhenCreated() {
    if (!effect) return;
    effect->CurrentDurationUpdated.Add(this, &EffectVfxSlot::OnDurationUpdated);
    if (eventType == EffectEventType::Activated)
        effect->Activated.Add(this, &EffectVfxSlot::Trigger);
    else
        effect->Destroyed.Add(this, &EffectVfxSlot::Trigger);
}

void EffectVfxSlot::Trigger(Ref<EffectBase> triggered) {
    vfxParameters.clear();
    if (lifetime) vfxParameters.push_back(VfxParameter::Lifetime(triggered->LeveledDuration()));
    if (radius) AddRadiusParameter(vfxParameters, radiusSource);
    if (triggered->effectReceiver) vfxSlot.Trigger(*triggered->effectReceiver, vfxParameters);
}

void EffectVfxSlot::OnDurationUpdated(Ref<EffectBase>, float newDuration) {
    vfxSlot.UpdateDependentLifetimeEffects(newDuration);
}

void EffectVfxSlot::WhenDestroyed() { vfxSlot.DestroyDependentLifetimeEffects(); }

// An empty source and one of the wrong type get separate warnings; both leave the list as it was,
// so Trigger still shows the visual, without a radius.
void AddRadiusParameter(std::vector<VfxParameter>& parameters, const Ref<Component>& source) {
    const auto* transfer = dynamic_cast<const IRadiusParamTransfer*>(source.Get());
    if (!source)
        Log::Warning("[SpellVfxSlot] Try transfer radius parameter but RadiusSource (IRadiusParamTransfer) missed!");
    else if (!transfer)
        Log::Warning("[SpellVfxSlot] Try transfer radius parameter but RadiusSource not implement "
                     "IRadiusParamTransfer interface!");
    else
        parameters.push_back(VfxParameter::Radius(transfer->Radius()));
}

} // namespace Torvane
