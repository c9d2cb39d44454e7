#pragma once

#include "actors/ActorEntity.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/ItemId.h"

#include <memory>
#include <vector>

namespace Torvane {

class BaseController;
class DropItemModule;
class Item;
class ItemStack;
class NetworkBehaviourItem;
class QuickSlotController;
class Spell;
class SpellController;

// The stacks that a player carries. It lives only on the owning client and sends nothing; views follow its events.
class InventoryController : public ActorComponent {
public:
    RemoteSettableInt slotsLimit{"player", "inventory_slots", 16};
    Ref<SpellController> spellController;
    Ref<BaseController> baseController;
    Ref<QuickSlotController> quickSlotController;
    std::unique_ptr<DropItemModule> dropItemModule;
    // In the order that they were opened.
    std::vector<Shared<ItemStack>> itemStacks;
    Event<Shared<ItemStack>> ItemAdded, OnListAdd, OnListRemove;
    // For views; no inventory operation raises it.
    Event<Shared<ItemStack>> ItemRemoved;

    InventoryController();
    ~InventoryController() override;
    void Describe(Fields& f) override;

    bool IsFilled() const { return int(itemStacks.size()) == slotsLimit.value; }

    // Into the first stack that takes it, else a new one; false when the inventory is full.
    bool AddItem(ItemId id, Ref<NetworkBehaviourItem> itemObject);
    // Null when the inventory holds its limit of stacks already.
    Shared<ItemStack> AddStack(int stackSize);
    bool AddItemToStack(Shared<Item> item, const Shared<ItemStack>& itemStack);
    // One item of the stack was used or moved out; an emptied stack leaves the list.
    void RemoveItem(const Shared<ItemStack>& itemStack);
    void RemoveAllItemsFromStack(const Shared<ItemStack>& itemStack);
    // Empties the inventory when the match starts; the items' objects stay as they are.
    void OnGameStart();
    // Keeps a spell as a hidden spell item; false, with nothing made, when the inventory is full or the item
    // does not go in.
    bool AddSpellToInventory(const Ref<Spell>& spell, int spellLevel);

    Shared<ItemStack> FindStack(const std::string& netId) const;

private:
    void WhenStarted() override;
};

} // namespace Torvane
