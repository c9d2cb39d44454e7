/*
 * Connects the belt's cells to the player's quick slots and turns pointer input into use,
 * unlinking or rearranging. After the HUD's OnInit, QuickSlotsView gives each slot to the view at
 * its index, and that view redraws its icon when the slot reports an item added or removed. A slot
 * holds a link to an item stack, so drops and swaps change links while the icons return to their
 * parents. Presses go to the QuickSlotController, reached through the view's slot.
 */
#include "ui/hud/belt/QuickSlotViews.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/presets/GameModePresetSelector.h"
#include "shell/GameHubs.h"
#include "spells/quickslots/QuickSlotController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/items/InventoryView.h"

namespace Torvane {

REGISTER(SlotView);
REGISTER(QuickSlotView);
REGISTER(QuickSlotsView);
REGISTER(QuickSlotDraggable);
REGISTER(QuickSlotDropTarget);

void QuickSlotView::Describe(Fields& f) {
    f("dropTarget", dropTarget);
    f("draggable", draggable);
}

// A null slot ends here, before the cell is activated. The removal handler is a lambda registered
// under this object, so WhenDestroyed can remove it together with the other.
void QuickSlotView::Init(Shared<QuickSlot> slot) {
    quickSlot = slot;
    if (!quickSlot) return;
    quickSlot->SlotAdded.Add(this, &QuickSlotView::UpdateDraggable);
    quickSlot->SlotRemoved.Add(this, [this] {
        if (draggable) draggable->Clear();
    });
    Host()->SetActive(true);
}

void QuickSlotView::WhenDestroyed() {
    if (!quickSlot) return;
    quickSlot->SlotAdded.RemoveAll(this);
    quickSlot->SlotRemoved.RemoveAll(this);
}

void QuickSlotView::UpdateDraggable() {
    if (!draggable || !quickSlot) return;
    // Without a stack the icon gets no sprite and an amount of 0, which UpdateDraggable draws as
    // blank text.
    const Shared<ItemStack> stack = quickSlot->ItemStackLink();
    const Shared<Item> first = stack ? stack->FirstOrDefaultItem() : nullptr;
    draggable->UpdateDraggable(first ? first->ItemSprite() : nullptr, stack ? stack->Amount() : 0);
}

void QuickSlotView::UpdateObject() {
    if (draggable) draggable->UpdateObject();
}

void QuickSlotView::ClearSlot() {
    // Changes the slot and not the picture; the icon is cleared by the SlotRemoved handler set in
    // Init.
    if (quickSlot) quickSlot->ClearSlot();
}

void QuickSlotsView::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("quickSlotViews", quickSlotViews);
}

void QuickSlotsView::WhenCreated() {
    // Init is overloaded, so the cast picks the version without arguments, which matches the
    // event.
    if (playerUi) playerUi->OnInit.Add(this, static_cast<void (QuickSlotsView::*)()>(&QuickSlotsView::Init));
}

void QuickSlotsView::Init() {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
    Init(player ? player->quickSlotController : nullptr);
}

void QuickSlotsView::Init(Ref<QuickSlotController> controller) {
    // Outside the battle royale mode, or before a mode is selected, no view receives a slot.
    const Ref<GameModePresetSelector> modes = GamePresets();
    if (!controller || !modes || !modes->SelectedGameModePreset() ||
        modes->SelectedGameModeType() != GameModeType::BattleRoyale)
        return;
    // Slots are matched by their own index, not by their place in the list. With four views,
    // indices 0 to 3 find a cell and a slot with index 4 or -1 is passed over.
    for (const Shared<QuickSlot>& slot : controller->quickSlots)
        if (slot && slot->index >= 0 && size_t(slot->index) < quickSlotViews.size() && quickSlotViews[slot->index])
            quickSlotViews[slot->index]->Init(slot);
}

void QuickSlotDraggable::Describe(Fields& f) {
    f("quickSlotView", quickSlotView);
    f("image", image);
    f("stackText", stackText);
    f("cooldown", cooldown);
}

void QuickSlotDraggable::WhenStarted() {
    lastPosition = PlanarPosition();
    if (const Ref<SceneObject> parent = Host()->Parent())
        if (const Ref<DropTarget> zone = parent->FindComponent<DropTarget>()) SetParent(zone);
    if (image) {
        // The look found at start is that of an empty cell, which Clear puts back.
        startingSprite = image->sprite;
        startingColor = image->color;
    }
}

Ref<QuickSlotController> QuickSlotDraggable::GetQuickSlotController() const {
    return quickSlotView && quickSlotView->quickSlot ? quickSlotView->quickSlot->quickSlotController : nullptr;
}

// The -1 means no slot. The callers here first check for a controller, which is reached through
// the same slot, so they pass on a real index.
int QuickSlotDraggable::SlotIndex() const {
    return quickSlotView && quickSlotView->quickSlot ? quickSlotView->quickSlot->index : -1;
}

// Any missing link in the chain counts as no cooldown, which leaves the fill at 0.
float QuickSlotDraggable::CooldownPercent() const {
    const Shared<QuickSlot> slot = quickSlotView ? quickSlotView->quickSlot : nullptr;
    const Ref<QuickSlotController> controller = GetQuickSlotController();
    const Ref<ConsumableItem> item = slot ? slot->GetConsumableItem() : nullptr;
    return controller && controller->cooldowns && item ? controller->cooldowns->CooldownPercent(*item) : 0;
}

void QuickSlotDraggable::UpdateDraggable(Ref<Texture> sprite, int stackSize) {
    if (image) {
        // White replaces the empty cell's colour for as long as an item is shown.
        image->color = Colors::White;
        image->sprite = sprite;
    }
    if (cooldown) cooldown->fillAmount = CooldownPercent();
    // A single item has no number: 1 gives blank text, 3 gives "3".
    if (stackText) stackText->SetPlainText(stackSize > 1 ? std::to_string(stackSize) : "");
}

void QuickSlotDraggable::UpdateObject() {
    const Shared<QuickSlot> slot = quickSlotView ? quickSlotView->quickSlot : nullptr;
    if (slot && !slot->IsEmpty() && cooldown) cooldown->fillAmount = CooldownPercent();
}

void QuickSlotDraggable::Clear() {
    if (image) {
        image->color = startingColor;
        image->sprite = startingSprite;
    }
    if (stackText) stackText->SetPlainText("");
    if (cooldown) cooldown->fillAmount = 0;
}

void QuickSlotDraggable::OnPointerDown(const PointerEvent&) {
    const Shared<QuickSlot> slot = quickSlotView ? quickSlotView->quickSlot : nullptr;
    const Ref<QuickSlotController> controller = GetQuickSlotController();
    if (!slot || slot->IsEmpty() || !controller) return;
    // While the inventory has the input, a press unlinks the item instead of using it. It returns
    // before pressed is set, so Update does not go on to hold the slot.
    if (InputManager::IsActive(InputLayerId::Inventory)) return TryMoveToInventory();
    controller->UseQuickSlot(SlotIndex());
    // From here Update calls HoldQuickSlot each frame until the pointer is released.
    pressed = true;
}

void QuickSlotDraggable::OnPointerUp(const PointerEvent&) {
    const Shared<QuickSlot> slot = quickSlotView ? quickSlotView->quickSlot : nullptr;
    const Ref<QuickSlotController> controller = GetQuickSlotController();
    // Released however the slot has changed meanwhile, so that the icon never stays held.
    const bool wasPressed = std::exchange(pressed, false);
    // If the hold used up the last item, the slot is empty but wasPressed is true, so the
    // controller still hears of the release. A release over an empty cell that was not pressed is
    // ignored.
    if (!controller || !slot || (slot->IsEmpty() && !wasPressed)) return;
    controller->UnPressQuickSlot(SlotIndex());
}

void QuickSlotDraggable::OnPointerEnter(const PointerEvent&) {
    const Shared<QuickSlot> slot = quickSlotView ? quickSlotView->quickSlot : nullptr;
    if (!slot || slot->IsEmpty()) return;
    const Ref<NetworkBehaviourItem> item = slot->GetConsumableItem();
    OpenInfoWindow(GetRect(), item);
}

void QuickSlotDraggable::OnPointerExit(const PointerEvent&) { CloseInfoWindow(); }

// Disabling and destroying close the window as well as the pointer's exit does, so it does not
// outlast the icon it describes.
void QuickSlotDraggable::WhenDisabled() { CloseInfoWindow(); }

void QuickSlotDraggable::WhenDestroyed() { CloseInfoWindow(); }

// The cooldown's fill follows the slot's consumable every frame, and a held icon goes on using it.
void QuickSlotDraggable::Update() {
    UpdateObject();
    if (!pressed) return;
    if (const Ref<QuickSlotController> controller = GetQuickSlotController()) controller->HoldQuickSlot(SlotIndex());
}

// The link ends; the item stays in the inventory.
void QuickSlotDraggable::TryMoveToInventory() {
    // Applies only to an icon whose last parent is a belt cell's drop target; otherwise the link
    // is left as it is.
    if (!lastParent.As<QuickSlotDropTarget>()) return;
    if (quickSlotView) quickSlotView->ClearSlot();
    ReturnToLastParent();
}

void QuickSlotDropTarget::Describe(Fields& f) { f("quickSlotView", quickSlotView); }

void QuickSlotDropTarget::Snap(Ref<Draggable> draggable) {
    const Shared<QuickSlot> mine = quickSlotView ? quickSlotView->quickSlot : nullptr;
    // The inventory's icon stays where it is; the belt shows the link.
    if (const Ref<ItemDraggable> icon = draggable.As<ItemDraggable>()) {
        const Ref<ItemInfo> info = icon->GetItemInfo();
        const Shared<ItemStack> stack = info ? info->itemStack : nullptr;
        // Only consumables can be linked. Anything else, or a cell without a slot, sends the icon
        // back with no link changed.
        if (!mine || !stack || !icon->Item().As<ConsumableItem>()) return draggable->ReturnToLastPosition();
        // The stack's earlier link is cleared first, so it does not appear in two cells: a stack
        // linked to slot 1 and dropped on slot 3 leaves slot 1 before it joins slot 3.
        if (const Shared<Slot> linked = stack->ConnectedSlot()) linked->ClearSlot();
        mine->AddItemLink(stack);
        return draggable->ReturnToLastParent();
    }
    const Ref<QuickSlotDraggable> cell = draggable.As<QuickSlotDraggable>();
    const Shared<QuickSlot> theirs = cell && cell->quickSlotView ? cell->quickSlotView->quickSlot : nullptr;
    if (!cell || !mine || !theirs) return draggable->ReturnToLastParent();
    // Read before the clear, which would lose the link. With A in cell 0 and B in cell 2, dropping
    // A on cell 2 clears both, links B to cell 0 and then A to cell 2. An empty target skips the
    // exchange. Dropped on its own cell, the slot is already empty after the clear, and A is
    // simply linked again.
    const Shared<ItemStack> moved = theirs->ItemStackLink();
    cell->quickSlotView->ClearSlot();
    if (!mine->IsEmpty()) {
        const Shared<ItemStack> other = mine->ItemStackLink();
        quickSlotView->ClearSlot();
        theirs->AddItemLink(other);
    }
    mine->AddItemLink(moved);
    draggable->ReturnToLastParent();
}

} // namespace Torvane
