/*
 * Keeps the player's items as a list of stacks, bounded by a limit on stacks rather than on items.
 * Adding goes through `AddItem`, which fills an open stack or makes one with `AddStack`, and ends
 * in `AddItemToStack`, where the add events are raised. The removal methods erase a stack once it
 * is empty. Quick slots and the drop module share these same stack objects, and the drop module
 * becomes usable only after `WhenStarted` has initialized it.
 */
#include "items/inventory/InventoryController.h"

#include "actors/BaseController.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/ItemStack.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/quickslots/QuickSlotController.h"

#include <algorithm>

namespace Torvane {

REGISTER(InventoryController);

InventoryController::InventoryController() : dropItemModule(std::make_unique<DropItemModule>()) {}
// Defined here because the header only declares `DropItemModule`, and `unique_ptr` needs the
// complete type to delete it.
InventoryController::~InventoryController() = default;

void InventoryController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("slotsLimit", slotsLimit);
    f("quickSlotController", quickSlotController);
}

void InventoryController::WhenStarted() {
    if (!baseController) baseController = FindComponent<BaseController>();
    if (!spellController) spellController = FindComponent<SpellController>();
    dropItemModule->Init(this);
}

bool InventoryController::AddItem(ItemId id, Ref<NetworkBehaviourItem> itemObject) {
    auto item = MakeShared<Item>(id, itemObject);
    // The loop runs over a copy, so listeners to the add events may change the list. `item` is
    // passed by value, so a stack that refuses it leaves it intact for the next.
    for (const Shared<ItemStack>& stack : std::vector(itemStacks))
        if (AddItemToStack(item, stack)) return true;
    // With a stack size of 3, the fourth item of a kind lands here. An item without an object gets
    // a stack of one.
    const Shared<ItemStack> stack = AddStack(itemObject ? itemObject->stackSize.value : 1);
    return stack && AddItemToStack(item, stack);
}

Shared<ItemStack> InventoryController::AddStack(int stackSize) {
    // The limit is tunable, so the test also holds when it drops below the present count.
    if (int(itemStacks.size()) >= slotsLimit.value) return nullptr;
    auto stack = MakeShared<ItemStack>(stackSize, Guid::New().ToString(), this);
    itemStacks.push_back(stack);
    return stack;
}

bool InventoryController::AddItemToStack(Shared<Item> item, const Shared<ItemStack>& itemStack) {
    if (!itemStack || !itemStack->Add(std::move(item))) return false;
    ItemAdded(itemStack);
    OnListAdd(itemStack);
    return true;
}

void InventoryController::RemoveItem(const Shared<ItemStack>& itemStack) {
    if (!itemStack) return;
    itemStack->Remove(1);
    if (itemStack->IsEmpty()) std::erase(itemStacks, itemStack);
    OnListRemove(itemStack);
}

void InventoryController::RemoveAllItemsFromStack(const Shared<ItemStack>& itemStack) {
    if (!itemStack) return;
    while (!itemStack->IsEmpty()) {
        // One event for each item: a stack of 5 raises `OnListRemove` five times, while it is
        // still in the list.
        itemStack->Remove(1);
        OnListRemove(itemStack);
    }
    std::erase(itemStacks, itemStack);
}

void InventoryController::OnGameStart() {
    // Newest first, over a copy, since each call erases from `itemStacks`.
    for (const Shared<ItemStack>& stack : std::vector(itemStacks.rbegin(), itemStacks.rend()))
        RemoveAllItemsFromStack(stack);
    itemStacks.clear();
}

bool InventoryController::AddSpellToInventory(const Ref<Spell>& spell, int spellLevel) {
    Log::Info("Adding item to inventory [{0}]", spell ? spell->Name() : std::string());
    // A spell needs a free place for a stack, even if an existing stack could still take the item.
    if (IsFilled()) return false;
    const Ref<ItemLibrary> library = ItemLibrary::Current();
    const Ref<SpellItem> spellItemTemplate = library ? library->GetSpellItem() : nullptr;
    if (!spellItemTemplate) return false;
    const Ref<SpellItem> copy = Instantiate(spellItemTemplate, Host());
    copy->spell = spell;
    copy->spellLevel = spellLevel;
    copy->ShowSpellIcon();
    copy->Host()->SetActive(false);
    // The answer is the real one: a copy that no stack took is not left behind.
    if (AddItem(copy->GetItemId(), copy)) return true;
    copy->Host()->Destroy();
    return false;
}

Shared<ItemStack> InventoryController::FindStack(const std::string& netId) const {
    const auto found =
        std::find_if(itemStacks.begin(), itemStacks.end(), [&](const auto& stack) { return stack->netId == netId; });
    return found == itemStacks.end() ? nullptr : *found;
}

} // namespace Torvane
