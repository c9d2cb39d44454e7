/*
 * Links a spell button's touch movement to the aimer of the spell in its slot. The slot's load
 * event chooses the aimer, and each position update of the floating element sends that aimer a new
 * distance.
 */
#include "ui/hud/touch/DistanceAimer.h"

#include "spells/aiming/EnvironmentAimers.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/FloatingElement.h"

namespace Torvane {

REGISTER(AdjustableDistanceAimerUiController);

void AdjustableDistanceAimerUiController::Describe(Fields& f) {
    f("floatingElement", floatingElement);
    f("spellDraggable", spellDraggable);
    f("unitPerPixel", unitPerPixel);
    f("lerpSpeed", lerpSpeed);
}

void AdjustableDistanceAimerUiController::WhenStarted() {
    if (!floatingElement) return;
    floatingElement->OnPositionUpdated.Add(this, &AdjustableDistanceAimerUiController::UpdateAimer);
    slotView = floatingElement->spellSlotView;
    if (!slotView) return;
    slotView->OnSpellLoaded.Add(this, &AdjustableDistanceAimerUiController::UpdateSpell);
    // A spell loaded before this point raised its event with no listener here, so it is picked up
    // by hand.
    if (slotView->spellSlot && slotView->spellSlot->spell) UpdateSpell(slotView->spellSlot->spell);
}

void AdjustableDistanceAimerUiController::WhenDestroyed() {
    if (floatingElement) floatingElement->OnPositionUpdated.RemoveAll(this);
    if (slotView) slotView->OnSpellLoaded.RemoveAll(this);
}

// A null spell, or one without an adjustable aimer, clears the field, and UpdateAimer then does
// nothing.
void AdjustableDistanceAimerUiController::UpdateSpell(Ref<Spell> spell) {
    spellAdjustableDistanceEnvironmentAimer =
        spell ? spell->FindComponent<AdjustableDistanceEnvironmentAimer>() : nullptr;
}

void AdjustableDistanceAimerUiController::UpdateAimer() {
    if (!slotView || !slotView->spellSlot || !slotView->spellSlot->spell || !spellAdjustableDistanceEnvironmentAimer ||
        !floatingElement)
        return;
    // At the default 0.05 units per pixel, a finger offset of 40 asks for a distance of 2.
    spellAdjustableDistanceEnvironmentAimer->SetDistanceLerp(
        floatingElement->DistanceFromCurrentTouchPositionY() * unitPerPixel, lerpSpeed);
}

} // namespace Torvane
