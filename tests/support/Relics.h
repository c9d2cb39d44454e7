#pragma once

#include "actors/player/PlayerController.h"
#include "items/library/ItemLibrary.h"
#include "items/passive/PassiveItem.h"

namespace Torvane {

// Has the player put on a passive item of that kind and rarity, as if picked up; false when no slot takes it.
inline bool Wear(const Ref<PlayerController>& player, ItemId rarity, PassiveItemId kind) {
    const Ref<PassiveItemLootable> relic =
        Instantiate(ItemLibrary::Current()->Find(rarity)->prefab, player->Host()).As<PassiveItemLootable>();
    relic->passiveItemId = kind;
    relic->Host()->SetActive(false);
    return player->passiveItemController->AddItem(relic);
}

} // namespace Torvane
