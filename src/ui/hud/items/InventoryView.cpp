/*
 * Keeps the inventory panel's icons in step with the player's stacks and turns taps and drops on
 * them into item actions. InventoryView listens to the inventory controller: a new stack gets an
 * ItemInfo icon snapped into the first free active ItemSlot, and a stack that runs out has its
 * icon destroyed. The icon's Destroyed event then clears both the slot's link and the view's list.
 * ItemDraggable resolves taps, while the drop targets resolve drags. ItemSlotController tints a
 * cell from its snap and removal events, and InventoryFilling follows the controller on its own.
 */
#include "ui/hud/items/InventoryView.h"

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "spells/casting/Spell.h"
#include "spells/crafting/Runeweave.h"
#include "spells/quickslots/QuickSlotController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/belt/QuickSlotViews.h"
#include "ui/hud/items/PassiveItemPanel.h"
#include "ui/hud/spells/SpellDraggable.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/MobileSelectController.h"
#include "ui/hud/touch/MobileUIController.h"

#include <algorithm>

namespace Torvane {

REGISTER(ItemDropTarget);
REGISTER(ItemSlot);
REGISTER(ItemSlotController);
REGISTER(ItemInfo);
REGISTER(ItemDraggable);
REGISTER(InventoryThrowAwayDropTarget);
REGISTER(InventoryPanelController);
REGISTER(InventoryView);
REGISTER(InventoryFilling);

// A spell button or a belt icon dropped on a cell sends its spell to the inventory, or unlinks its stack.
void ItemDropTarget::Snap(Ref<Draggable> draggable) {
    // An inactive cell, such as one beyond the inventory's slot limit, takes nothing and sends the
    // widget back.
    if (!isActive) return draggable->ReturnToLastPosition();
    if (draggable.As<ItemDraggable>()) return DropTarget::Snap(draggable);
    if (const Ref<SpellDraggable> button = draggable.As<SpellDraggable>()) {
        button->MoveToInventory();
        return button->ReturnToLastParent();
    }
    if (const Ref<QuickSlotDraggable> cell = draggable.As<QuickSlotDraggable>()) return cell->TryMoveToInventory();
    draggable->ReturnToLastPosition();
}

void ItemSlot::Describe(Fields& f) {
    f("regularColor", regularColor);
    f("highligtedColor", highligtedColor);
    f("disabledColor", disabledColor);
    f("fadeDuration", fadeDuration);
    f("image", image);
}

void ItemSlot::OnValidate() { dropTarget = FindComponent<ItemDropTarget>(); }

void ItemSlot::WhenCreated() {
    if (image) image->color = regularColor;
}

void ItemSlot::Select() {
    if (image) image->CrossFadeColor(highligtedColor, fadeDuration);
}

void ItemSlot::Deselect() {
    if (image) image->CrossFadeColor(regularColor, fadeDuration);
}

// Closing a cell takes effect in two places: its drop target refuses drops and is passed over by
// OnAdd, and Activated makes ItemSlotController show the disabled colour and ignore the pointer.
void ItemSlot::SetActive(bool flag) {
    if (dropTarget) dropTarget->isActive = flag;
    if (image) image->CrossFadeColor(flag ? regularColor : disabledColor, fadeDuration);
    Activated(flag);
}

void ItemSlot::AddConnection(Ref<ItemInfo> icon) {
    itemInfo = icon;
    icon->Destroyed.Add(this, &ItemSlot::RemoveConnection);
    AddedConnection(icon);
}

// Runs from the icon's own Destroyed event, which AddConnection joined. Listeners are told before
// itemInfo is cleared, so they can still read the link.
void ItemSlot::RemoveConnection(Ref<ItemInfo> icon) {
    RemovedConnection(icon);
    itemInfo = nullptr;
}

void ItemSlotController::Describe(Fields& f) {
    f("targetGraphic", targetGraphic);
    f("targetSlot", targetSlot);
    f("regularColor", regularColor);
    f("highlightedColor", highlightedColor);
    f("disabledColor", disabledColor);
    f("commonColor", commonColor);
    f("rareColor", rareColor);
    f("epicColor", epicColor);
    f("legendaryColor", legendaryColor);
    f("fadeDuration", fadeDuration);
}

void ItemSlotController::DescribeOperations(Operations& op) {
    op("PointerHandler", &ItemSlotController::PointerHandler);
}

void ItemSlotController::WhenCreated() {
    if (targetGraphic) targetGraphic->CrossFadeColor(regularColor, 0);
    if (targetSlot) targetSlot->Activated.Add(this, &ItemSlotController::ActivatedHandler);
}

void ItemSlotController::WhenStarted() {
    if (!targetSlot || !targetSlot->dropTarget) return;
    targetSlot->dropTarget->OnSnap.Add(this, &ItemSlotController::SnapHandler);
    targetSlot->dropTarget->OnRemove.Add(this, &ItemSlotController::RemoveHandler);
}

void ItemSlotController::WhenDestroyed() {
    if (!targetSlot) return;
    targetSlot->Activated.RemoveAll(this);
    if (targetSlot->dropTarget) {
        targetSlot->dropTarget->OnSnap.RemoveAll(this);
        targetSlot->dropTarget->OnRemove.RemoveAll(this);
    }
}

void ItemSlotController::SnapHandler(Ref<Draggable> draggable) {
    if (!isActive) return;
    // SetColor leaves the colour alone for anything but a spell item, so without this reset a
    // consumable put where a legendary spell lay would take the legendary tint.
    rarityColor = regularColor;
    SetColor(draggable);
    if (targetGraphic) targetGraphic->CrossFadeColor(rarityColor, fadeDuration);
}

void ItemSlotController::SetColor(const Ref<Draggable>& draggable) {
    const Ref<ItemDraggable> icon = draggable.As<ItemDraggable>();
    const Ref<SpellItem> spellItem = icon ? icon->Item().As<SpellItem>() : nullptr;
    if (!spellItem) return;
    switch (spellItem->spellLevel) {
    case 0: rarityColor = commonColor; break;
    case 1: rarityColor = rareColor; break;
    case 2: rarityColor = epicColor; break;
    case 3: rarityColor = legendaryColor; break;
    default: rarityColor = regularColor; break;
    }
}

void ItemSlotController::RemoveHandler(Ref<Draggable>) {
    if (isActive && targetGraphic) targetGraphic->CrossFadeColor(regularColor, fadeDuration);
}

void ItemSlotController::ActivatedHandler(bool flag) {
    isActive = flag;
    if (targetGraphic) targetGraphic->CrossFadeColor(flag ? regularColor : disabledColor, fadeDuration);
}

// Lays source over destination by the source's alpha and keeps the destination's alpha. White at
// alpha 0.25 over the default rareColor (0, 1, 1, 1) gives red 0.25 + 0 = 0.25, and green and blue
// 0.25 + 0.75 = 1, so the rarity still shows through. At a source alpha of 1 the rarity is hidden
// completely.
Color ItemSlotController::BlendColor(Color source, Color destination) {
    return {source.r * source.a + destination.r * (1 - source.a), source.g * source.a + destination.g * (1 - source.a),
            source.b * source.a + destination.b * (1 - source.a), destination.a};
}

// Leaving goes back to rarityColor rather than regularColor, so a spell item keeps its tint after
// a hover. An empty or disabled cell does not react.
void ItemSlotController::PointerHandler(bool enter) {
    if (!isActive || !targetSlot || targetSlot->IsEmpty() || !targetGraphic) return;
    targetGraphic->CrossFadeColor(enter ? BlendColor(highlightedColor, rarityColor) : rarityColor, fadeDuration);
}

void ItemInfo::Describe(Fields& f) {
    f("image", image);
    f("amountText", amountText);
    f("itemName", itemName);
    f("draggable", draggable);
    f("usedTransparency", usedTransparency);
}

// The stack must not be null, as it is used untested. The icon follows the stack through these
// events until DestroyItemInfo leaves them.
void ItemInfo::Init(Shared<ItemStack> stack) {
    itemStack = stack;
    stack->OnUpdate.Add(this, &ItemInfo::UpdateNameText);
    stack->OnMovedToBelt.Add(this, &ItemInfo::ShowUsed);
    stack->OnMovedFromBelt.Add(this, &ItemInfo::HideUsed);
    LoadItemInfo(stack);
    if (amountText) amountText->SetEnabled(true);
    // A stack linked to the belt before this point has already made its move, so it has to be
    // marked here.
    if (stack->ConnectedSlot()) ShowUsed();
}

// An empty stack changes nothing, so the icon keeps its last picture and count until it is
// destroyed. A stack already set is kept, which is why OnRemove assigns itemStack itself before
// calling this.
void ItemInfo::LoadItemInfo(const Shared<ItemStack>& stack) {
    if (!stack || stack->IsEmpty()) return;
    if (!itemStack) itemStack = stack;
    if (image) image->sprite = stack->FirstOrDefaultItem()->ItemSprite();
    if (itemName) itemName->SetEnabled(bool(stack->ConnectedSlot()));
    UpdateContainer();
}

// A count shows only from 2 up: an amount of 5 reads "5", and 1 clears the text. Zero leaves the
// old text, since OnRemove and Drop destroy the icon at that amount.
void ItemInfo::UpdateContainer() {
    if (!amountText || !itemStack) return;
    const int amount = itemStack->Amount();
    if (amount > 1) amountText->SetText(std::to_string(amount));
    if (amount == 1) amountText->SetText("");
}

void ItemInfo::ShowUsed() {
    if (itemName) {
        itemName->SetText("used");
        itemName->SetEnabled(true);
    }
    if (image) image->color = usedTransparency;
}

void ItemInfo::HideUsed() {
    if (itemName) itemName->SetEnabled(false);
    if (image) image->color = Color(1, 1, 1, 1);
}

void ItemInfo::DestroyItemInfo() {
    // Drop and OnRemove can both reach this for one icon, so the flag keeps the events and the
    // destruction to a single pass.
    if (std::exchange(destroyed, true)) return;
    if (itemStack) {
        itemStack->OnUpdate.RemoveAll(this);
        itemStack->OnMovedToBelt.RemoveAll(this);
        itemStack->OnMovedFromBelt.RemoveAll(this);
    }
    // Here the slot clears its link and InventoryView erases the icon from its list, so a caller
    // that found the icon in that list must not use its iterator afterwards.
    Destroyed(this);
    if (draggable) draggable->Destroyed(draggable);
    Host()->Destroy();
}

void ItemInfo::SnapTo(const Ref<DropTarget>& target) {
    if (target && draggable) target->Snap(draggable);
}

void ItemDraggable::Describe(Fields& f) { f("selectedColor", selectedColor); }

Ref<ItemInfo> ItemDraggable::GetItemInfo() const {
    if (!itemInfo) itemInfo = FindComponent<ItemInfo>();
    return itemInfo;
}

// Follows the icon's stack to its first item and that item's world object, and gives null as soon
// as one link is missing. The first item speaks for the whole stack.
Ref<NetworkBehaviourItem> ItemDraggable::Item() const {
    const Ref<ItemInfo> info = GetItemInfo();
    const Shared<class Item> first = info && info->itemStack ? info->itemStack->FirstOrDefaultItem() : nullptr;
    return first ? first->ItemObject() : nullptr;
}

// The player comes from the stack's own inventory, so a tap acts for the owner of the stack and
// not for whoever is local.
Ref<PlayerController> ItemDraggable::GetPlayerController() const {
    const Ref<ItemInfo> info = GetItemInfo();
    const Ref<InventoryController> inventory = info && info->itemStack ? info->itemStack->inventoryController : nullptr;
    return inventory ? inventory->GetActorComponent<PlayerController>() : nullptr;
}

// The touch hub of the HUD that the icon is part of: the HUD of the player whose inventory it shows.
Ref<MobileUIController> ItemDraggable::GetMobileUiController() const {
    const Ref<PlayerUI> playerUi = FindInParents<PlayerUI>();
    return playerUi ? playerUi->mobileUiController : nullptr;
}

Ref<MobileSelectController> ItemDraggable::GetMobileSelect() const {
    const Ref<MobileUIController> mobile = GetMobileUiController();
    return mobile ? mobile->mobileSelect : nullptr;
}

void ItemDraggable::Select() {
    OnSelected(this);
    if (const Ref<ItemInfo> info = GetItemInfo(); info && info->image) info->image->color = selectedColor;
}

void ItemDraggable::Deselect() {
    OnDeselected(this);
    if (const Ref<ItemInfo> info = GetItemInfo(); info && info->image) info->image->color = Color(1, 1, 1, 1);
}

// A first tap on a spell item chooses it for a spell button's tap; a second one within the window crafts it.
void ItemDraggable::OnPointerClick(const PointerEvent&) {
    if (Distance(Vector2(GetTransform()->Position()), lastPosition) > ClickResolveMaximumDistance) return;
    const Ref<MobileSelectController> select = GetMobileSelect();
    // Consumables skip this branch and resolve on their first tap. For a spell item the first tap
    // selects it and opens a window of 0.2 seconds: a second tap after 0.15 seconds goes on to
    // craft, while one after 0.3 seconds only selects again.
    if (!clicked && Item().As<SpellItem>()) {
        if (select)
            select->SelectDraggable(this);
        else
            Select();
        StopAllRoutines();
        StartRoutine(ClickWindow());
        return;
    }
    if (select)
        select->DeselectDraggable();
    else
        Deselect();
    ClickResolve();
}

void ItemDraggable::OnBeginDrag(const PointerEvent& event) {
    Draggable::OnBeginDrag(event);
    CloseInfoWindow();
}

// Item() is typed as NetworkBehaviourItem, which picks that overload of SpawnInfoWindow. With no
// item, OpenInfoWindow only closes the old window.
void ItemDraggable::OnPointerEnter(const PointerEvent&) { OpenInfoWindow(GetRect(), Item()); }

void ItemDraggable::OnPointerExit(const PointerEvent&) { CloseInfoWindow(); }

// An icon held while the window loses focus goes home rather than waiting for a release that may never come.
void ItemDraggable::WhenStarted() {
    World::Current().FocusChanged.Add(this, [this](bool focused) {
        if (!focused) ReturnToLastParent();
    });
}

// The panel can be hidden while the pointer rests on an icon, so the window is closed here without
// waiting for OnPointerExit.
void ItemDraggable::WhenDisabled() { CloseInfoWindow(); }

Routine ItemDraggable::ClickWindow() {
    clicked = true;
    co_await Seconds(0.2f);
    clicked = false;
}

void ItemDraggable::ClickResolve() {
    CloseInfoWindow();
    const Ref<ItemInfo> info = GetItemInfo();
    const Shared<ItemStack> stack = info ? info->itemStack : nullptr;
    const Shared<class Item> first = stack ? stack->FirstOrDefaultItem() : nullptr;
    const Ref<NetworkBehaviourItem> object = first ? first->ItemObject() : nullptr;
    if (!object) return;
    const Ref<PlayerController> player = GetPlayerController();
    if (const Ref<SpellItem> spellItem = object.As<SpellItem>()) {
        // The stack leaves the inventory only when CraftSpell returns true, so a refused craft
        // costs the player no item.
        if (player && player->runeweave && spellItem->spell &&
            player->runeweave->CraftSpell(spellItem->spell->impactDataId, spellItem->spellLevel))
            stack->inventoryController->RemoveItem(stack);
        return;
    }
    if (!object.As<ConsumableItem>() || !player || !player->quickSlotController) return;
    // The same tap toggles the link: a stack on the belt is unlinked, and any other takes an empty
    // belt slot. With no empty slot the tap has no effect.
    if (const Shared<Slot> linked = stack->ConnectedSlot()) {
        linked->ClearSlot();
    } else if (const Shared<QuickSlot> empty = player->quickSlotController->EmptySlot()) {
        empty->AddItemLink(stack);
    }
}

void ItemDraggable::WhenDestroyed() {
    // The world's event holds a callback that captured this icon, so it must be dropped before the
    // icon is gone.
    World::Current().FocusChanged.RemoveAll(this);
    CloseInfoWindow();
    OnDestroyDraggable(this);
}

void InventoryThrowAwayDropTarget::Describe(Fields& f) {
    DropTarget::Describe(f);
    f("inventoryView", inventoryView);
}

void InventoryThrowAwayDropTarget::Snap(Ref<Draggable> draggable) {
    if (const Ref<ItemDraggable> icon = draggable.As<ItemDraggable>()) {
        const Ref<ItemInfo> info = icon->GetItemInfo();
        if (!info) {
            Log::Error("Draggable don't have InventoryView component!");
            return;
        }
        if (inventoryView) inventoryView->Drop(info);
        // Drop may have used up the stack and destroyed the icon, so the reference is tested
        // again.
        if (icon) icon->ReturnToLastPosition();
        return;
    }
    if (const Ref<PassiveItemDraggable> passive = draggable.As<PassiveItemDraggable>()) return passive->ClickResolve();
    // A belt cell and a spell button stay part of the HUD: only what they hold is let go, and both
    // fall through to the return at the end.
    if (const Ref<QuickSlotDraggable> cell = draggable.As<QuickSlotDraggable>(); cell && cell->quickSlotView)
        cell->quickSlotView->ClearSlot();
    // A spell button's spell goes into the world from the inventory that this zone's bag shows.
    if (const Ref<SpellDraggable> spell = draggable.As<SpellDraggable>()) {
        const Ref<PlayerController> local = MatchLocalPlayer();
        const Ref<InventoryController> inventory = inventoryView && inventoryView->inventoryController
                                                       ? inventoryView->inventoryController
                                                   : local ? local->inventoryController
                                                           : nullptr;
        const Shared<SpellSlot> slot = spell->spellSlotView ? spell->spellSlotView->spellSlot : nullptr;
        if (inventory && slot) inventory->dropItemModule->DropSpell(*slot);
    }
    draggable->ReturnToLastParent();
}

void InventoryThrowAwayDropTarget::OnPointerClick(const PointerEvent&) {
    // Only an open inventory reacts, so this click can close it but not open it. The overload
    // without an argument is used, so OnInventorySwitched is raised as well.
    if (inventoryView && inventoryView->IsActive()) inventoryView->SwitchInventory();
}

void InventoryPanelController::Describe(Fields& f) {
    f("inventoryCanvas", inventoryCanvas);
    f("graphics", graphics);
    f("fadeDuration", fadeDuration);
}

void InventoryPanelController::WhenCreated() {
    // With nothing to fade, the component logs the error and removes itself, so a user such as
    // InventoryView must test its reference.
    if (graphics.empty()) {
        Log::Error("[Inventory panel] Missing graphics!");
        return DestroyComponent();
    }
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic) graphic->CrossFadeColor(Color(1, 1, 1, 0), 0);
    if (inventoryCanvas) inventoryCanvas->SetEnabled(false);
    isActive = false;
}

void InventoryPanelController::SetActive(bool state) {
    if (state == isActive) return;
    isActive = state;
    if (inventoryCanvas) inventoryCanvas->SetEnabled(state);
    for (const Ref<Graphic>& graphic : graphics)
        if (graphic) graphic->CrossFadeColor(Color(1, 1, 1, state ? 1.f : 0.f), fadeDuration);
}

void InventoryView::Describe(Fields& f) {
    f("itemSlotList", itemSlotList);
    f("itemInfoPref", itemInfoPref);
    f("inventoryCanvas", inventoryCanvas);
    f("objectsToDisable", objectsToDisable);
}

void InventoryView::DescribeOperations(Operations& op) {
    // The cast picks the overload without an argument, since the name alone is ambiguous; the
    // registered operation is therefore the toggle.
    op("SwitchInventory", static_cast<void (InventoryView::*)()>(&InventoryView::SwitchInventory));
}

void InventoryView::WhenCreated() {
    SwitchInventory(false);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &InventoryView::OnLocalPlayerSpawned);
}

void InventoryView::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (!inventoryController) Init(player);
}

void InventoryView::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &InventoryView::OnLocalPlayerSpawned);
    if (!inventoryController) return;
    inventoryController->OnListAdd.RemoveAll(this);
    inventoryController->OnListRemove.RemoveAll(this);
    inventoryController->dropItemModule->OnItemDrop.RemoveAll(this);
}

// Bound once: the HUD root binds it, and so does the local player's spawn.
void InventoryView::Init(Ref<PlayerController> player) {
    const Ref<InventoryController> inventory = player ? player->inventoryController : nullptr;
    if (inventory && inventory == inventoryController) return;
    inventoryController = inventory;
    if (!inventoryController) return;
    inventoryController->OnListAdd.Add(this, &InventoryView::OnAdd);
    inventoryController->OnListRemove.Add(this, &InventoryView::OnRemove);
    inventoryController->dropItemModule->OnItemDrop.Add(this, &InventoryView::OnRemove);
    // Cells past the limit are closed from the end: with 20 cells and a limit of 15, indices 19
    // down to 15 are disabled and 0 to 14 remain. A limit of 20 or more closes none.
    for (int index = int(itemSlotList.size()) - 1; index >= inventoryController->slotsLimit.value; --index)
        if (itemSlotList[index]) itemSlotList[index]->SetActive(false);
}

// A stack that already has an icon only gets its count refreshed, even when the grid is full. That
// is why a missing cell is reported only after the search through the icons.
void InventoryView::OnAdd(Shared<ItemStack> stack) {
    const auto empty = std::ranges::find_if(itemSlotList, [](const Ref<ItemSlot>& slot) {
        // IsEmpty is also true for a cell without a drop target, so the target is tested first.
        // The isActive test keeps out the cells closed by Init.
        return slot && slot->dropTarget && slot->dropTarget->isActive && slot->IsEmpty();
    });
    for (const Ref<ItemInfo>& icon : itemInfoList)
        if (icon && icon->itemStack == stack) return icon->UpdateContainer();
    if (empty == itemSlotList.end()) return Log::Info("No empty slots left!");
    if (!itemInfoPref) return;
    const Ref<ItemInfo> icon = Instantiate(itemInfoPref, (*empty)->Host());
    // Init must come before SnapTo: when the snap is reported, ItemSlotController reads the spell
    // level through the icon's stack, and without a stack it would find no item to tint by.
    icon->Init(stack);
    icon->SnapTo((*empty)->dropTarget);
    icon->Destroyed.Add(this, &InventoryView::RemoveItemInfo);
    icon->GetTransform()->SetLocalScale(Vector3(1, 1, 1));
    itemInfoList.push_back(icon);
    (*empty)->AddConnection(icon);
}

// Serves both removals and drops. The icon is matched by netId, so a different ItemStack object
// with the same id still finds it and becomes the icon's stack.
void InventoryView::OnRemove(Shared<ItemStack> stack) {
    const auto found = std::ranges::find_if(itemInfoList, [&](const Ref<ItemInfo>& icon) {
        return icon && icon->itemStack && icon->itemStack->netId == stack->netId;
    });
    if (found == itemInfoList.end()) return;
    // A copy is taken because DestroyItemInfo raises Destroyed, and RemoveItemInfo then erases the
    // entry that found points to.
    const Ref<ItemInfo> icon = *found;
    icon->itemStack = stack;
    icon->LoadItemInfo(stack);
    if (stack->Amount() == 0) icon->DestroyItemInfo();
}

void InventoryView::RemoveItemInfo(Ref<ItemInfo> icon) { std::erase(itemInfoList, icon); }

void InventoryView::Drop(const Ref<ItemInfo>& icon) {
    if (!icon || !icon->itemStack || !inventoryController) return;
    const Shared<ItemStack> stack = icon->itemStack;
    inventoryController->dropItemModule->DropItem(stack, false);
    // The drop can raise OnItemDrop, whose handler OnRemove may already have destroyed the icon.
    // The local stack stays valid either way.
    if (!icon) return;
    icon->UpdateContainer();
    if (stack->Amount() <= 0) icon->DestroyItemInfo();
}

// Sets a given state without raising OnInventorySwitched, which the toggle below does. isActive
// changes even when no panel is assigned, but the other objects and the input layer then stay as
// they are.
void InventoryView::SwitchInventory(bool state) {
    if (state == isActive) return;
    isActive = state;
    if (!inventoryCanvas) return;
    inventoryCanvas->SetActive(state);
    for (const Ref<SceneObject>& shown : objectsToDisable)
        if (shown) shown->SetActive(state);
    if (!state) InputManager::SwitchLayer(InputLayerId::Battle);
}

void InventoryView::SwitchInventory() {
    SwitchInventory(!isActive);
    OnInventorySwitched();
}

void InventoryView::UpdateInventoryView() {
    for (const Ref<ItemInfo>& icon : itemInfoList)
        if (icon) icon->UpdateContainer();
}

void InventoryFilling::WhenCreated() {
    image = FindComponent<Image>();
    if (image) image->fillAmount = 0;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &InventoryFilling::OnLocalPlayerSpawned);
}

void InventoryFilling::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    inventory = player ? player->inventoryController : nullptr;
    if (!inventory) return;
    inventory->ItemAdded.Add(this, [this](Shared<ItemStack>) { Refresh(); });
    inventory->ItemRemoved.Add(this, [this](Shared<ItemStack>) { Refresh(); });
    inventory->OnListRemove.Add(this, [this](Shared<ItemStack>) { Refresh(); });
    Refresh();
}

void InventoryFilling::Refresh() {
    // Counts stacks, not the items in them: 6 stacks with a limit of 24 fill 0.25 of the gauge. A
    // limit of 0 leaves the gauge as it was and avoids a division by zero.
    if (image && inventory && inventory->slotsLimit.value > 0)
        image->fillAmount = float(inventory->itemStacks.size()) / float(inventory->slotsLimit.value);
}

void InventoryFilling::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &InventoryFilling::OnLocalPlayerSpawned);
    if (!inventory) return;
    inventory->ItemAdded.RemoveAll(this);
    inventory->ItemRemoved.RemoveAll(this);
    inventory->OnListRemove.RemoveAll(this);
}

} // namespace Torvane
