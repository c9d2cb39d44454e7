/*
 * Exercises the debug manager of a game outside battle: how debug keys match, how the mode reaches
 * the console and the windows, and what the manager's own keys and commands do. The fixture sends
 * keys through a UI driver and reads the manager from the hub. Debug mode starts off, so a test
 * can try an input first without it and then again with it.
 */
#include "debug/DebugManager.h"
#include "engine/input/Input.h"
#include "engine/ui/immediate/ConsoleCommands.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

struct DebugTools : testing::Test {
    DebugManager& Manager() const { return *game.Hub().debugManager; }

    // Holds some keys, presses one more, and tells whether the key saw a press in that frame.
    bool PressedWith(const DebugKey& key, const std::vector<KeyCode>& held, KeyCode pressed) {
        // The held keys go down before the pressed one, since a combination counts only when its
        // first key is already down. All are released before returning, so one call leaves no key
        // down for the next.
        for (KeyCode each : held) ui.Hold(each);
        ui.Hold(pressed);
        const bool seen = key.IsPressed();
        ui.Hold(pressed, false);
        for (KeyCode each : held) ui.Hold(each, false);
        return seen;
    }

    TestGame game;
    UiDriver ui;
    Object listener;
};

TEST_F(DebugTools, KeysAnswerOnlyInDebugModeAndOnlyAsTheirCombination) {
    const DebugKey combination(KeyCode::Alpha1, KeyCode::Alpha2);
    EXPECT_EQ(combination.PrintCombination(), "[Alpha1 + Alpha2]");
    EXPECT_EQ(DebugKey(KeyCode::Keypad1).PrintCombination(), "[Keypad1]");
    EXPECT_FALSE(PressedWith(combination, {KeyCode::Alpha1}, KeyCode::Alpha2));

    DebugManager::SetDebugMode(true);
    EXPECT_TRUE(PressedWith(combination, {KeyCode::Alpha1}, KeyCode::Alpha2));
    EXPECT_FALSE(PressedWith(combination, {}, KeyCode::Alpha2));
    // A default key names no key at all, so no press matches it.
    EXPECT_FALSE(PressedWith(DebugKey(), {}, KeyCode::Alpha2));
    // A key of its own is not pressed as a part of a combination with Alt, Control or Shift; one of those is its own.
    EXPECT_TRUE(PressedWith(DebugKey(KeyCode::F5), {}, KeyCode::F5));
    EXPECT_FALSE(PressedWith(DebugKey(KeyCode::F5), {KeyCode::RightAlt}, KeyCode::F5));
    EXPECT_TRUE(PressedWith(DebugKey(KeyCode::RightAlt, KeyCode::F5), {KeyCode::RightAlt}, KeyCode::F5));
    EXPECT_TRUE(PressedWith(DebugKey(KeyCode::RightControl), {}, KeyCode::RightControl));

    // Despite the field's name this silences a combination of number-row keys as well, here Alpha1
    // with Alpha2.
    Manager().ignoreKeypadDebugKeys = true;
    EXPECT_FALSE(PressedWith(combination, {KeyCode::Alpha1}, KeyCode::Alpha2));
    // The manager's own plain key still works.
    ui.Press(KeyCode::RightBracket);
    // False again because the bracket key switched the setting back, which shows that this key is
    // exempt from it.
    EXPECT_FALSE(Manager().ignoreKeypadDebugKeys);
}

TEST_F(DebugTools, EveryWriteOfTheModeIsAnnouncedAndTheConsoleFollowsIt) {
    std::vector<bool> announced;
    DebugManager::DebugModeSwitched.Add(&listener, [&](bool on) { announced.push_back(on); });
    // The mode is off already, so this write changes nothing, yet it must still be announced: the
    // list ends as false, true.
    DebugManager::SetDebugMode(false);
    DebugManager::SetDebugMode(true);
    EXPECT_THAT(announced, testing::ElementsAre(false, true));
    ASSERT_TRUE(Manager().Console());
    EXPECT_TRUE(Manager().Console()->IsActive());

    // The first use of the console keys leaves it shown, the second hides it.
    ui.Hold(KeyCode::BackQuote);
    ui.Press(KeyCode::LeftControl);
    EXPECT_TRUE(Manager().enableConsole && Manager().Console()->IsActive());
    ui.Press(KeyCode::LeftControl);
    ui.Hold(KeyCode::BackQuote, false);
    EXPECT_FALSE(Manager().Console()->IsActive());
}

TEST_F(DebugTools, TheWindowsDrawOnlyInDebugModeAndShareTheirDefaultKey) {
    // Stops the test here if there are fewer than two windows, since the first is read by index
    // and sharing a key takes two.
    ASSERT_GE(Manager().DebugWindows().size(), 2u);
    EXPECT_EQ(Manager().DebugWindows()[0], game.Hub().debugManager);
    EXPECT_EQ(Manager().WindowInfoString(), "Debug Manager [[Keypad1] - to hide]");
    ui.Press(KeyCode::Keypad1);
    EXPECT_FALSE(Manager().AnyDebugWindowsOpen());

    DebugManager::SetDebugMode(true);
    ui.Press(KeyCode::Keypad1);
    // The one press must open the windows that have the default key and no others; DrawGui tells
    // whether a window drew.
    for (const Ref<DebugWindow>& window : Manager().DebugWindows())
        EXPECT_EQ(window->DrawGui(), window->drawKey.PrintCombination() == "[Keypad1]") << window->ClassName();
    DebugManager::SetDebugMode(false);
    // Leaving debug mode stops the drawing but does not close the windows, so they still count as
    // open.
    EXPECT_FALSE(Manager().DrawGui());
    EXPECT_TRUE(Manager().AnyDebugWindowsOpen());
}

// The command's argument says whether cooldowns run while the field says that they do not, so the
// two are opposite: "sc false" sets noSpellCoolDown to true.
TEST_F(DebugTools, TheConsoleSwitchesSpellCooldowns) {
    ConsoleCommands::Current().Run("sc false");
    EXPECT_TRUE(Manager().noSpellCoolDown);
    ConsoleCommands::Current().Run("sc true");
    EXPECT_FALSE(Manager().noSpellCoolDown);
}

TEST_F(DebugTools, OutsideABattleOnlyTheTestMapKeyDoesAnything) {
    DebugManager::SetDebugMode(true);
    ui.Press(KeyCode::KeypadPlus);
    EXPECT_EQ(CountLogged("method is obsolete"), 0);
    // The same keypad key that did nothing alone is now pressed with Alpha2 held, and the message
    // shows that this combination is answered.
    ui.Hold(KeyCode::Alpha2);
    ui.Press(KeyCode::KeypadPlus);
    ui.Hold(KeyCode::Alpha2, false);
    EXPECT_EQ(CountLogged("[DebugManager] method is obsolete"), 1);
}

} // namespace
} // namespace Torvane
