/*
 * Scans for items around the actor and moves a chosen one into the player's possession. `PickItem`
 * sends an item to the method for its type. For spells, consumables and passive items, a place is
 * found first; only then come `OnItemPicked`, the item's own `Pick` and the event for its kind.
 * When no place is found, the method returns before these, so the item is not picked.
 */
#include "items/inventory/ItemPicker.h"

#include "actors/money/MoneyController.h"
#include "actors/player/PlayerController.h"
#include "engine/physics/colliders/Collider.h"
#include "items/inventory/DropItemModule.h"
#include "items/inventory/InventoryController.h"
#include "items/library/ItemLibrary.h"
#include "items/loot/SmartLootManager.h"
#include "items/passive/PassiveItem.h"
#include "items/world/ItemKinds.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/info/InfoMessageManager.h"

namespace Torvane {

REGISTER(ItemPicker);

void ItemPicker::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("pickDistance", pickDistance);
    f("itemsLayerMask", itemsLayerMask);
    f("playerController", playerController);
    f("runeweave", runeweave);
}

void ItemPicker::WhenCreated() {
    itemLibrary = ItemLibrary::Current();
    if (playerController) inventoryController = playerController->inventoryController;
}

void ItemPicker::UpdateComponent() {
    nearItems.clear();
    // The layer mask keeps the query to item layers; colliders that lead to no item are skipped
    // below.
    Physics::Overlap(Convex::Sphere(GetTransform()->Position(), pickDistance.value), found,
                     QueryFilter(itemsLayerMask));
    for (const Ref<Collider>& collider : found)
        if (const Ref<NetworkBehaviourItem> item = collider ? collider->FindComponent<NetworkBehaviourItem>() : nullptr)
            nearItems.push_back(item);
    // Raised after every scan, also with an empty list, so that views learn when the last item has
    // gone out of range.
    NearItemListUpdated(nearItems);
}

void ItemPicker::PickItem(const Ref<NetworkBehaviourItem>& networkBehaviourItem) {
    if (!networkBehaviourItem) return;
    if (const Ref<SpellItem> spellItem = networkBehaviourItem.As<SpellItem>()) return PickSpellItem(spellItem);
    if (const Ref<ConsumableItem> consumable = networkBehaviourItem.As<ConsumableItem>())
        return PickConsumableItem(consumable);
    if (const Ref<MoneyItem> money = networkBehaviourItem.As<MoneyItem>()) return PickMoneyItem(money);
    if (const Ref<PassiveItemLootable> passive = networkBehaviourItem.As<PassiveItemLootable>())
        return PickPassiveItem(passive);
}

void ItemPicker::PickSpellItem(const Ref<SpellItem>& item) {
    if (!item || !item->spell) return;
    // Copied now because it is needed again after `Pick`.
    const ImpactDataId id = item->spell->impactDataId;
    if (const Ref<SmartLootManager> smartLoot = SmartLootManager::Current()) smartLoot->AddPickedSpell(id);
    // Places are tried in order: the runeweave, then the runeweave again after dropping a weaker
    // copy of the same spell, then the inventory.
    bool placed = runeweave && runeweave->CraftSpell(item->spell, item->spellLevel);
    if (!placed && playerController && playerController->spellController) {
        const Shared<SpellSlot> slot = playerController->spellController->GetSlot(id);
        // With level 1 in the slot and a level 2 item, the old spell is thrown out and crafting is
        // tried again. At an equal or higher slot level nothing is dropped and the item goes on to
        // the inventory.
        if (slot && slot->spell && slot->spell->Level() < item->spellLevel && inventoryController) {
            // The drop must come before the second attempt, which would otherwise meet the same
            // occupied slot as the first.
            inventoryController->dropItemModule->DropSpell(*slot);
            placed = runeweave && runeweave->CraftSpell(item->spell, item->spellLevel);
        }
    }
    // The inventory is asked only if crafting did not place the spell; otherwise the spell would
    // be held twice.
    if (!placed && !(inventoryController && inventoryController->AddSpellToInventory(item->spell, item->spellLevel)))
        return FailedToPick("Inventory is full");
    OnItemPicked(item);
    item->Pick(playerController);
    OnSpellPicked(id);
}

void ItemPicker::PickConsumableItem(const Ref<ConsumableItem>& item) {
    if (!item) return;
    // The inventory entry refers to this same world object, not to a copy as with spells.
    if (!inventoryController || !inventoryController->AddItem(item->GetItemId(), item))
        return FailedToPick("Inventory is full");
    OnItemPicked(item);
    item->Pick(playerController);
    OnConsumableItemPicked(item->GetItemId());
}

// Gold takes no inventory place, so there is no failure message here.
void ItemPicker::PickMoneyItem(const Ref<MoneyItem>& item) {
    if (!item) return;
    if (playerController && playerController->moneyController)
        playerController->moneyController->AddMoney(item->moneyCount);
    OnItemPicked(item);
    item->Pick(playerController);
    OnMoneyPicked(item->GetItemId());
}

void ItemPicker::PickPassiveItem(const Ref<PassiveItemLootable>& item) {
    if (!item || !playerController || !playerController->passiveItemController) return;
    // A refusal is silent: no message is shown and no event raised.
    if (!playerController->passiveItemController->AddItem(item)) return;
    OnItemPicked(item);
    item->Pick(playerController);
    OnPassiveItemPicked(item->passiveItemId);
}

void ItemPicker::FailedToPick(const std::string& message) {
    // Without a HUD the message is simply dropped.
    const Ref<PlayerUI> playerUi = playerController ? playerController->Hud() : nullptr;
    if (playerUi && playerUi->infoMessageManager) playerUi->infoMessageManager->ShowInfoMessage(message);
}

} // namespace Torvane
