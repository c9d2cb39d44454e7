/*
 * Ties the events of an actor's movement, casting and health to the interruption of its running
 * interaction. The subscriptions last from creation to destruction, whether or not an interaction
 * runs, and they meet in one method that does nothing while none does. Reach is the exception in
 * kind: it is measured on each update that the handler passes on from the interaction.
 */
#include "actors/interaction/InteractionInterruptors.h"

#include "actors/interaction/InteractionBehaviour.h"
#include "actors/interaction/InteractionHandler.h"
#include "actors/movement/MovementController.h"
#include "combat/health/Health.h"
#include "spells/controller/SpellController.h"

namespace Torvane {

REGISTER(InteractionInterruptors);

void InteractionInterruptors::Describe(Fields& f) {
    f("interactionHandler", interactionHandler);
    f("movementController", movementController);
    f("spellController", spellController);
    f("health", health);
}

void InteractionInterruptors::OnValidate() {
    if (!interactionHandler) interactionHandler = FindComponent<InteractionHandler>();
    if (!movementController) movementController = FindComponent<MovementController>();
    if (!spellController) spellController = FindComponent<SpellController>();
    if (!health) health = FindComponent<Health>();
}

// Uses the references as they stand at creation: a part that is missing is skipped, and one
// assigned later is not listened to.
void InteractionInterruptors::WhenCreated() {
    if (health) health->ImpactReceived.Add(this, &InteractionInterruptors::OnImpact);
    if (movementController) {
        movementController->OnActorMove.Add(this, [this](Vector3) { Interrupt(); });
        movementController->OnJump.Add(this, &InteractionInterruptors::Interrupt);
        movementController->OnAirJump.Add(this, &InteractionInterruptors::Interrupt);
    }
    if (spellController) spellController->OnStartCasting.Add(this, [this](Ref<Spell>) { Interrupt(); });
    if (interactionHandler) interactionHandler->OnUpdateInteraction.Add(this, &InteractionInterruptors::OnUpdate);
}

// Removal goes by owner, which also covers the lambdas, whose subscriptions were not kept.
void InteractionInterruptors::WhenDestroyed() {
    if (health) health->ImpactReceived.RemoveAll(this);
    if (movementController) {
        movementController->OnActorMove.RemoveAll(this);
        movementController->OnJump.RemoveAll(this);
        movementController->OnAirJump.RemoveAll(this);
    }
    if (spellController) spellController->OnStartCasting.RemoveAll(this);
    if (interactionHandler) interactionHandler->OnUpdateInteraction.RemoveAll(this);
}

void InteractionInterruptors::Interrupt() {
    if (interactionHandler && interactionHandler->IsInInteraction()) interactionHandler->InterruptInteract();
}

// The applied amount is ignored, so a harmful impact that takes no health still interrupts.
void InteractionInterruptors::OnImpact(Ref<Health>, const Impact& impact, float) {
    if (!impact.IsHealImpact()) Interrupt();
}

// Measures from this component's own object, not from the handler's actor.
void InteractionInterruptors::OnUpdate(Ref<InteractionBehaviour> interaction) {
    if (interaction && !interaction->IsInAvailableDistance(GetTransform()->Position())) Interrupt();
}

} // namespace Torvane
