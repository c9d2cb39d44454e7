#pragma once

#include "engine/maths/Random.h"
#include "items/ItemId.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "spells/quickslots/QuickSlotController.h"

#include <gtest/gtest.h>

#include <map>

namespace Torvane {

// What an inventory holds by kind, each stack checked on the way: not empty, within its size, of one kind, and linked
// to the belt by its own slot.
inline std::map<ItemId, int> HeldItems(const InventoryController& inventory) {
    std::map<ItemId, int> held;
    for (const Shared<ItemStack>& stack : inventory.itemStacks) {
        EXPECT_FALSE(stack->IsEmpty());
        EXPECT_LE(stack->Amount(), stack->limit);
        for (const Shared<Item>& item : stack->itemList) {
            EXPECT_EQ(item->id, stack->ItemsId());
            ++held[item->id];
        }
        if (const Shared<Slot> slot = stack->ConnectedSlot()) {
            EXPECT_EQ(std::static_pointer_cast<QuickSlot>(slot)->ItemStackLink(), stack);
        }
    }
    return held;
}

// A random run's move on the belt: one of its slots, drawn, takes a drawn stack of the inventory, or half the time
// (and always when there is none) is cleared.
inline void RelinkRandomSlot(QuickSlotController& belt, const InventoryController& inventory, RandomGenerator& dice) {
    const Shared<QuickSlot> slot = belt.quickSlots[dice.Range(0, int(belt.quickSlots.size()))];
    if (!inventory.itemStacks.empty() && dice.Range(0, 2) == 0)
        slot->AddItemLink(inventory.itemStacks[dice.Range(0, int(inventory.itemStacks.size()))]);
    else
        slot->ClearSlot();
}

} // namespace Torvane
