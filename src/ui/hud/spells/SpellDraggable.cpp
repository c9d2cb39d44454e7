#include "ui/hud/spells/SpellDraggable.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "items/inventory/InventoryController.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"
#include "ui/hud/spells/SpellSlotView.h"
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

void SpellDraggable::WhenStarted() {
    rectTransform = GetRect();
    if (const Ref<SceneObject> parent = Host()->Parent())
        if (const Ref<DropTarget> zone = parent->FindComponent<DropTarget>()) SetParent(zone);
    World::Current().FocusChanged.Add(this, [this](bool) { ForceRelease(); });
    World::Current().PauseChanged.Add(this, [this](bool) { ForceRelease(); });
}

void SpellDraggable::WhenDestroyed() {
    World::Current().FocusChanged.RemoveAll(this);
    World::Current().PauseChanged.RemoveAll(this);
}

void SpellDraggable::WhenDisabled() { ForceRelease(); }

void SpellDraggable::ForceRelease() {
    if (pressed) OnPointerUp({});
}

void SpellDraggable::OnPointerDown(const PointerEvent&) {
    if (!isActive) return;
    const Shared<SpellSlot> slot = Slot();
    const Ref<SpellController> spells = GetSpellController();
    if (!slot || !slot->HasSpell() || !spells) return;
    // In the open inventory a press sends the spell there, unless it may not leave its slot.
    if (InputManager::IsActive(InputLayerId::Inventory)) {
        if (!slot->blockSpellRemoving) MoveToInventory();
        return;
    }
    spells->SlotPress(*slot);
    spells->SlotHold(*slot);
    pressed = true;
}

void SpellDraggable::Update() {
    if (!pressed) return;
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
    if (inventory->IsFilled()) {
        if (ui->infoMessageManager) ui->infoMessageManager->ShowInfoMessage("Inventory is full", Colors::White);
        return;
    }
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    const Ref<Spell> spellTemplate = library ? library->FindSpellPrefab(slot->spell->impactDataId) : nullptr;
    if (!spellTemplate || !inventory->AddSpellToInventory(spellTemplate, slot->spell->Level())) return;
    slot->RemoveSpell(true);
    ReturnToLastParent();
}

bool SpellDraggable::CanDrag() const {
    const Shared<SpellSlot> slot = Slot();
    return InputManager::IsActive(InputLayerId::Inventory) && slot && slot->HasSpell() && !slot->blockSpellRemoving;
}

void SpellDraggable::OnBeginDrag(const PointerEvent& event) {
    if (!CanDrag()) return;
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

void SpellSlotDropTarget::Snap(Ref<Draggable> draggable) {
    const Shared<SpellSlot> slot = spellSlotView ? spellSlotView->spellSlot : nullptr;
    const Ref<SpellDraggable> button = draggable.As<SpellDraggable>();
    if (!slot || slot->blockSpellRemoving || !button) {
        draggable->ReturnToLastParent();
        return;
    }
    const Shared<SpellSlot> from = button->Slot();
    if (from && from->spell && from->spell->IsAutoAttack()) {
        draggable->ReturnToLastParent();
        return;
    }
    SwapSpells(button);
}

void SpellSlotDropTarget::SwapSpells(Ref<SpellDraggable> draggable) {
    const Shared<SpellSlot> mine = spellSlotView ? spellSlotView->spellSlot : nullptr;
    const Shared<SpellSlot> theirs = draggable->Slot();
    if (mine && theirs && draggable->spellSlotView != spellSlotView) mine->SwapSpells(*theirs);
    draggable->ReturnToLastParent();
}

void AutoAttackDropTarget::Snap(Ref<Draggable> draggable) { draggable->ReturnToLastParent(); }

} // namespace Torvane
