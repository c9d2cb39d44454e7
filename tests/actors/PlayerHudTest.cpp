#include "actors/input/InputManager.h"
#include "actors/player/PlayerUIController.h"
#include "ai/ListenMatch.h"
#include "shell/modals/ModalManager.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"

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

} // namespace
} // namespace Torvane
