#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "items/world/NetworkBehaviourItem.h"
#include "match/presets/GameModePresetSelector.h"
#include "net/replication/objects/NetworkView.h"
#include "shell/GameManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/belt/ItemPanel.h"
#include "ui/hud/belt/QuickSlotViews.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player as the local one with the shipped HUD, in a match of the preset given.
struct Belt : testing::Test {
    void Play(uint8_t preset) {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        ASSERT_TRUE(GameManager::instance->gameModePresetSelector->SwitchGameModePreset(preset));
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        player->FindComponent<NetworkView>()->SetNetId(2001);
        game.Step(0.1f);
        InputManager::SwitchLayer(InputLayerId::Battle);
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        game.Step(0.1f);
    }
    bool Add(ItemId id) const {
        const Ref<NetworkBehaviourItem> copy = Instantiate(ItemLibrary::Current()->Find(id)->prefab, player->Host());
        copy->Host()->SetActive(false);
        return player->inventoryController->AddItem(id, copy);
    }
    Ref<SceneObject> Cell(int index) const { return hud->Child("Controls/Belt/Slot" + std::to_string(index)); }
    Ref<QuickSlotDraggable> Icon(int index) const {
        return Cell(index)->Child("Icon")->FindComponent<QuickSlotDraggable>();
    }
    std::string Count(int index) const { return Cell(index)->Child("Icon/Count")->FindComponent<Label>()->Text(); }

    TestGame game;
    Ref<PlayerController> player;
    Ref<SceneObject> hud;
    UiDriver ui{[this] { game.Step(0.02f); }};
};

TEST_F(Belt, OutsideTheBattleRoyaleTheCellsStayHiddenAndUnbound) {
    Play(100);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Cell(i)->IsActiveSelf()) << i;
        EXPECT_FALSE(Cell(i)->FindComponent<QuickSlotView>()->quickSlot) << i;
    }
}

TEST_F(Belt, ACellShowsItsConsumableAndCountAndATapUsesIt) {
    Play(110);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Cell(i)->IsActiveSelf()) << i;
    const Ref<Image> picture = Cell(0)->Child("Icon")->FindComponent<Image>();
    const Ref<Texture> empty = picture->sprite;
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::FlairScroll));
    game.Step(0.1f);
    EXPECT_EQ(picture->sprite, ItemLibrary::Current()->Find(ItemId::SmallPotion)->sprite);
    EXPECT_EQ(Count(0), "2");
    EXPECT_EQ(Count(1), "");
    int uses = 0;
    player->quickSlotController->OnItemUseStarted.Add([&](Ref<ConsumableItem>, float) { ++uses; });
    ui.Tap("Controls/Belt/Slot0/Icon");
    EXPECT_EQ(uses, 1);
    EXPECT_FALSE(Icon(0)->IsPressed());
    // An empty cell does nothing.
    ui.Tap("Controls/Belt/Slot3/Icon");
    EXPECT_EQ(uses, 1);
    // In the open inventory a tap unlinks the cell instead; the potions stay in the inventory.
    player->quickSlotController->InterruptItemUsing();
    InputManager::SwitchLayer(InputLayerId::Inventory);
    ui.Tap("Controls/Belt/Slot0/Icon");
    EXPECT_TRUE(player->quickSlotController->quickSlots[0]->IsEmpty());
    EXPECT_EQ(picture->sprite, empty);
    EXPECT_EQ(player->inventoryController->itemStacks.size(), 2u);
}

TEST_F(Belt, ABeltIconDroppedOnAnotherCellSwapsTheLinksOrMovesIntoAnEmptyOne) {
    Play(110);
    ASSERT_TRUE(Add(ItemId::SmallPotion));
    ASSERT_TRUE(Add(ItemId::FlairScroll));
    const std::vector<Shared<QuickSlot>>& slots = player->quickSlotController->quickSlots;
    const Shared<ItemStack> potions = slots[0]->ItemStackLink(), scrolls = slots[1]->ItemStackLink();
    ASSERT_TRUE(potions && scrolls);
    Cell(1)->FindComponent<QuickSlotDropTarget>()->Snap(Icon(0));
    EXPECT_EQ(slots[0]->ItemStackLink(), scrolls);
    EXPECT_EQ(slots[1]->ItemStackLink(), potions);
    Cell(3)->FindComponent<QuickSlotDropTarget>()->Snap(Icon(1));
    EXPECT_TRUE(slots[1]->IsEmpty());
    EXPECT_EQ(slots[3]->ItemStackLink(), potions);
    EXPECT_EQ(Cell(3)->Child("Icon")->FindComponent<Image>()->sprite,
              ItemLibrary::Current()->Find(ItemId::SmallPotion)->sprite);
}

// The near-items panel, fed as the player's picker feeds it every frame.
TEST_F(Belt, TheNearItemsPanelListsTheRarestFirstAndRebuildsWhenTheItemsChange) {
    Play(100);
    const Ref<ItemPanel> panel = hud->Child("Controls/NearItems")->FindComponent<ItemPanel>();
    const auto spawn = [&](ItemId id, ItemRarity rarity) {
        const Ref<NetworkBehaviourItem> item =
            Instantiate(ItemLibrary::Current()->Find(id)->prefab, Vector3(1, 0, 1), Quaternion());
        item->rarity = rarity;
        return item;
    };
    const Ref<NetworkBehaviourItem> potion = spawn(ItemId::SmallPotion, ItemRarity::Common),
                                    scroll = spawn(ItemId::FlairScroll, ItemRarity::Epic),
                                    other = spawn(ItemId::MediumPotion, ItemRarity::Rare);
    const auto rows = [&] {
        std::vector<std::string> names;
        for (const Ref<ItemPanelElement>& row : panel->currentElements) names.push_back(row->name->Text());
        return names;
    };
    const auto name = [](const Ref<NetworkBehaviourItem>& item) { return item->Metadata()->name; };
    panel->UpdateItemPanel({potion, scroll, potion});
    EXPECT_EQ(rows(), (std::vector{name(scroll), name(potion)}));
    const Ref<ItemPanelElement> first = panel->currentElements.at(0);
    panel->UpdateItemPanel({scroll, potion});
    EXPECT_EQ(panel->currentElements.at(0), first);
    // As many items, but not the same ones: the rows are made anew, so that none picks an item out of reach.
    panel->UpdateItemPanel({potion, other});
    EXPECT_EQ(rows(), (std::vector{name(other), name(potion)}));
    panel->UpdateItemPanel({});
    EXPECT_FALSE(panel->Host()->IsActiveSelf());
    EXPECT_TRUE(panel->currentElements.empty());
    panel->UpdateItemPanel({scroll});
    EXPECT_TRUE(panel->Host()->IsActiveSelf());
    panel->ToggleAllownaceToOpen();
    EXPECT_FALSE(panel->Host()->IsActiveSelf());
    panel->UpdateItemPanel({potion});
    EXPECT_EQ(rows(), (std::vector{name(scroll)}));
}

// In the open inventory a tap on a spell button sends its spell there; a full inventory says so and keeps it.
TEST_F(Belt, ATapOnASpellButtonInTheOpenInventoryStoresItsSpellUnlessTheInventoryIsFull) {
    Play(110);
    const Shared<SpellSlot> slot = player->spellController->spellSlots.at(1);
    ASSERT_TRUE(player->FindComponent<Runeweave>()->CraftSpell(*slot, ImpactDataId::EmberTouch, 0));
    const ImpactDataId id = slot->spell->impactDataId;
    InputManager::SwitchLayer(InputLayerId::Inventory);
    const Ref<InventoryController> inventory = player->inventoryController;
    for (int i = 0; i < 100 && !inventory->IsFilled(); ++i)
        for (const ItemId kind : {ItemId::SmallPotion, ItemId::FlairScroll, ItemId::HugePotion, ItemId::MediumPotion,
                                  ItemId::TeleportScroll, ItemId::RareSpellItem})
            Add(kind);
    ASSERT_TRUE(inventory->IsFilled());
    ui.Tap("Controls/Spells/First/Button");
    EXPECT_TRUE(slot->HasSpell());
    EXPECT_EQ(hud->Child("Feedback/InfoLine")->FindComponent<Label>()->Text(), "Inventory is full");
    inventory->RemoveAllItemsFromStack(inventory->itemStacks.back());
    ui.Tap("Controls/Spells/First/Button");
    EXPECT_FALSE(slot->HasSpell());
    const Ref<SpellItem> stored = inventory->itemStacks.back()->FirstOrDefaultItem()->ItemObject().As<SpellItem>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->spell->impactDataId, id);
}

} // namespace
} // namespace Torvane
