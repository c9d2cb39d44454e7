#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/ImpactDataId.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "items/ItemId.h"
#include "items/passive/PassiveItemId.h"

#include <string>
#include <vector>

namespace Torvane {

class Collider;
class ConsumableItem;
class InventoryController;
class ItemLibrary;
class MoneyItem;
class NetworkBehaviourItem;
class PassiveItemLootable;
class PlayerController;
class Runeweave;
class SpellItem;

// Finds the world items around its actor every frame and takes one when asked: spells into a slot or the inventory,
// consumables into the inventory, gold into the purse, passive items onto the actor. Acts on the owning client.
class ItemPicker : public ActorComponent, public IUpdateable {
public:
    RemoteSettableFloat pickDistance{"pick_distance_aoe", 4};
    LayerMask itemsLayerMask;
    Ref<PlayerController> playerController;
    Ref<Runeweave> runeweave;
    Ref<ItemLibrary> itemLibrary;
    Ref<InventoryController> inventoryController;
    // Found by the last scan; an item with several colliders in range is listed several times.
    std::vector<Ref<NetworkBehaviourItem>> nearItems;
    Event<Ref<NetworkBehaviourItem>> OnItemPicked;
    Event<ImpactDataId> OnSpellPicked;
    Event<ItemId> OnConsumableItemPicked, OnMoneyPicked;
    Event<PassiveItemId> OnPassiveItemPicked;
    // Raised with the shared list: read it during the event only.
    Event<const std::vector<Ref<NetworkBehaviourItem>>&> NearItemListUpdated;

    void Describe(Fields& f) override;

    bool IsComponentActive() const override { return IsActiveAndEnabled(); }
    void UpdateComponent() override;

    // Any kind; others are ignored.
    void PickItem(const Ref<NetworkBehaviourItem>& networkBehaviourItem);
    void PickSpellItem(const Ref<SpellItem>& item);
    void PickConsumableItem(const Ref<ConsumableItem>& item);
    void PickMoneyItem(const Ref<MoneyItem>& item);
    void PickPassiveItem(const Ref<PassiveItemLootable>& item);
    void FailedToPick(const std::string& message);

private:
    void WhenCreated() override;

    std::vector<Ref<Collider>> found;
};

} // namespace Torvane
