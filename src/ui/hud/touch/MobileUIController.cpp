/*
 * Connects the touch buttons to the player's inputs and spells. The map button is passed on as a
 * key press, the fire button casts through the spell controller on each hold event, and choosing
 * or dropping an inventory icon switches the slot outlines. The player is looked up through
 * playerUi at each use, so a press without one does nothing.
 */
#include "ui/hud/touch/MobileUIController.h"

#include "actors/input/InputController.h"
#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/touch/MobileSelectController.h"
#include "ui/hud/touch/TouchButtons.h"

namespace Torvane {

REGISTER(MobileUIController);

void MobileUIController::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("mapButton", mapButton);
    f("fireButton", fireButton);
    f("spellSlotsOutlines", spellSlotsOutlines);
    f("mobileSelect", mobileSelect);
}

Ref<InputController> MobileUIController::GetInputController() const {
    return playerUi && playerUi->playerController ? playerUi->playerController->inputController : nullptr;
}

void MobileUIController::DescribeOperations(Operations& op) {
    op("PressInput", &MobileUIController::PressInput);
    op("EnableSpellViewOutline", &MobileUIController::EnableSpellViewOutline);
}

void MobileUIController::WhenStarted() {
    if (mapButton) mapButton->Clicked.Add(this, [this] { PressInput(InputType::OpenMenu); });
    if (fireButton) fireButton->OnHold.Add(this, &MobileUIController::FireOnHold);
    if (!mobileSelect) return;
    mobileSelect->OnDraggableSelected.Add(this, [this](Ref<ItemDraggable>) { EnableSpellViewOutline(true); });
    // When the choice moves from one icon to another, the deselection event comes first and the
    // selection event second, so the outlines end up shown.
    mobileSelect->OnDraggableDeselected.Add(this, [this](Ref<ItemDraggable>) { EnableSpellViewOutline(false); });
    // Opening or closing the inventory ends any choice.
    if (playerUi && playerUi->inventoryView)
        playerUi->inventoryView->OnInventorySwitched.Add(this, [this] { mobileSelect->DeselectDraggable(); });
}

void MobileUIController::WhenDestroyed() {
    if (mobileSelect) {
        mobileSelect->OnDraggableSelected.RemoveAll(this);
        mobileSelect->OnDraggableDeselected.RemoveAll(this);
    }
    if (playerUi && playerUi->inventoryView) playerUi->inventoryView->OnInventorySwitched.RemoveAll(this);
}

void MobileUIController::PressInput(InputType type) {
    if (const Ref<InputController> input = GetInputController())
        if (InputHandle* handle = input->FindHandle(type)) handle->OnKeyDown();
}

void MobileUIController::FireOnHold() {
    const Ref<SpellController> spells =
        playerUi && playerUi->playerController ? playerUi->playerController->spellController : nullptr;
    if (!spells) return;
    const auto ready = [](const Shared<SpellSlot>& slot) { return slot && slot->spell && slot->spell->IsReady(); };
    Shared<SpellSlot> slot = spells->GetSlot(SpellSlotType::AutoAttack);
    // The weapon slot replaces the auto attack only if its spell is ready. If the weapon's spell
    // isn't ready but the auto attack is, the auto attack fires; if neither is, the call ends
    // below.
    if (const Shared<SpellSlot> weapon = spells->GetSlot(SpellSlotType::WeaponSpells); ready(weapon)) slot = weapon;
    if (!ready(slot)) return;
    // The whole press, hold and release happens in one call, so the slot isn't left pressed
    // between hold events and the next event can pick the other slot.
    spells->SlotPress(*slot);
    spells->SlotHold(*slot);
    spells->SlotUnPress(*slot);
}

void MobileUIController::EnableSpellViewOutline(bool flag) {
    for (const Ref<Image>& outline : spellSlotsOutlines)
        if (outline) outline->SetEnabled(flag);
}

} // namespace Torvane
