#pragma once

#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "items/inventory/InventoryController.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "net/replication/objects/NetworkView.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {

// A shipped player in the shipped match hub, as the local player, with the battle's input on.
class OnCarrier : public testing::Test {
protected:
    OnCarrier() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        player->FindComponent<NetworkView>()->SetNetId(2001);
        game.Step(0.1f);
        InputManager::SwitchLayer(InputLayerId::Battle);
        inventory = player->inventoryController;
        belt = player->quickSlotController;
    }

    Ref<NetworkBehaviourItem> Template(ItemId id) const { return ItemLibrary::Current()->Find(id)->prefab; }
    // A hidden copy of the kind's template, as a picked item is.
    Ref<NetworkBehaviourItem> Carried(ItemId id) const {
        const Ref<NetworkBehaviourItem> copy = Instantiate(Template(id), player->Host());
        copy->Host()->SetActive(false);
        return copy;
    }
    bool Add(ItemId id) const { return inventory->AddItem(id, Carried(id)); }
    void Fill() const {
        for (int i = 0; !inventory->IsFilled(); ++i) Add(i % 2 ? ItemId::CommonSpellItem : ItemId::RareSpellItem);
    }

    TestGame game;
    Ref<PlayerController> player;
    Ref<InventoryController> inventory;
    Ref<QuickSlotController> belt;
};

} // namespace Torvane
