/*
 * Forces the spell's interrupt when its caster's health reports an impact. The caster is known
 * only once the spell is initiated, so creation just waits for that event, whose handler finds the
 * health and subscribes to it. Destruction ends both the wait and the subscription.
 */
#include "spells/casting/SpellInterruptOnImpactReceive.h"

#include "actors/ActorEntity.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "spells/casting/Spell.h"

namespace Torvane {

REGISTER(SpellInterruptOnImpactReceive);

void SpellInterruptOnImpactReceive::Describe(Fields& f) {
    f("ignoreHealImpacts", ignoreHealImpacts);
    f("interruptPreparation", interruptPreparation);
    f("interruptExecution", interruptExecution);
    f("spell", spell);
}

void SpellInterruptOnImpactReceive::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void SpellInterruptOnImpactReceive::WhenCreated() {
    if (spell) initWait = spell->onInitiated.WaitEvent(this, &SpellInterruptOnImpactReceive::OnSpellInitiated);
}

void SpellInterruptOnImpactReceive::OnSpellInitiated() {
    // Ends the wait and empties the handle in one step, so WhenDestroyed does not stop the same
    // subscription twice.
    spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
    const Ref<ActorEntity> caster = spell->ImpactOwnerActor();
    if (caster) caster->TryGetActorComponent(health);
    if (!health) {
        Log::Warning("[SpellInterruptOnImpactReceive] ImpactOwner [{0}] don't have health. "
                     "SpellInterruptOnImpactReceive will be ignored!",
                     caster ? caster->Name() : std::string("null"));
        return;
    }
    health->ImpactReceived.Add(this, &SpellInterruptOnImpactReceive::OnImpactReceived);
}

void SpellInterruptOnImpactReceive::OnImpactReceived(Ref<Health>, const Impact& impact, float) {
    if (ignoreHealImpacts && impact.IsHealImpact()) return;
    // Each casting stage has its own switch. With interruptExecution off, a hit while preparing
    // still breaks the cast, but one while executing does not.
    if ((interruptPreparation && spell->IsPreparing()) ||
        (interruptExecution && spell->CurrentStage() == SpellStage::Executing))
        spell->InterruptCasting(true);
}

void SpellInterruptOnImpactReceive::WhenDestroyed() {
    if (spell) spell->onInitiated.StopWaitEvent(std::exchange(initWait, Subscription::None));
    if (health) health->ImpactReceived.RemoveAll(this);
}

} // namespace Torvane
