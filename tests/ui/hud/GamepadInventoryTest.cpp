#include "actors/input/InputController.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/ItemStack.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "net/replication/objects/NetworkView.h"
#include "spells/controller/SpellController.h"
#include "spells/crafting/Runeweave.h"
#include "support/InstanceScenario.h"
#include "ui/hud/items/InventoryView.h"
#include "ui/hud/items/JoystickInventoryController.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The shipped player with his own HUD, worked by the gamepad in the open inventory: the pad walks the rows of 2, 3,
// 4, 3 and 2 cells keeping its place in the row where it can, the shoulders choose a spell slot and stop at the
// ends, and the square throws one item of the highlighted stack into the world.
TEST(GamepadInventory, ThePadWalksTheGridTheShouldersChooseASlotAndTheSquareThrowsOneItem) {
    InstanceScenario scenario;
    scenario.Client("A", BattleHubs, [&](ScenarioClient& a) {
        const Ref<NetworkView> view = a.Spawn("actors/player");
        const Ref<PlayerController> player = view->FindComponent<PlayerController>();
        const Ref<JoystickInventoryController> navigation = view->FindComponent<JoystickInventoryController>();
        ASSERT_TRUE(navigation);
        a.Until([&] { return navigation->inventoryView != nullptr && navigation->selectedSpellSlot != nullptr; });
        JoystickController& pad = *navigation->joystickController;
        const std::vector<Ref<ItemSlot>>& cells = navigation->inventoryView->itemSlotList;
        ASSERT_GE(cells.size(), 14u);

        InputManager::SwitchLayer(InputLayerId::Battle);
        pad.OnDpadRightPressed();
        EXPECT_FALSE(navigation->selectedItemSlot) << "the pad walks only the open inventory";

        InputManager::SwitchLayer(InputLayerId::Inventory);
        struct Press {
            Event<>& button;
            int cell;
        };
        for (const Press& press : {Press{pad.OnDpadRightPressed, 1},
                                   {pad.OnDpadDownPressed, 3},
                                   {pad.OnDpadDownPressed, 6},
                                   {pad.OnDpadRightPressed, 7},
                                   {pad.OnDpadRightPressed, 8},
                                   {pad.OnDpadUpPressed, 4},
                                   {pad.OnDpadRightPressed, 4},
                                   {pad.OnDpadUpPressed, 1},
                                   {pad.OnDpadUpPressed, 1},
                                   {pad.OnDpadLeftPressed, 0},
                                   {pad.OnDpadLeftPressed, 0}}) {
            press.button();
            EXPECT_EQ(navigation->selectedItemSlot, cells[size_t(press.cell)]) << press.cell;
        }

        // A spell chosen for moving: the pad's side first ends the move, and only the next press walks.
        const std::vector<Shared<SpellSlot>>& slots = player->spellController->spellSlots;
        ASSERT_GE(slots.size(), 2u);
        if (!slots[1]->HasSpell()) {
            ASSERT_TRUE(view->FindComponent<Runeweave>()->CraftSpell(*slots[1], ImpactDataId::EmberTouch, 0));
        }
        for (size_t i = 0; i < slots.size(); ++i) pad.OnR1ButtonPressed();
        EXPECT_EQ(navigation->selectedSpellSlot, slots.back());
        for (size_t i = 0; i < slots.size(); ++i) pad.OnL1ButtonPressed();
        EXPECT_EQ(navigation->selectedSpellSlot, slots.front());
        pad.OnR1ButtonPressed();
        ASSERT_EQ(navigation->selectedSpellSlot, slots[1]);
        pad.OnR2ButtonPressed();
        EXPECT_EQ(navigation->state, JoystickInventoryState::MovingSpell);
        pad.OnDpadRightPressed();
        EXPECT_EQ(navigation->state, JoystickInventoryState::InInventory);
        EXPECT_EQ(navigation->selectedItemSlot, cells[0]);
        pad.OnDpadRightPressed();
        EXPECT_EQ(navigation->selectedItemSlot, cells[1]);

        // Three potions in one stack: the square on their cell throws one of them.
        const Ref<ItemLibrary> library = ItemLibrary::Current();
        for (int i = 0; i < 3; ++i) {
            const Ref<NetworkBehaviourItem> potion =
                Instantiate(library->Find(ItemId::SmallPotion)->prefab, view->Host());
            potion->Host()->SetActive(false);
            ASSERT_TRUE(player->inventoryController->AddItem(ItemId::SmallPotion, potion));
        }
        a.Frames(0.1);
        const auto stacks = [&] { return player->inventoryController->itemStacks.size(); };
        ASSERT_EQ(stacks(), 1u);
        Ref<ItemSlot> home;
        for (const Ref<ItemSlot>& cell : cells)
            if (cell->itemInfo) home = cell;
        ASSERT_TRUE(home);
        navigation->SelectSlot(home);
        pad.OnSquareButtonPressed();
        a.Frames(0.2);
        ASSERT_EQ(stacks(), 1u);
        EXPECT_EQ(player->inventoryController->itemStacks[0]->Amount(), 2);
        // An empty cell throws nothing.
        for (const Ref<ItemSlot>& cell : cells)
            if (!cell->itemInfo) {
                navigation->SelectSlot(cell);
                break;
            }
        pad.OnSquareButtonPressed();
        a.Frames(0.2);
        EXPECT_EQ(player->inventoryController->itemStacks[0]->Amount(), 2);
    });
    scenario.Run();
}

} // namespace
} // namespace Torvane
