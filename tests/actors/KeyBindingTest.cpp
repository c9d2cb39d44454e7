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
    KeyBindingLibrary library;
    library.keyBinds = {{InputType::Jump, KeyCode::Space, KeyCode::None}, {InputType::Jump, KeyCode::J, KeyCode::K}};
    EXPECT_EQ(library.GetKeyCodes(InputType::Jump), (std::array{KeyCode::Space, KeyCode::None}));
    EXPECT_EQ(library.GetKeyCodes(InputType::Walk), (std::array{KeyCode::None, KeyCode::None}));
}

TEST(KeyBindings, AStoredListReplacesTheLibraryOnlyWhenItIsAsLong) {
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
        Preferences::SetString(PreferenceKeys::KeyBindings, c.stored);
        KeyBindingLibrary library;
        library.keyBinds = {{InputType::Jump, KeyCode::Space, KeyCode::None},
                            {InputType::Walk, KeyCode::LeftShift, KeyCode::None}};
        library.LoadData();
        EXPECT_EQ(library.GetKeyCodes(InputType::Jump)[0], c.jump) << c.stored;
    }
}

// The settings list no key that nothing works: each binding of the shipped library is taken by a handle of the
// player, which does something when it goes down, is held or comes up.
TEST(KeyBindings, EachShippedBindingWorksAHandleOfThePlayer) {
    TestGame game;
    const Ref<InputController> input = Load<SceneObject>("actors/player")->FindComponent<InputController>();
    ASSERT_TRUE(input);
    for (const KeyBind& bind : game.Hub().gameData->keyBindingLibrary->keyBinds) {
        const auto handle = std::ranges::find_if(input->handles, [&](const InputHandle& h) {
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

} // namespace
} // namespace Torvane
