#include "actors/input/InputManager.h"
#include "actors/player/PlayerUIController.h"
#include "ai/ListenMatch.h"
#include "items/inventory/InventoryController.h"
#include "items/inventory/QuickSlot.h"
#include "items/library/ItemLibrary.h"
#include "items/world/ItemKinds.h"
#include "shell/modals/ModalManager.h"
#include "spells/quickslots/QuickSlotController.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/casting/CastBar.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// On a listen host, whose own mage has the HUD: the cancel button closes the open bag and leaves its layer, and only
// with nothing open does it open the menu.
TEST(PlayerHud, CancelClosesTheOpenBagBeforeItOpensTheMenu) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    const Ref<PlayerController> host = ListenMatch::Host();
    ASSERT_TRUE(host->GetPlayerUi());
    const Ref<PlayerUI> hud = host->GetPlayerUi()->FindComponent<PlayerUI>();
    UiDriver ui([&] { match.game.Step(Time::FixedStep); });
    InputManager::SwitchLayer(InputLayerId::Battle);
    ui.Press(KeyCode::Tab);
    ui.Frames(2);
    ASSERT_TRUE(InputManager::IsActive(InputLayerId::Inventory));
    ASSERT_TRUE(hud->currentActiveUIElement);

    ui.Press(KeyCode::Back);
    ui.Frames(2);
    EXPECT_FALSE(hud->currentActiveUIElement);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle));
    EXPECT_FALSE(hud->menuManager->CoreMenuModal());

    ui.Press(KeyCode::Back);
    ui.Frames(2);
    EXPECT_TRUE(hud->menuManager->CoreMenuModal());
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Menu));
}

// The cast bar fills while the host drinks a potion, and goes once it is drunk as it goes when the drinking is
// broken off: it never stands full under the aim with nothing under way.
TEST(PlayerHud, TheCastBarGoesWithThePotionWhetherDrunkOrBrokenOff) {
    ListenMatch match(110);
    ASSERT_TRUE(match.ready);
    const Ref<PlayerController> host = ListenMatch::Host();
    const Ref<CastBar> bar = host->GetPlayerUi()->FindComponent<PlayerUI>()->castBar;
    ASSERT_TRUE(bar);
    InputManager::SwitchLayer(InputLayerId::Battle);
    for (int i = 0; i < 2; ++i) {
        const Ref<NetworkBehaviourItem> potion =
            Instantiate(ItemLibrary::Current()->Find(ItemId::SmallPotion)->prefab, host->Host());
        potion->Host()->SetActive(false);
        ASSERT_TRUE(host->inventoryController->AddItem(ItemId::SmallPotion, potion));
    }
    const Ref<QuickSlotController> belt = host->quickSlotController;
    const float useTime = belt->quickSlots.at(0)->GetConsumableItem()->useTime.value;
    ASSERT_GE(useTime, 1);
    belt->UseQuickSlot(0);
    ASSERT_TRUE(belt->usingItem);
    match.Run(useTime / 2);
    EXPECT_TRUE(bar->IsShown());
    EXPECT_GT(bar->Fill(), 0.3f);
    EXPECT_LT(bar->Fill(), 0.7f);
    match.Run(useTime / 2 + 0.1f);
    ASSERT_FALSE(belt->usingItem) << "drunk";
    match.Run(0.3f);
    EXPECT_FALSE(bar->IsShown());

    match.Run(10);
    belt->UseQuickSlot(0);
    ASSERT_TRUE(belt->usingItem);
    match.Run(0.5f);
    EXPECT_TRUE(bar->IsShown());
    belt->InterruptItemUsing();
    match.Run(0.3f);
    EXPECT_FALSE(bar->IsShown());
}

} // namespace
} // namespace Torvane
