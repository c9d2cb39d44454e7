#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "support/TestGame.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The proving ground's two crates: one that falls by its own gravity, and one that a tester shoves with L.
struct ProvingGroundCrates : testing::Test {
    TestGame game;
    Ref<SceneObject> scene = Instantiate(Load<SceneObject>("scenes/AutoTestMap"));
    Ref<Transform> falling = scene->Find("FallingCrate")->GetTransform();
    Ref<Transform> pushed = scene->Find("PushCrate")->GetTransform();
};

TEST_F(ProvingGroundCrates, OneFallsToTheGroundAndTheOtherSlidesForwardWhenShoved) {
    game.Step(3);
    EXPECT_NEAR(falling->Position().y, 0, 0.2f);
    const Vector3 before = pushed->Position();
    EXPECT_NEAR(before.y, 0, 0.2f);
    Input::Inject(KeyEvent{KeyCode::L, true});
    game.Step(Time::FixedStep);
    Input::Inject(KeyEvent{KeyCode::L, false});
    game.Step(2);
    // Ten at first, fading to nothing in a second: about five.
    EXPECT_NEAR(pushed->Position().z - before.z, 5, 1);
    EXPECT_NEAR(pushed->Position().x, before.x, 0.1f);
    EXPECT_NEAR(pushed->Position().y, 0, 0.2f);
}

} // namespace
} // namespace Torvane
