/*
 * Checks how input layers hand over to one another, using a manager spawned from JSON with four
 * layers. Each test begins on the UI layer, changes layers by direct calls or simulated key
 * presses, and reads the current layer back. The enterFromLayers lists hold back a switch key but
 * not a direct toggle.
 */
#include "actors/input/InputManager.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct InputLayers : testing::Test {
    InputLayerId Current() const { return manager->CurrentLayer()->layerId; }

    TestWorld world;
    UiDriver ui;
    // Declared after world because its initializer spawns into it, and members are built in
    // declaration order.
    Ref<InputManager> manager = world
                                    .Spawn(R"({"components": {"InputManager": {"startingLayer": "UI", "layers": [
        {"layerId": "UI", "exitLayerId": "UI"},
        {"layerId": "Battle", "exitLayerId": "Battle", "enterFromLayers": ["UI", "Menu"]},
        {"layerId": "Menu", "exitLayerId": "Battle", "enterFromLayers": ["Battle"], "switchKeys": ["Escape"]},
        {"layerId": "Inventory", "exitLayerId": "Battle", "enterFromLayers": ["Battle"], "switchKeys": ["Tab"]}]}}})")
                                    ->FindComponent<InputManager>();
};

TEST_F(InputLayers, AskingForTheCurrentLayerLeavesItForItsExit) {
    EXPECT_EQ(Current(), InputLayerId::UI);
    // UI names itself as its exit, so leaving it ends where it began.
    manager->ToggleLayer(InputLayerId::UI);
    EXPECT_EQ(Current(), InputLayerId::UI);
    // Menu lists only Battle as an entrance, yet the direct call gets in from UI.
    manager->ToggleLayer(InputLayerId::Menu);
    EXPECT_EQ(Current(), InputLayerId::Menu);
    manager->ToggleLayer(InputLayerId::Menu);
    EXPECT_EQ(Current(), InputLayerId::Battle);
    manager->ToggleLayerForce(InputLayerId::Inventory);
    manager->ToggleCurrentLayerExit();
    EXPECT_EQ(Current(), InputLayerId::Battle);
    EXPECT_TRUE(manager->IsLayerActive(InputLayerId::Battle));
}

TEST_F(InputLayers, ASwitchKeyEntersItsLayerAndThenLeavesIt) {
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(Current(), InputLayerId::UI); // the menu cannot be entered from the UI
    manager->ToggleLayer(InputLayerId::Battle);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(Current(), InputLayerId::Menu);
    ui.Press(KeyCode::Escape);
    EXPECT_EQ(Current(), InputLayerId::Battle);

    // Another layer in between forgets the key, so the next press enters again.
    ui.Press(KeyCode::Tab);
    // Inventory is left here by a call, not by Tab.
    manager->ToggleLayer(InputLayerId::Battle);
    ui.Press(KeyCode::Tab);
    EXPECT_EQ(Current(), InputLayerId::Inventory);
}

} // namespace
} // namespace Torvane
