#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "items/ItemId.h"
#include "spells/controller/Slot.h"

#include <map>
#include <memory>
#include <string>

namespace Torvane {

class ConsumableItem;
class ItemLibrary;
class ItemStack;
class QuickSlotController;

// One place of the belt, linked to a stack of consumables of the inventory.
struct QuickSlot : Slot, std::enable_shared_from_this<QuickSlot> {
    Ref<QuickSlotController> quickSlotController;
    std::string itemStackNetId;
    Shared<ItemStack> itemStack;
    Event<> SlotAdded, SlotRemoved, SlotStartedRemoving;

    void Describe(Fields& f) override;

    // The linked stack, found again in the inventory by its id when it is not known.
    Shared<ItemStack> ItemStackLink();
    // The first item's object when it is a consumable.
    Ref<ConsumableItem> GetConsumableItem();
    bool IsEmpty();

    // Links a stack of consumables; any other stack leaves the slot empty.
    void AddItemLink(const Shared<ItemStack>& stack);
    void ClearSlot() override;
    // After inventory changes. A slot whose stack ran empty keeps its id until it is cleared.
    void Update();
    bool Pressed();
    void Hold();
    void UnPressed();
    bool Use();
    void InterruptItemUsing();
};

// When each kind of consumable was last used, and which kinds share one cooldown.
class QuickSlotsCooldown {
public:
    // Engine time of the last use, by kind.
    std::map<ItemId, float> idToCooldown;
    bool globalMedkitCooldownEnabled = true;
    bool globalScrollsCooldownEnabled = true;
    float globalCooldownTime = 10;

    QuickSlotsCooldown(bool gcdMedkitEnabled, bool gcdScrollsEnabled, float gcdTime, Ref<ItemLibrary> library);

    float ItemCooldownTime(const ConsumableItem& item) const;
    bool IsOnCooldown(const ConsumableItem& item) const;
    void SetOnCooldown(const ConsumableItem& item);
    float CooldownTimeLeft(const ConsumableItem& item) const;
    // 1 right after a use, falling to 0.
    float CooldownPercent(const ConsumableItem& item) const;

private:
    void SetAll(ItemType type, float time);

    Ref<ItemLibrary> itemLibrary;
};

} // namespace Torvane
