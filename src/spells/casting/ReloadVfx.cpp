/*
 * Passes a magazine's OnAmmoStarted on to a visual effect on the caster. The handler walks from
 * the reload to its spell, the spell's owner and that owner's weapon, and shows nothing if a link
 * is missing. It listens from start until destruction.
 */
#include "spells/casting/ReloadVfx.h"

#include "combat/effects/EffectReceiver.h"
#include "combat/impacts/Impact.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/SpellWeapon.h"

namespace Torvane {

REGISTER(ReloadVfx);

void ReloadVfx::Describe(Fields& f) {
    f("reload", reload);
    f("reloadVfxEffect", reloadVfxEffect);
}

void ReloadVfx::OnValidate() {
    if (!reload) reload = FindComponent<AllStacksReload>();
}

void ReloadVfx::WhenStarted() {
    if (reload) reload->OnAmmoStarted.Add(this, &ReloadVfx::OnAmmoStarted);
}

void ReloadVfx::WhenDestroyed() {
    if (reload) reload->OnAmmoStarted.RemoveAll(this);
}

// As long as the weapon's reload; an owner without a weapon has none to show.
void ReloadVfx::OnAmmoStarted() {
    const Ref<Spell> spell = reload ? reload->spell : nullptr;
    const Ref<ActorEntity> owner = spell ? spell->ImpactOwnerActor() : nullptr;
    if (!owner) return;
    Ref<EffectReceiver> receiver;
    Ref<PlayerSpellController> controller;
    if (!owner->TryGetActorComponent(receiver) || !owner->TryGetActorComponent(controller)) return;
    const Ref<SpellWeapon> weapon = controller->GetSpellWeapon();
    if (!weapon) return;
    // The time comes from the weapon, not from the spell's allReloadCooldown: a reloadTime of 2
    // gives the effect a lifetime of 2 even if the stacks take longer.
    const VfxParameter lifetime[] = {VfxParameter::Lifetime(weapon->reloadTime)};
    reloadVfxEffect.Trigger(*receiver, lifetime);
}

} // namespace Torvane
