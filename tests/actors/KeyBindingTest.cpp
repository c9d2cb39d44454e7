/*
 * Checks the path from a stored or shipped key binding to an action in the game. A
 * KeyBindingLibrary maps each input to a key and an alternative key, and may take its list from
 * Preferences. The InputController's handles get their keys from those bindings, and a press
 * reaches a handle's events only while the current input layer is among its working layers. The
 * game's hub keeps two libraries, one to change and one to reset from, so edits to the first must
 * not show in the second.
 */
#include "actors/input/InputController.h"
#include "actors/input/InputManager.h"
#include "actors/input/KeyBindings.h"
#include "engine/platform/Preferences.h"
#include "foundation/PreferenceKeys.h"
#include "shell/data/GameData.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(KeyBindings, AnUnboundInputGivesTwoEmptyKeysAndTheFirstOfTwoBindingsWins) {
    // No game is needed here, as the lookup works on the list alone. Jump is bound twice and gives
    // Space from the first entry, with J and K ignored. Walk is in no entry and gives two None
    // keys, so callers always get a pair and need no check for a missing binding.
    KeyBindingLibrary library;
    library.keyBinds = {{InputType::Jump, KeyCode::Space, KeyCode::None}, {InputType::Jump, KeyCode::J, KeyCode::K}};
    EXPECT_EQ(library.GetKeyCodes(InputType::Jump), (std::array{KeyCode::Space, KeyCode::None}));
    EXPECT_EQ(library.GetKeyCodes(InputType::Walk), (std::array{KeyCode::None, KeyCode::None}));
}

TEST(KeyBindings, AStoredListReplacesTheLibraryOnlyWhenItIsAsLong) {
    // The library below holds two bindings. The first stored list has two as well and is taken,
    // which turns Jump from Space into G. The second has only one, and taking it would leave Walk
    // without a key, so Space stays. The third is valid JSON but no list, and changes nothing
    // either.
    const struct {
        std::string stored;
        KeyCode jump;
    } cases[] = {
        {R"([{"inputLayer": 4, "keyCode": 10, "altKeyCode": 0}, {"inputLayer": 30, "keyCode": 11, "altKeyCode": 0}])",
         KeyCode::G},
        {R"([{"inputLayer": 4, "keyCode": 10, "altKeyCode": 0}])", KeyCode::Space},
        {R"({"not": "a list"})", KeyCode::Space},
    };
    for (const auto& c : cases) {
        // The text has to be stored before LoadData, which reads it from the preferences.
        Preferences::SetString(PreferenceKeys::KeyBindings, c.stored);
        KeyBindingLibrary library;
        library.keyBinds = {{InputType::Jump, KeyCode::Space, KeyCode::None},
                            {InputType::Walk, KeyCode::LeftShift, KeyCode::None}};
        library.LoadData();
        EXPECT_EQ(library.GetKeyCodes(InputType::Jump)[0], c.jump) << c.stored;
    }
}

// The settings change the working keys, and their reset brings back the shipped ones, which nothing changes.
TEST(KeyBindings, TheDefaultsStayAsShippedWhenTheWorkingKeysChange) {
    TestGame game;
    const Ref<GameData> data = game.Hub().gameData;
    ASSERT_TRUE(data->keyBindingLibrary && data->defaultKeyBindingLibrary);
    const KeyCode shipped = data->defaultKeyBindingLibrary->keyBinds.at(0).keyCode;
    // Were the two libraries one shared object, this write would show in the defaults too and a
    // reset would have nothing to go back to.
    data->keyBindingLibrary->keyBinds.at(0).keyCode = KeyCode::F9;
    EXPECT_EQ(data->defaultKeyBindingLibrary->keyBinds.at(0).keyCode, shipped);
    EXPECT_EQ(data->defaultKeyBindingLibrary->keyBinds.size(), data->keyBindingLibrary->keyBinds.size());
}

// The settings' key capture refuses a key that some input has already, as the bindings are now, and the empty key.
TEST(KeyBindings, AKeyInUseIsFoundInTheBindingsAsTheyAreNow) {
    TestGame game;
    const Ref<KeyBindingManager> manager = game.Hub().keyBindingManager;
    ASSERT_TRUE(manager);
    // True means that the key is refused, so None counts as being in use.
    EXPECT_TRUE(manager->CheckSameKey(KeyCode::None));
    EXPECT_TRUE(manager->CheckSameKey(KeyCode::UpArrow)) << "an alternative key";
    EXPECT_FALSE(manager->CheckSameKey(KeyCode::F12));
    // F12 was free a moment ago. The manager is not told of this edit, so the answer changes only
    // if it looks at the library at each call.
    game.Hub().gameData->keyBindingLibrary->keyBinds.at(0).keyCode = KeyCode::F12;
    EXPECT_TRUE(manager->CheckSameKey(KeyCode::F12));
}

// The settings list no key that nothing works: each binding of the shipped library is taken by a handle of the
// player, which does something when it goes down, is held or comes up.
TEST(KeyBindings, EachShippedBindingWorksAHandleOfThePlayer) {
    TestGame game;
    const Ref<InputController> input = Load<SceneObject>("actors/player")->FindComponent<InputController>();
    ASSERT_TRUE(input);
    for (const KeyBind& bind : game.Hub().gameData->keyBindingLibrary->keyBinds) {
        const auto handle = std::ranges::find_if(input->handles, [&](const InputHandle& h) {
            // A handle counts as working when something listens to one of its three events, or
            // when it names a layer to enter, which needs no listener.
            return h.inputType == bind.inputLayer && (!h.KeyDown.IsEmpty() || !h.KeyHold.IsEmpty() ||
                                                      !h.KeyUp.IsEmpty() || h.inputLayerId != InputLayerId::None);
        });
        EXPECT_NE(handle, input->handles.end()) << bind.KeyName();
    }
}

TEST(InputHandles, TakeTheirBoundKeysAndFireOnlyInTheirWorkingLayers) {
    TestGame game;
    const Ref<InputController> input = game.Spawn(R"({"components": {"InputController": {"handles": [
        {"inputType": "Jump", "key": "X", "workingLayers": ["Battle"]},
        {"inputType": "CameraMoveUp", "key": "Y", "workingLayers": ["Battle"]}]}}})")
                                           ->FindComponent<InputController>();
    // Jump gives up the X of its own data for the bound Space. CameraMoveUp keeps its Y, and the
    // alternative key, which the data leaves out, becomes Y as well.
    EXPECT_EQ(input->FindHandle(InputType::Jump)->key, KeyCode::Space);
    EXPECT_EQ(input->FindHandle(InputType::CameraMoveUp)->key, KeyCode::Y);
    EXPECT_EQ(input->FindHandle(InputType::CameraMoveUp)->altKey, KeyCode::Y);
    int jumps = 0;
    input->FindHandle(InputType::Jump)->KeyDown.Add([&] { ++jumps; });
    InputManager::SwitchLayer(InputLayerId::UI);
    input->Press(InputType::Jump);
    EXPECT_EQ(jumps, 0);
    InputManager::SwitchLayer(InputLayerId::Battle);
    input->Press(InputType::Jump);
    EXPECT_EQ(jumps, 1);
}

// The bag's key opens the bag from the battle and closes it again, also when something else opened it; where it does
// not work it does nothing.
TEST(InputHandles, ALayersKeyEntersItThenLeavesItAndNoPressIsLost) {
    TestGame game;
    const Ref<InputController> input = game.Spawn(R"({"components": {"InputController": {"handles": [
        {"inputType": "OpenInventory", "inputLayerId": "Inventory", "key": "Tab", "workingLayers": ["Battle", "Inventory"]}]}}})")
                                           ->FindComponent<InputController>();
    int presses = 0;
    input->FindHandle(InputType::OpenInventory)->KeyDown.Add([&] { ++presses; });
    const auto press = [&] {
        input->Press(InputType::OpenInventory);
        return GameManager::instance->inputManager->CurrentLayer()->layerId;
    };
    InputManager::SwitchLayer(InputLayerId::UI);
    // UI is not among the handle's working layers, so the press neither switches the layer nor
    // reaches KeyDown.
    EXPECT_EQ(press(), InputLayerId::UI);
    EXPECT_EQ(presses, 0);
    InputManager::SwitchLayer(InputLayerId::Battle);
    EXPECT_EQ(press(), InputLayerId::Inventory);
    EXPECT_EQ(press(), InputLayerId::Battle);
    // The bag is entered here without its key. A handle that kept its own open or closed state
    // would now be out of step, and the next press would fail to leave.
    InputManager::SwitchLayer(InputLayerId::Inventory);
    EXPECT_EQ(press(), InputLayerId::Battle);
    EXPECT_EQ(press(), InputLayerId::Inventory);
    // Four presses in a working layer give four events, whether they entered the bag or left it.
    // The one under UI is not among them.
    EXPECT_EQ(presses, 4);
}

} // namespace
} // namespace Torvane
