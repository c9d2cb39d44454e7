/*
 * Moves carried items and slotted spells into the world through the `ItemSpawnManager` and takes
 * them off the actor. Single drops enter through `DropItem` and `DropSpell`; the death handlers
 * run on the owning peer only and feed whole stacks or slots through the same methods with
 * scattered directions. `Init` has to come first, because drop positions and throws read
 * `transform` unchecked. Before the match has started, item and spell drops spawn nothing, though
 * a stack still loses its item and a slot its spell.
 */
#include "items/inventory/DropItemModule.h"

#include "actors/BaseController.h"
#include "actors/money/MoneyController.h"
#include "foundation/helpers/Dice.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/ItemSpawnManager.h"
#include "items/world/ItemKinds.h"
#include "match/MatchHubs.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/quickslots/QuickSlotController.h"

#include <algorithm>

namespace Torvane {

void DropItemModule::Init(Ref<InventoryController> controller) {
    inventoryController = controller;
    transform = controller ? controller->GetTransform() : nullptr;
}

// One unit ahead and one up: an actor at (5, 0, 5) facing +z drops at (5, 1, 6).
Vector3 DropItemModule::DropPosition() const { return transform->Position() + transform->Forward() + Vector3(0, 1, 0); }

Vector3 DropItemModule::ForwardThrow() const {
    const Vector3 forward = transform->Forward(), right = transform->Right();
    // A draw of 0 leaves forward + right, 1 leaves twice forward, and 0.5 gives 1.5 forward + 0.5
    // right, about 18 degrees to the right.
    Vector3 direction = (forward + right) + (forward - right) * Dice::RandomFloat(0, 1);
    // Height is removed before normalizing, so the level part has length one whatever the actor's
    // pitch. Setting y to 1 afterwards gives a steady 45 degree rise; the result is therefore
    // about 1.41 long, not a unit vector.
    direction.y = 0;
    direction = Normalized(direction);
    direction.y = 1;
    return direction;
}

// The upward part is fixed, so the vector cannot be zero even when both draws are; it is not
// normalized.
Vector3 DropItemModule::DeathScatter() { return {Dice::RandomFloat(-1, 1), 1, Dice::RandomFloat(-1, 1)}; }

// The death handlers dereference `inventoryController` right after this check, so it also serves
// as their null test.
bool DropItemModule::IsOwnerLocal() const { return inventoryController && inventoryController->IsMine(); }

void DropItemModule::DropItem(const Shared<ItemStack>& itemStack, bool) { DropItem(itemStack, ForwardThrow(), false); }

void DropItemModule::DropItem(const Shared<ItemStack>& itemStack, Vector3 throwDirection, bool isOwnerDead) {
    const Shared<Item> first = itemStack ? itemStack->FirstOrDefaultItem() : nullptr;
    const Ref<NetworkBehaviourItem> object = first ? first->ItemObject() : nullptr;
    // An item without a world object ends the drop here: nothing is removed and no event is
    // raised.
    if (!object) return;
    if (const Ref<SpellItem> spellItem = object.As<SpellItem>()) {
        // The level stored with the item is used, not the spell's own `Level()`.
        DropSpell(spellItem->spell, throwDirection, spellItem->spellLevel);
    } else if (MatchStarted()) {
        if (const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current())
            spawner->SpawnConsumableItem(object, DropPosition(), Vector3(), throwDirection);
    }
    // Listeners here still find the item in the stack. By `OnItemDrop` it is gone and the stack
    // may be empty, but an emptied stack leaves the inventory list only after that event.
    OnItemStartDrop(itemStack, isOwnerDead);
    itemStack->Remove(1);
    OnItemDrop(itemStack);
    if (itemStack->IsEmpty() && inventoryController) std::erase(inventoryController->itemStacks, itemStack);
}

void DropItemModule::DropSpell(SpellSlot& spellSlot) { DropSpell(spellSlot, ForwardThrow()); }

void DropItemModule::DropSpell(SpellSlot& spellSlot, Vector3 throwDirection) {
    const Ref<Spell> spell = spellSlot.spell;
    if (!spell) return;
    // Read once, so that the spawn and `RemoveSpell` act on the same answer.
    const bool started = MatchStarted();
    if (started)
        if (const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current())
            spawner->SpawnSpellItem(spell, DropPosition(), Vector3(), spell->impactDataId, spell->Level(),
                                    throwDirection);
    OnSpellDrop(spell);
    spellSlot.RemoveSpell(started);
}

// There is no slot to empty, so this overload only spawns and raises no event.
void DropItemModule::DropSpell(const Ref<Spell>& spell, Vector3 throwDirection, int spellLevel) {
    if (!spell || !MatchStarted()) return;
    if (const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current())
        spawner->SpawnSpellItem(spell, DropPosition(), Vector3(), spell->impactDataId, spellLevel, throwDirection);
}

void DropItemModule::DropAllInventoryItems(Ref<Health>, ImpactSourceRef) {
    if (!IsOwnerLocal()) return;
    // A copy is walked because `DropItem` erases emptied stacks from the live list, which would
    // invalidate the iterators.
    const std::vector<Shared<ItemStack>> stacks = inventoryController->itemStacks;
    for (auto stack = stacks.rbegin(); stack != stacks.rend(); ++stack) {
        // Stacks linked to a quick slot are left to `DropAllQuickSlots`.
        if (!*stack || (*stack)->IsEmpty() || (*stack)->ConnectedSlot()) continue;
        // The count is taken up front, so the loop ends even if `DropItem` returns early. A stack
        // of 3 makes three separate drops, each with its own direction.
        for (int amount = (*stack)->Amount(); amount > 0; --amount) DropItem(*stack, DeathScatter(), false);
    }
}

void DropItemModule::DropAllQuickSlots(Ref<Health>, ImpactSourceRef) {
    if (!IsOwnerLocal() || !inventoryController->quickSlotController) return;
    for (const Shared<QuickSlot>& slot : inventoryController->quickSlotController->quickSlots) {
        // A separate shared pointer keeps the stack alive and the reference valid while drop
        // listeners run.
        const Shared<ItemStack> stack = slot ? slot->itemStack : nullptr;
        if (!stack) continue;
        for (int amount = stack->Amount(); amount > 0; --amount) DropItem(stack, DeathScatter(), false);
    }
}

void DropItemModule::DropAllSpellSlots(Ref<Health>, ImpactSourceRef) {
    if (!IsOwnerLocal() || !inventoryController->spellController) return;
    // Spells in slots of any other type stay where they are.
    for (const Shared<SpellSlot>& slot : inventoryController->spellController->spellSlots)
        if (slot && slot->HasSpell() && slot->type == SpellSlotType::Normal) DropSpell(*slot, DeathScatter());
}

void DropItemModule::DropHalfMoney(Ref<Health>, ImpactSourceRef) {
    if (!IsOwnerLocal() || !inventoryController->baseController) return;
    const Ref<MoneyController> purse = inventoryController->baseController->moneyController;
    const Ref<ItemSpawnManager> spawner = ItemSpawnManager::Current();
    if (!purse || !spawner) return;
    const Vector3 direction(Dice::RandomFloat(-1, 1), 1, Dice::RandomFloat(-1, 1));
    spawner->SpawnMoneyItem(transform->Position() + transform->Forward() + Vector3(0, 1, 0), transform->EulerAngles(),
                            direction, purse->MoneyCount() / 2);
}

} // namespace Torvane
