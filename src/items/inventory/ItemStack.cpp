/*
 * Holds items of one id up to a limit, adding at the back and removing by count from the front, so
 * the oldest item is used first.
 */
#include "items/inventory/ItemStack.h"

#include "items/library/ItemLibrary.h"

#include <algorithm>

namespace Torvane {

ItemId ItemStack::ItemsId() const { return itemList.empty() ? ItemId::MoneyItem : itemList.front()->id; }

bool ItemStack::CanBeStacked(const Item& item) const {
    return (IsEmpty() || itemList.front()->id == item.id) && Amount() < limit;
}

bool ItemStack::Add(Shared<Item> item) {
    if (!item || !CanBeStacked(*item)) return false;
    itemList.push_back(std::move(item));
    return true;
}

void ItemStack::Remove(const Shared<Item>& item) { std::erase(itemList, item); }

void ItemStack::Remove(int amount) {
    // Keeps the erase within the list: asking for 5 from a stack of 2 removes 2, and a negative
    // amount removes none.
    amount = std::clamp(amount, 0, Amount());
    itemList.erase(itemList.begin(), itemList.begin() + amount);
}

} // namespace Torvane
