/*
 * Lets a cast begin only while the caster can shoot, and spends ammunition when the preparation
 * completes. Init finds the caster's parts and subscribes to the preparation, so it needs the
 * spell initialised. Checking spends nothing, and neither does a preparation that is cancelled or
 * interrupted.
 */
#include "spells/conditions/AmmoConsuming.h"

#include "actors/player/PlayerController.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/weapons/PlayerClipsAndAmmoController.h"

namespace Torvane {

REGISTER(AmmoConsuming);

void AmmoConsuming::Describe(Fields& f) {
    SpellConditionChecker::Describe(f);
    f("ammoUseCount", ammoUseCount);
}

void AmmoConsuming::Init() {
    if (const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr) {
        caster->TryGetActorComponent(playerController);
        caster->TryGetActorComponent(playerClipsAndAmmoController);
    }
    if (const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr)
        preparation->OnTaskStateChange.Add(this, &AmmoConsuming::OnPreparationEvent);
}

void AmmoConsuming::WhenDestroyed() {
    // The base call gives up the wait for the spell's initialisation; the rest undoes the
    // subscription made in Init.
    SpellConditionChecker::WhenDestroyed();
    if (const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr)
        preparation->OnTaskStateChange.RemoveAll(this);
}

bool AmmoConsuming::OnCheck() { return playerClipsAndAmmoController && playerClipsAndAmmoController->CanShoot(); }

// What the spell takes when there is too little left is not taken: the cast goes on regardless.
void AmmoConsuming::OnPreparationEvent(SpellTaskEvent taskEvent) {
    if (taskEvent == SpellTaskEvent::OnComplete && playerClipsAndAmmoController)
        playerClipsAndAmmoController->UseAmmo(ammoUseCount);
}

} // namespace Torvane
