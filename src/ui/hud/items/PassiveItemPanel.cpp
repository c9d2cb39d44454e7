/*
 * Shows the local player's worn passive items twice: as draggable icons in the bag's cells and as
 * a bar of plain slots. PassiveItemControllerUi waits for the local player, then listens to its
 * PassiveItemController; a pickup puts an icon into the first free cell of the item's type and
 * tints that cell's frame. Clicking an icon asks the controller to drop the item, and the
 * controller's ItemDropped event leads back to the panel, which empties the cell. The bar slots
 * take no part in this path, as each follows the ItemChanged event of its own worn slot.
 */
#include "ui/hud/items/PassiveItemPanel.h"

#include "actors/player/PlayerController.h"
#include "engine/render/materials/Texture.h"
#include "engine/ui/graphics/Image.h"
#include "items/passive/PassiveItem.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"

namespace Torvane {

REGISTER(PassiveSlotController);
REGISTER(PassiveItemDropTarget);
REGISTER(PassiveItemDraggable);
REGISTER(PassiveItemSlotUi);
REGISTER(PassiveItemControllerUi);

void PassiveSlotController::Describe(Fields& f) {
    f("slotGraphic", slotGraphic);
    f("empty", empty);
    f("full", full);
    f("highlightMultiplier", highlightMultiplier);
}

void PassiveSlotController::DescribeOperations(Operations& op) {
    op("HighlightItem", &PassiveSlotController::HighlightItem);
}

void PassiveSlotController::WhenCreated() {
    // The graphic's starting colour has to be saved before SetItem first overwrites it, since
    // RemoveItem puts it back.
    if (slotGraphic) defaultColor = slotGraphic->color;
    rarityColor = Colors::White;
}

void PassiveSlotController::SetItem(const Ref<PassiveItem>& item) {
    // A null item leaves the frame as it was; emptying it is the work of RemoveItem.
    if (!slotGraphic || !item) return;
    slotGraphic->sprite = full;
    switch (item->Level()) {
    case 0: rarityColor = commonColor; break;
    case 1: rarityColor = rareColor; break;
    case 2: rarityColor = epicColor; break;
    case 3: rarityColor = legendaryColor; break;
    // A level outside 0 to 3 leaves the sprite untinted.
    default: rarityColor = Colors::White; break;
    }
    slotGraphic->color = rarityColor;
}

void PassiveSlotController::RemoveItem() {
    if (!slotGraphic) return;
    slotGraphic->sprite = empty;
    rarityColor = defaultColor;
    slotGraphic->color = rarityColor;
}

void PassiveSlotController::HighlightItem(bool highlight) {
    if (!slotGraphic) return;
    // The tint is worked out from rarityColor and not from the colour on screen, so repeated
    // highlights do not add up and switching off restores the exact tint. With 1.2, a rare frame
    // of (0, 1, 1, 1) becomes (0, 1.2, 1.2, 1.2), alpha included.
    const float by = highlight ? highlightMultiplier : 1;
    slotGraphic->color = Color(rarityColor.r * by, rarityColor.g * by, rarityColor.b * by, rarityColor.a * by);
}

void PassiveItemDropTarget::Describe(Fields& f) {
    DropTarget::Describe(f);
    f("isActive", isActive);
    f("slotType", slotType);
}

// Takes the icon only if the cell is active and the icon carries an item of the cell's type;
// otherwise the icon is sent back. The draggable must not be null, as the refusal calls it
// directly.
void PassiveItemDropTarget::Snap(Ref<Draggable> draggable) {
    const Ref<PassiveItemDraggable> icon = draggable.As<PassiveItemDraggable>();
    if (isActive && icon && icon->Item() && icon->Item()->itemType == slotType) return DropTarget::Snap(draggable);
    draggable->ReturnToLastPosition();
}

void PassiveItemDraggable::SetItem(Ref<PassiveItem> value) {
    // Leaves the old item's event before joining the new one's, so the icon is only ever tied to
    // the item it shows.
    if (item) item->Destroyed.Remove(this, &PassiveItemDraggable::DestroyItem);
    item = value;
    if (item) item->Destroyed.Add(this, &PassiveItemDraggable::DestroyItem);
}

Ref<PlayerController> PassiveItemDraggable::GetPlayerController() const { return MatchLocalPlayer(); }

// The icon still shows its item while the drop is announced, so that the panel finds it and empties its cell's
// frame; the worn item's own destruction, which the drop brings, does not come back here.
void PassiveItemDraggable::ClickResolve() {
    // Stops a second pass: once an item has been dropped the field is null, and a late click or
    // destruction event ends here.
    if (!item) return;
    const Ref<PassiveItem> dropped = item;
    dropped->Destroyed.Remove(this, &PassiveItemDraggable::DestroyItem);
    if (controller) controller->DropItem(dropped);
    item = nullptr;
    // ItemDropped may already have taken the icon out during DropItem, so Remove is called only
    // while the cell still lists it.
    if (lastParent &&
        std::ranges::find(lastParent->snappedObjects, Ref<Draggable>(this)) != lastParent->snappedObjects.end())
        lastParent->Remove(this);
    Host()->Destroy();
}

// When the drop itself destroyed the worn item, the controller leaves the second drop alone.
void PassiveItemDraggable::DestroyItem(Ref<PassiveItem>) { ClickResolve(); }

void PassiveItemDraggable::OnBeginDrag(const PointerEvent& event) {
    // The flag is static, so it switches dragging on or off for all passive icons together.
    if (!interactible) return;
    Draggable::OnBeginDrag(event);
    CloseInfoWindow();
}

void PassiveItemDraggable::OnDrag(const PointerEvent& event) {
    if (interactible) Draggable::OnDrag(event);
}

void PassiveItemDraggable::OnEndDrag(const PointerEvent& event) {
    if (interactible) Draggable::OnEndDrag(event);
}

void PassiveItemDraggable::OnPointerClick(const PointerEvent&) {
    // The release that ends a drag can also arrive as a click; an icon that has travelled too far
    // from its last position is therefore not thrown away.
    if (Distance(Vector2(GetTransform()->Position()), lastPosition) > ClickResolveMaximumDistance) return;
    ClickResolve();
}

void PassiveItemDraggable::OnPointerEnter(const PointerEvent&) { OpenInfoWindow(GetRect(), item); }

void PassiveItemDraggable::OnPointerExit(const PointerEvent&) { CloseInfoWindow(); }

// Closes the window here as well, so that it does not stay open for an icon that is hidden while
// the pointer rests on it.
void PassiveItemDraggable::WhenDisabled() { CloseInfoWindow(); }

void PassiveItemDraggable::WhenDestroyed() {
    CloseInfoWindow();
    if (item) item->Destroyed.Remove(this, &PassiveItemDraggable::DestroyItem);
}

void PassiveItemSlotUi::Describe(Fields& f) { f("defaultSprite", defaultSprite); }

void PassiveItemSlotUi::WhenCreated() {
    currentIcon = FindComponent<Image>();
    if (currentIcon) {
        // Both colours keep the image's own red, green and blue and differ only in alpha: a
        // quarter for an empty slot, full for a worn item.
        emptyColor = filledColor = currentIcon->color;
        emptyColor.a = 0.25f;
        filledColor.a = 1;
    }
    DropInfo();
}

void PassiveItemSlotUi::Init(Shared<PassiveItemSlot> slot) {
    passiveItemSlot = std::move(slot);
    if (!passiveItemSlot) return;
    // WhenDestroyed takes this subscription back, because the shared slot can outlive its bar
    // slot.
    passiveItemSlot->ItemChanged.Add(this, &PassiveItemSlotUi::UpdateSlotInfo);
    slotItemType = passiveItemSlot->type;
    Host()->SetName(fmt::format("{0} [{1}]", Host()->Name(), EnumName(slotItemType)));
}

void PassiveItemSlotUi::UpdateSlotInfo(Ref<PassiveItem> worn) {
    // A null item is how the slot reports that it has been emptied.
    if (!worn) return DropInfo();
    if (!currentIcon) return;
    currentIcon->sprite = worn->icon;
    currentIcon->color = filledColor;
}

void PassiveItemSlotUi::DropInfo() {
    if (!currentIcon) return;
    currentIcon->sprite = defaultSprite;
    currentIcon->color = emptyColor;
}

void PassiveItemSlotUi::WhenDestroyed() {
    if (passiveItemSlot) passiveItemSlot->ItemChanged.RemoveAll(this);
}

void PassiveItemControllerUi::Describe(Fields& f) {
    f("iconPref", iconPref);
    f("inventorySlotsParent", inventorySlotsParent);
    f("uiSlotPref", uiSlotPref);
    f("barSlotsParent", barSlotsParent);
}

// Bound to the local player's worn items as soon as that player is there.
void PassiveItemControllerUi::WhenCreated() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PassiveItemControllerUi::OnLocalPlayerSpawned);
}

void PassiveItemControllerUi::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (player && player->passiveItemController) Init(player->passiveItemController);
}

void PassiveItemControllerUi::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PassiveItemControllerUi::OnLocalPlayerSpawned);
    if (passiveItemController) {
        passiveItemController->ItemPickedUp.RemoveAll(this);
        passiveItemController->ItemDropped.RemoveAll(this);
    }
}

void PassiveItemControllerUi::Init(Ref<PassiveItemController> controller) {
    // Binds once only; a second run would subscribe the handlers again and add another set of bar
    // slots.
    if (passiveItemController) return;
    passiveItemController = controller;
    slotsInvenroty.clear();
    // Cells are gathered in child order, and that order decides which free cell a pickup fills
    // first.
    if (inventorySlotsParent)
        for (const Ref<SceneObject>& child : inventorySlotsParent->Children())
            if (const Ref<PassiveItemDropTarget> cell = child->FindComponent<PassiveItemDropTarget>())
                slotsInvenroty.push_back(cell);
    controller->ItemPickedUp.Add(this, &PassiveItemControllerUi::ItemPickedUp);
    controller->ItemDropped.Add(this, &PassiveItemControllerUi::ItemDropped);
    // The bar beside the bag mirrors the worn slots, one bar slot for each, in the controller's order.
    slotsBar.clear();
    // The pickup and drop handlers are already attached here, so the bag's cells work even when no
    // bar is set up.
    if (!uiSlotPref || !barSlotsParent) return;
    for (const Shared<PassiveItemSlot>& slot : controller->slots) {
        const Ref<PassiveItemSlotUi> barSlot = Instantiate(uiSlotPref, barSlotsParent);
        barSlot->Init(slot);
        slotsBar.push_back(barSlot);
    }
}

void PassiveItemControllerUi::ItemPickedUp(Ref<PassiveItem> item) {
    if (!item || !iconPref) return;
    const auto free = std::ranges::find_if(slotsInvenroty, [&](const Ref<PassiveItemDropTarget>& cell) {
        return cell->IsEmpty() && cell->slotType == item->itemType;
    });
    // With every cell of that type taken, the item gets no icon.
    if (free == slotsInvenroty.end()) return;
    const Ref<Image> icon = Instantiate(iconPref, (*free)->Host());
    icon->sprite = item->icon;
    const Ref<PassiveItemDraggable> draggable = icon->FindComponent<PassiveItemDraggable>();
    if (!draggable) return;
    // The item must be set before Snap, which compares its type with the cell's and would turn
    // away an icon without one.
    draggable->SetItem(item);
    draggable->controller = passiveItemController;
    (*free)->Snap(draggable);
    if (const Ref<PassiveSlotController> frame = (*free)->FindComponent<PassiveSlotController>()) frame->SetItem(item);
    // Done last, so the icon ends at a local scale of 1 whatever the steps above left.
    icon->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
}

// Clears the frame and takes the icon out of its cell, but does not destroy the icon; ClickResolve
// does that. It finds the cell by the item that its first icon shows, which is why that icon must
// keep its item until the drop has been announced.
void PassiveItemControllerUi::ItemDropped(Ref<PassiveItem> item) {
    for (const Ref<PassiveItemDropTarget>& cell : slotsInvenroty) {
        if (cell->snappedObjects.empty()) continue;
        const Ref<PassiveItemDraggable> icon = cell->snappedObjects.front().As<PassiveItemDraggable>();
        if (!icon || icon->Item() != item) continue;
        if (const Ref<PassiveSlotController> frame = cell->FindComponent<PassiveSlotController>()) frame->RemoveItem();
        cell->Remove(icon);
    }
}

} // namespace Torvane
