#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Shared.h"
#include "items/ItemId.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class InventoryController;
class Item;
struct Slot;

// Items of one kind kept together in an inventory. Quick slots know a stack by its `netId`.
class ItemStack {
public:
    // A fresh GUID text, for the life of the stack.
    std::string netId;
    // The stack size of the item that opened it.
    int limit = 1;
    Ref<InventoryController> inventoryController;
    // The quick slot that it is linked to; set and cleared by that slot.
    std::weak_ptr<Slot> connectedSlot;
    // Oldest first.
    std::vector<Shared<Item>> itemList;
    // For views; no inventory operation raises it.
    Event<> OnUpdate;
    Event<> OnMovedToBelt, OnMovedFromBelt;

    ItemStack(int limit, std::string netId, Ref<InventoryController> inventoryController)
        : netId(std::move(netId)), limit(limit), inventoryController(std::move(inventoryController)) {}

    int Amount() const { return int(itemList.size()); }
    bool IsEmpty() const { return itemList.empty(); }
    Shared<Item> FirstOrDefaultItem() const { return itemList.empty() ? nullptr : itemList.front(); }
    // The first item's id; `MoneyItem` when empty.
    ItemId ItemsId() const;
    Shared<Slot> ConnectedSlot() const { return connectedSlot.lock(); }

    // Only the id is compared: two spell items of one id stack together whatever their spells.
    bool CanBeStacked(const Item& item) const;
    bool Add(Shared<Item> item);
    void Remove(const Shared<Item>& item);
    // Clamped to what it holds; oldest first.
    void Remove(int amount);
};

} // namespace Torvane
