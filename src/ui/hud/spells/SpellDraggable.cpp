/*
 * Turns presses and drags on a HUD spell slot into casts, inventory moves and swaps. With the
 * inventory closed, a press calls SlotPress and SlotHold, Update repeats the hold, and the release
 * ends in SlotUnPress or CancelCast. With it open, a press moves the spell out or exchanges it for
 * the selected one, and a drag carries it to a drop target. A target accepts an inventory icon,
 * whose spell is crafted into the slot, or another slot's button, whose spell is swapped. Replace
 * and Snap call each other, which is why Replace must empty the slot in between.
 */
#include "ui/hud/spells/SpellDraggable.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/library/SpellLibrary.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/MobileSelectController.h"
#include "ui/hud/touch/MobileUIController.h"
#include "ui/hud/touch/TouchButtons.h"

namespace Torvane {

REGISTER(SpellDraggable);
REGISTER(SpellSlotDropTarget);
REGISTER(AutoAttackDropTarget);

void SpellDraggable::Describe(Fields& f) { f("spellSlotView", spellSlotView); }

Ref<SpellController> SpellDraggable::GetSpellController() const {
    const Ref<PlayerUI> ui = spellSlotView ? spellSlotView->playerUi : nullptr;
    return ui && ui->playerController ? ui->playerController->spellController : nullptr;
}

Shared<SpellSlot> SpellDraggable::Slot() const { return spellSlotView ? spellSlotView->spellSlot : nullptr; }

Ref<MobileSelectController> SpellDraggable::GetMobileSelect() const {
    const Ref<PlayerUI> ui = spellSlotView ? spellSlotView->playerUi : nullptr;
    return ui && ui->mobileUiController ? ui->mobileUiController->mobileSelect : nullptr;
}

void SpellDraggable::WhenStarted() {
    rectTransform = GetRect();
    if (const Ref<SceneObject> parent = Host()->Parent())
        if (const Ref<DropTarget> zone = parent->FindComponent<DropTarget>()) SetParent(zone);
    // The pointer's release may never arrive once the game loses focus or pauses, so either change
    // ends a held press; otherwise Update would go on holding the slot.
    World::Current().FocusChanged.Add(this, [this](bool) { ForceRelease(); });
    World::Current().PauseChanged.Add(this, [this](bool) { ForceRelease(); });
}

void SpellDraggable::WhenDestroyed() {
    World::Current().FocusChanged.RemoveAll(this);
    World::Current().PauseChanged.RemoveAll(this);
}

// A disabled button gets no more updates, so a hold must end here and not wait for the finger.
void SpellDraggable::WhenDisabled() { ForceRelease(); }

void SpellDraggable::ForceRelease() {
    if (pressed) OnPointerUp({});
}

// The inventory's taps act whether or not the auto aim has the button, which gates only casting.
void SpellDraggable::OnPointerDown(const PointerEvent&) {
    const bool inInventory = InputManager::IsActive(InputLayerId::Inventory);
    if (!isActive && !inInventory) return;
    const Shared<SpellSlot> slot = Slot();
    const Ref<SpellController> spells = GetSpellController();
    if (!slot || !spells) return;
    const Ref<MobileSelectController> select = GetMobileSelect();
    // The draggable chosen by an earlier tap, if there is one; it decides below between filling,
    // swapping and sending away.
    const Ref<ItemDraggable> selected = select ? select->currentSelectedDraggable : nullptr;
    // An empty slot takes the inventory spell that a tap has chosen.
    if (!slot->HasSpell()) {
        if (!selected) return;
        // A tap on an empty slot takes the same path as dropping the icon there, with the same
        // checks. The selection is cleared even when the target refuses the spell.
        if (spellSlotView->spellSlotDropTarget) spellSlotView->spellSlotDropTarget->Snap(selected);
        select->DeselectDraggable();
        return;
    }
    // In the open inventory a tap sends the spell there, or swaps it for the chosen one, unless it may not leave.
    if (inInventory) {
        // A slot whose spell may not be removed ignores the tap, and the selection stays for
        // another slot.
        if (slot->blockSpellRemoving) return;
        if (!selected) return MoveToInventory();
        Replace(selected);
        select->DeselectDraggable();
        return;
    }
    // The first hold follows the press in the same event, without waiting for Update. Setting
    // pressed last means the taps handled above never start a hold or need a release.
    spells->SlotPress(*slot);
    spells->SlotHold(*slot);
    pressed = true;
}

void SpellDraggable::Update() {
    if (!pressed) return;
    // The slot is looked up anew each frame, so a spell swapped in during the hold is the one that
    // continues to be held.
    const Shared<SpellSlot> slot = Slot();
    const Ref<SpellController> spells = GetSpellController();
    if (slot && spells) spells->SlotHold(*slot);
}

void SpellDraggable::OnPointerUp(const PointerEvent& event) {
    if (!isActive) return;
    const Shared<SpellSlot> slot = Slot();
    const Ref<SpellController> spells = GetSpellController();
    // A slot emptied under the finger has nothing to release, but the button must not stay held.
    if (!slot || !slot->HasSpell() || !spells) {
        pressed = false;
        return;
    }
    // The hit test is skipped for a hovering mouse that hit nothing. Letting go over a cancel
    // button drops the cast, and SlotUnPress must not follow, since it is the normal end of a
    // press.
    if (event.fingerId != PointerEvent::HoveringMouse || event.hit)
        for (const Ref<SceneObject>& hit : UiSystem::Current().HitsAt(event.position))
            if (hit->FindComponent<SpellCancelButton>()) {
                spells->CancelCast();
                pressed = false;
                return;
            }
    spells->SlotUnPress(*slot);
    pressed = false;
}

// The inventory takes a fresh copy of the spell first, so that a refusal leaves the slotted one where it is.
void SpellDraggable::MoveToInventory() {
    const Shared<SpellSlot> slot = Slot();
    const Ref<PlayerUI> ui = spellSlotView ? spellSlotView->playerUi : nullptr;
    const Ref<InventoryController> inventory =
        ui && ui->playerController ? ui->playerController->inventoryController : nullptr;
    if (!slot || !slot->HasSpell() || !inventory) return;
    // Checked first so that the player learns why nothing moved; the other refusals below are
    // silent.
    if (inventory->IsFilled()) {
        if (ui->infoMessageManager) ui->infoMessageManager->ShowInfoMessage("Inventory is full", Colors::White);
        return;
    }
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    // The inventory is given the library's prefab, found by id, and not the slotted instance. The
    // level is handed over separately and has to be read before RemoveSpell.
    const Ref<Spell> spellTemplate = library ? library->FindSpellPrefab(slot->spell->impactDataId) : nullptr;
    if (!spellTemplate || !inventory->AddSpellToInventory(spellTemplate, slot->spell->Level())) return;
    slot->RemoveSpell(true);
    ReturnToLastParent();
}

// Exchanges the slotted spell for the one in the given inventory icon. False means that nothing
// was touched, because every check comes before RemoveSpell. True means that the exchange was
// carried out up to the end, not that each call in it succeeded.
bool SpellDraggable::Replace(Ref<Draggable> draggable) {
    const Shared<SpellSlot> slot = Slot();
    const Ref<SpellController> spells = GetSpellController();
    const Ref<SpellItem> item = SpellSlotDropTarget::SpellItemOf(draggable.As<ItemDraggable>());
    if (!slot || !slot->HasSpell() || !spells || !item || !item->spell) return false;
    // A spell that the controller already has is refused, so the exchange cannot put the same one
    // into a second slot.
    if (spells->GetSpell(item->spell->impactDataId)) return false;
    // Checked before the slotted spell goes, for a craft refused afterwards would lose it.
    if (int(slot->type) != item->spell->SpellType()) return false;
    const Ref<PlayerUI> ui = spellSlotView->playerUi;
    const Ref<InventoryController> inventory =
        ui && ui->playerController ? ui->playerController->inventoryController : nullptr;
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    const Ref<Spell> spellTemplate = library ? library->FindSpellPrefab(slot->spell->impactDataId) : nullptr;
    // Everything that the later steps need is tested here, since from RemoveSpell on there is no
    // way back.
    if (!inventory || !ui->playerController->runeweave || !spellTemplate || !spellSlotView->spellSlotDropTarget)
        return false;
    // Read while the slot still holds the spell; after RemoveSpell there is nothing to ask.
    const int level = slot->spell->Level();
    // The slot must be empty before Snap runs. Snap sends an icon dropped on a filled slot back to
    // Replace, and the two would call each other again.
    slot->RemoveSpell(true);
    spellSlotView->spellSlotDropTarget->Snap(draggable);
    if (const Ref<MobileSelectController> select = GetMobileSelect()) select->DeselectDraggable();
    // Comes after Snap, whose successful craft takes the new spell's item out of the inventory.
    // That leaves a place for the old spell even when the inventory was full.
    inventory->AddSpellToInventory(spellTemplate, level);
    return true;
}

// Over the open inventory the button shows no window of its own, but takes away one left open.
void SpellDraggable::OnPointerEnter(const PointerEvent&) {
    if (InputManager::IsActive(InputLayerId::Inventory)) CloseInfoWindow();
}

void SpellDraggable::OnPointerExit(const PointerEvent&) {
    const Shared<SpellSlot> slot = Slot();
    if (InputManager::IsActive(InputLayerId::Inventory) && slot && slot->HasSpell()) CloseInfoWindow();
}

// Dragging is for rearranging, so it needs the open inventory, a spell in the slot and leave to
// remove it. With the inventory closed the same gesture remains a cast.
bool SpellDraggable::CanDrag() const {
    const Shared<SpellSlot> slot = Slot();
    return InputManager::IsActive(InputLayerId::Inventory) && slot && slot->HasSpell() && !slot->blockSpellRemoving;
}

void SpellDraggable::OnBeginDrag(const PointerEvent& event) {
    if (!CanDrag()) return;
    CloseInfoWindow();
    // Remembers that this drag passed CanDrag. OnDrag and OnEndDrag rely on it and do not ask
    // again, so a drag still ends properly if the inventory closes midway, and a refused one never
    // reaches the base class.
    dragged = true;
    Draggable::OnBeginDrag(event);
}

void SpellDraggable::OnDrag(const PointerEvent& event) {
    if (dragged) Draggable::OnDrag(event);
}

void SpellDraggable::OnEndDrag(const PointerEvent& event) {
    if (!dragged) return;
    dragged = false;
    Draggable::OnEndDrag(event);
}

void SpellSlotDropTarget::Describe(Fields& f) { f("spellSlotView", spellSlotView); }

// Null for a missing icon and for an item that is not a spell. The result may still have no spell
// set, which callers test for themselves.
Ref<SpellItem> SpellSlotDropTarget::SpellItemOf(const Ref<ItemDraggable>& icon) {
    return icon ? icon->Item().As<SpellItem>() : nullptr;
}

Ref<Runeweave> SpellSlotDropTarget::GetRuneweave() const {
    const Ref<PlayerUI> ui = spellSlotView ? spellSlotView->playerUi : nullptr;
    return ui && ui->playerController ? ui->playerController->runeweave : nullptr;
}

void SpellSlotDropTarget::Snap(Ref<Draggable> draggable) {
    const Shared<SpellSlot> slot = spellSlotView ? spellSlotView->spellSlot : nullptr;
    // A slot with blockSpellRemoving set neither gives up its spell nor accepts another, even
    // while it is empty.
    if (!slot || slot->blockSpellRemoving) return draggable->ReturnToLastParent();
    if (const Ref<ItemDraggable> icon = draggable.As<ItemDraggable>()) {
        const Ref<SpellItem> item = SpellItemOf(icon);
        // Auto attacks do not fit an ordinary slot; AutoAttackDropTarget accepts them instead.
        if (!item || !item->spell || item->spell->IsAutoAttack()) return draggable->ReturnToLastPosition();
        if (slot->HasSpell()) {
            // The result is not needed: whether Replace swapped or refused, an icon that still
            // exists goes back to its place below.
            if (spellSlotView->spellDraggable) spellSlotView->spellDraggable->Replace(icon);
        } else {
            MoveSpellToSlot(*slot, item, icon);
        }
        // The icon is gone when its item has left the inventory.
        if (icon) {
            icon->ReturnToLastPosition();
            icon->ReturnToLastParent();
        }
        return;
    }
    const Ref<SpellDraggable> button = draggable.As<SpellDraggable>();
    const Shared<SpellSlot> from = button ? button->Slot() : nullptr;
    // An auto attack stays in its own slot. A button without a slot passes this test, and
    // SwapSpells then just sends it home.
    if (!button || (from && from->spell && from->spell->IsAutoAttack())) return draggable->ReturnToLastParent();
    SwapSpells(button);
}

void SpellSlotDropTarget::SwapSpells(Ref<SpellDraggable> draggable) {
    const Shared<SpellSlot> mine = spellSlotView ? spellSlotView->spellSlot : nullptr;
    const Shared<SpellSlot> theirs = draggable->Slot();
    // Dropping a button on its own slot changes nothing. The slots trade spells while the buttons
    // stay with their slots, so the dragged one returns in either case.
    if (mine && theirs && draggable->spellSlotView != spellSlotView) mine->SwapSpells(*theirs);
    draggable->ReturnToLastParent();
}

void SpellSlotDropTarget::MoveSpellToSlot(SpellSlot& slot, Ref<SpellItem> spellItem, Ref<ItemDraggable> icon) {
    const Ref<Runeweave> runeweave = GetRuneweave();
    const Ref<ItemInfo> info = icon ? icon->GetItemInfo() : nullptr;
    if (!runeweave || !spellItem || !info || !info->itemStack) return;
    // The item is removed only after the craft succeeds, so a refused craft leaves the spell in
    // the inventory.
    if (!runeweave->CraftSpell(slot, spellItem->spell, spellItem->spellLevel)) return;
    if (const Ref<InventoryController> inventory = info->itemStack->inventoryController)
        inventory->RemoveItem(info->itemStack);
}

// The same exchange without a named slot: CraftSpell gets just the spell and its level. The order
// is again craft first, then remove the item.
void SpellSlotDropTarget::MoveSpellToSlot(Ref<SpellItem> spellItem, Ref<ItemDraggable> icon) {
    const Ref<Runeweave> runeweave = GetRuneweave();
    const Ref<ItemInfo> info = icon ? icon->GetItemInfo() : nullptr;
    if (!runeweave || !spellItem || !info || !info->itemStack) return;
    if (!runeweave->CraftSpell(spellItem->spell, spellItem->spellLevel)) return;
    if (const Ref<InventoryController> inventory = info->itemStack->inventoryController)
        inventory->RemoveItem(info->itemStack);
}

// The auto attack that it holds goes to the inventory first; when the inventory cannot take it, it stays.
void AutoAttackDropTarget::Snap(Ref<Draggable> draggable) {
    const Ref<ItemDraggable> icon = draggable.As<ItemDraggable>();
    if (!icon) return draggable->ReturnToLastParent();
    const Shared<SpellSlot> slot = spellSlotView ? spellSlotView->spellSlot : nullptr;
    const Ref<SpellItem> item = SpellItemOf(icon);
    // The reverse of the ordinary target's rule: anything but an auto attack goes back to where it
    // was.
    if (!slot || !item || !item->spell || !item->spell->IsAutoAttack()) return draggable->ReturnToLastPosition();
    if (slot->HasSpell() && spellSlotView->spellDraggable) spellSlotView->spellDraggable->MoveToInventory();
    // The second test reads the outcome of MoveToInventory, which empties the slot only if the
    // inventory took the spell. With a full inventory the old auto attack is still there, the
    // craft is skipped and the icon returns. Replace works in the other order and so needs no free
    // place beforehand.
    if (!slot->HasSpell()) MoveSpellToSlot(*slot, item, icon);
    if (icon) icon->ReturnToLastPosition();
}

} // namespace Torvane
