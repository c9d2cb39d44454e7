/*
 * Links a quick slot to an inventory stack and tracks when consumables were last used. A slot
 * holds both a pointer to its stack and the stack's net id, and the input methods pass presses on
 * to the stack's first consumable. `QuickSlotsCooldown` works apart from the slots: it stores one
 * time of last use per item id, and its queries compare that with the engine time. Items share a
 * cooldown by having their times stamped together.
 */
#include "items/inventory/QuickSlot.h"

#include "actors/BaseController.h"
#include "engine/scene/World.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "spells/controller/SpellController.h"
#include "spells/quickslots/QuickSlotController.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(QuickSlot);

namespace {

float EngineTime() { return float(Time::Now()); }

Ref<InventoryController> InventoryOf(const QuickSlot& slot) {
    return slot.quickSlotController ? slot.quickSlotController->inventoryController : nullptr;
}

} // namespace

void QuickSlot::Describe(Fields& f) {
    f("index", index);
    f("quickSlotController", quickSlotController);
}

// The pointer is resolved from the net id on first need and then kept. A failed lookup leaves it
// null, so the next call tries again.
Shared<ItemStack> QuickSlot::ItemStackLink() {
    if (itemStack) return itemStack;
    const Ref<InventoryController> inventory = InventoryOf(*this);
    if (inventory && !itemStackNetId.empty()) itemStack = inventory->FindStack(itemStackNetId);
    return itemStack;
}

Ref<ConsumableItem> QuickSlot::GetConsumableItem() {
    const Shared<ItemStack> stack = ItemStackLink();
    const Shared<Item> item = stack ? stack->FirstOrDefaultItem() : nullptr;
    return item ? item->ItemObject().As<ConsumableItem>() : nullptr;
}

bool QuickSlot::IsEmpty() {
    const Shared<ItemStack> stack = ItemStackLink();
    return !stack || stack->IsEmpty();
}

void QuickSlot::AddItemLink(const Shared<ItemStack>& stack) {
    const Shared<Item> first = stack ? stack->FirstOrDefaultItem() : nullptr;
    // The old link goes before the new stack is judged, so passing null or a stack of
    // non-consumables just empties the slot.
    if (!IsEmpty()) ClearSlot();
    if (!first || !first->ItemObject().As<ConsumableItem>()) return;
    stack->OnMovedToBelt();
    // A weak back link, so the stack does not keep the slot alive. `shared_from_this` needs the
    // slot itself to be owned by a shared pointer.
    stack->connectedSlot = shared_from_this();
    itemStack = stack;
    itemStackNetId = stack->netId;
    SlotAdded();
}

void QuickSlot::ClearSlot() {
    if (IsEmpty()) return;
    // This local pointer keeps the stack usable after the slot lets go of it.
    const Shared<ItemStack> stack = ItemStackLink();
    stack->OnMovedFromBelt();
    // Raised while the link still stands; `SlotRemoved` follows when it is gone.
    SlotStartedRemoving();
    stack->connectedSlot.reset();
    itemStack = nullptr;
    // The id must go as well, or `ItemStackLink` would find the same stack again.
    itemStackNetId.clear();
    SlotRemoved();
}

void QuickSlot::Update() {
    const Shared<ItemStack> stack = ItemStackLink();
    if (stack && !stack->IsEmpty()) {
        const Ref<InventoryController> inventory = InventoryOf(*this);
        // Looked up afresh, so a stack that has left the inventory is no longer held here.
        itemStack = inventory ? inventory->FindStack(stack->netId) : nullptr;
        SlotAdded();
    } else {
        SlotRemoved();
    }
}

bool QuickSlot::Pressed() {
    const Ref<ConsumableItem> item = IsEmpty() ? nullptr : GetConsumableItem();
    return item && item->Pressed();
}

void QuickSlot::Hold() {
    if (const Ref<ConsumableItem> item = IsEmpty() ? nullptr : GetConsumableItem()) item->Holding();
}

void QuickSlot::UnPressed() {
    if (const Ref<ConsumableItem> item = IsEmpty() ? nullptr : GetConsumableItem()) item->UnPressed();
}

bool QuickSlot::Use() {
    const Ref<ConsumableItem> item = IsEmpty() ? nullptr : GetConsumableItem();
    return item && item->Consume();
}

void QuickSlot::InterruptItemUsing() {
    const Ref<ConsumableItem> item = GetConsumableItem();
    if (!item) return;
    if (const Ref<Scroll> scroll = item.As<Scroll>()) {
        scroll->Interrupted();
        if (scroll->owner && scroll->owner->spellController) scroll->owner->spellController->InterruptCast(false);
        // A scroll that goes away on interruption returns here and skips `ResetEvents`; other
        // scrolls and all other consumables reach it.
        if (scroll->destroyAtInterruptedOrEndCast) return scroll->RemoveSpell();
    }
    item->ResetEvents();
}

QuickSlotsCooldown::QuickSlotsCooldown(bool gcdMedkitEnabled, bool gcdScrollsEnabled, float gcdTime,
                                       Ref<ItemLibrary> library)
    : globalMedkitCooldownEnabled(gcdMedkitEnabled), globalScrollsCooldownEnabled(gcdScrollsEnabled),
      globalCooldownTime(gcdTime), itemLibrary(std::move(library)) {
    if (!itemLibrary) return;
    // A last use at -10 makes cooldowns of up to ten seconds read as finished from engine time 0:
    // 0 - (-10) = 10, which is not below 8.
    for (const Shared<ItemMetadata>& metadata : itemLibrary->itemsData)
        if (metadata) idToCooldown.try_emplace(metadata->id, -10.f);
}

// A kind without metadata falls back to its own cooldown.
float QuickSlotsCooldown::ItemCooldownTime(const ConsumableItem& item) const {
    const Shared<ItemMetadata> metadata = itemLibrary ? itemLibrary->Find(item.GetItemId()) : nullptr;
    // Each flag governs its own type: with only the medkit flag on, consumables take the global
    // time and scrolls keep their own.
    if (metadata && ((metadata->type == ItemType::Consumable && globalMedkitCooldownEnabled) ||
                     (metadata->type == ItemType::Scroll && globalScrollsCooldownEnabled)))
        return globalCooldownTime;
    return item.cooldown.value;
}

bool QuickSlotsCooldown::IsOnCooldown(const ConsumableItem& item) const {
    const float time = ItemCooldownTime(item);
    const auto found = idToCooldown.find(item.GetItemId());
    if (time <= 0 || found == idToCooldown.end()) return false;
    // Strictly less: with a time of 5 and a use at 100, the item is blocked at 104 and ready at
    // 105.
    return EngineTime() - found->second < time;
}

// `time` is the moment of use, not a duration.
void QuickSlotsCooldown::SetAll(ItemType type, float time) {
    if (!itemLibrary) return;
    for (const Shared<ItemMetadata>& metadata : itemLibrary->itemsData)
        if (metadata && metadata->type == type) idToCooldown[metadata->id] = time;
}

// What gets stamped depends on the flags. With both on, any use stamps every recorded id. With one
// on, using an item of that type stamps its whole type. Otherwise only the used id is stamped.
void QuickSlotsCooldown::SetOnCooldown(const ConsumableItem& item) {
    const float now = EngineTime();
    const ItemId id = item.GetItemId();
    idToCooldown.try_emplace(id, now);
    const Shared<ItemMetadata> metadata = itemLibrary ? itemLibrary->Find(id) : nullptr;
    const bool isScroll = metadata && metadata->type == ItemType::Scroll;
    const bool bothGroups = globalMedkitCooldownEnabled && globalScrollsCooldownEnabled;
    if (metadata && metadata->type == ItemType::Consumable && globalMedkitCooldownEnabled)
        SetAll(ItemType::Consumable, now);
    if (isScroll && globalScrollsCooldownEnabled) {
        SetAll(ItemType::Scroll, now);
        if (globalMedkitCooldownEnabled)
            for (auto& [kind, time] : idToCooldown) time = now;
    }
    if (!isScroll && bothGroups)
        for (auto& [kind, time] : idToCooldown) time = now;
    // Covers the item itself when no group took it in.
    idToCooldown[id] = now;
}

float QuickSlotsCooldown::CooldownTimeLeft(const ConsumableItem& item) const {
    const float time = ItemCooldownTime(item);
    const auto found = idToCooldown.find(item.GetItemId());
    if (found == idToCooldown.end()) return 0;
    // Used at 100 with a time of 8, it has 8 - 3 = 5 left at 103. The upper bound is held at zero
    // or more because `std::clamp` requires its bounds in order, which a negative cooldown would
    // break.
    return std::clamp(time - (EngineTime() - found->second), 0.f, std::max(time, 0.f));
}

float QuickSlotsCooldown::CooldownPercent(const ConsumableItem& item) const {
    const float time = ItemCooldownTime(item);
    // Avoids dividing by a cooldown of zero. The result is a fraction, not a figure out of 100: 5
    // left of 8 gives 0.625.
    if (std::abs(time) < 1e-5f) return 0;
    return CooldownTimeLeft(item) / time;
}

} // namespace Torvane
