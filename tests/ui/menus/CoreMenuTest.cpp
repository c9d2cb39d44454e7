/*
 * Opens the core menu over a local player's HUD and checks what it changes around itself: the
 * HUD's canvas, the active input layer, the screen size and the testers' panel. The fixture leaves
 * the menu open, so the first ShowMenu in a test closes it. Key presses, openings and closings are
 * given a step of the game before their result is read.
 */
#include "actors/input/InputManager.h"
#include "debug/DebugManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Label.h"
#include "match/MatchFixture.h"
#include "shell/modals/ModalManager.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/menus/core/CoreMenuModal.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The local player's HUD in a match, with its core menu opened as the menu key opens it.
struct CoreMenu : MatchFixture, testing::Test {
    CoreMenu() {
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(AddPlayer());
        // Battle goes first and Menu after it, so Menu is the active layer when a test starts and
        // a return to Battle is a change that can be seen.
        InputManager::SwitchLayer(InputLayerId::Battle);
        InputManager::SwitchLayer(InputLayerId::Menu);
        menus = hud->FindComponent<PlayerUI>()->menuManager;
        menus->ShowMenu();
        game.Step(0.1f);
        menu = menus->CoreMenuModal().As<CoreMenuModal>();
    }

    Ref<Canvas> HudCanvas() const { return hud->FindComponent<PlayerUI>()->playerUiCanvas; }

    Ref<SceneObject> hud;
    Ref<MenuManager> menus;
    Ref<CoreMenuModal> menu;
    // Each frame of the driver is one fixed step of the fixture's own game, so a key pressed
    // through it is handled there.
    UiDriver ui{[this] { game.Step(Time::FixedStep); }};
};

TEST_F(CoreMenu, ItsCancelKeySwitchesTheHudOffAndOnAndSaysSo) {
    ASSERT_TRUE(menu && menu->IsOpened());
    ui.Press(KeyCode::Back);
    ui.Frames(1);
    EXPECT_FALSE(HudCanvas()->IsEnabled());
    EXPECT_EQ(menu->uiStateText->Text(), "UI: Off");
    ui.Press(KeyCode::Back);
    ui.Frames(1);
    EXPECT_TRUE(HudCanvas()->IsEnabled());
    EXPECT_EQ(menu->uiStateText->Text(), "UI: On");
}

TEST_F(CoreMenu, ClosingReturnsTheInputToTheBattleButLeavingTheMatchDoesNot) {
    menus->ShowMenu();
    game.Step(0.1f);
    EXPECT_FALSE(menus->CoreMenuModal());
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Battle));

    // The menu closed above gave the input back to the battle, so the menu's layer is set again
    // before the second opening.
    InputManager::SwitchLayer(InputLayerId::Menu);
    menus->ShowMenu();
    game.Step(0.1f);
    const Ref<CoreMenuModal> again = menus->CoreMenuModal().As<CoreMenuModal>();
    ASSERT_TRUE(again);
    again->ToggleExitConfirm();
    EXPECT_TRUE(again->exitConfirmWindow->IsActiveSelf());
    again->ExitClick();
    // The scene change that follows takes the window away.
    again->Host()->Destroy();
    game.Step(0.1f);
    EXPECT_TRUE(InputManager::IsActive(InputLayerId::Menu));
}

TEST_F(CoreMenu, TheHalfScreenButtonHalvesOnlyAWideEnoughScreen) {
    const struct {
        // Both sides are halved or neither is: 640 by 480 stays as it was, while 1920 by 1080
        // becomes 960 by 540.
        Vector2Int before, after;
    } cases[] = {{{640, 480}, {640, 480}}, {{1920, 1080}, {960, 540}}};
    for (const auto& [before, after] : cases) {
        Screen::SetResolution(before.x, before.y, false);
        menu->SetScreenSize();
        EXPECT_EQ(Screen::Size(), after) << before.x;
    }
}

TEST_F(CoreMenu, TheTestersPanelShowsOnlyInDebugMode) {
    EXPECT_FALSE(menu->debugPanel->IsActiveSelf());
    // The open menu follows the mode at once: no step of the game lies between the switch and the
    // checks.
    DebugManager::SetDebugMode(true);
    EXPECT_TRUE(menu->debugPanel->IsActiveSelf());
    EXPECT_TRUE(menu->debugButton->IsActiveSelf());
    DebugManager::SetDebugMode(false);
    EXPECT_FALSE(menu->debugButton->IsActiveSelf());
}

} // namespace
} // namespace Torvane
