/*
 * Feeds made-up device events into Input and checks the state that game code sees one frame later.
 * Frame queues its events, steps the world once so that Input takes them in, and returns the
 * touches. State carries over between the calls of one test, so their order matters: a key stays
 * held until a later frame releases it.
 */
#include "engine/input/Input.h"

#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using enum TouchPhase;
using testing::ElementsAre;
using testing::Pair;

struct InputTest : testing::Test {
    // Runs a frame with these events and gives each touch's finger and phase.
    std::vector<std::pair<int, TouchPhase>> Frame(const std::vector<InputEvent>& events = {}) {
        for (const InputEvent& event : events) Input::Inject(event);
        world.Step(Time::FixedStep);
        std::vector<std::pair<int, TouchPhase>> touches;
        for (const ScreenTouch& touch : Input::Touches()) touches.emplace_back(touch.fingerId, touch.phase);
        return touches;
    }

    TestWorld world;
};

TEST_F(InputTest, FingersKeepTheirIdsAndAQuickTapShowsEveryPhase) {
    // A finger shows one change of phase per frame. Its Ended waits for the second frame and its
    // new Began for the third, so even a tap within one frame is seen whole.
    EXPECT_THAT(Frame({FingerEvent{70, Began}, FingerEvent{71, Began}, FingerEvent{70, Ended}, FingerEvent{70, Began}}),
                ElementsAre(Pair(0, Began), Pair(1, Began)));
    EXPECT_THAT(Frame(), ElementsAre(Pair(0, Ended), Pair(1, Stationary)));
    // Finger 70 gets the freed id 0 again, but comes after the older touch in the list.
    EXPECT_THAT(Frame({FingerEvent{71, Moved, {3, 0}}, FingerEvent{71, Moved, {5, 2}}}),
                ElementsAre(Pair(1, Moved), Pair(0, Began)));
    // The events carry positions, so both moves together make (5, 2), not the sum (8, 2).
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(5, 2));
}

TEST_F(InputTest, AKeyGoesDownOnceHoweverOftenItRepeats) {
    const auto state = [] {
        return std::array{Input::KeyDown(KeyCode::W), Input::KeyHeld(KeyCode::W), Input::KeyUp(KeyCode::W)};
    };
    Frame({KeyEvent{KeyCode::W}});
    EXPECT_THAT(state(), ElementsAre(true, true, false));
    // The repeat is no new KeyDown, though it still counts as a keystroke, which text entry needs.
    Frame({KeyEvent{KeyCode::W}});
    EXPECT_THAT(state(), ElementsAre(false, true, false));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
    EXPECT_EQ(Input::Axis(InputAxis::Vertical), 1);
    Frame({KeyEvent{KeyCode::W, false}, KeyEvent{KeyCode::Escape}});
    EXPECT_THAT(state(), ElementsAre(false, false, true));
    // Escape alone is no cancel key; the two codes that are get their own test.
    EXPECT_FALSE(Input::CancelDown());
    // Stored bindings can hold any number.
    EXPECT_FALSE(Input::KeyHeld(KeyCode(-3)) || Input::KeyHeld(KeyCode(9000)));
}

TEST_F(InputTest, AGamepadsStickJoinsTheKeysAndItsBackButtonCancels) {
    Frame({AxisEvent{GamepadAxis::LeftX, 0.75f}, KeyEvent{KeyCode::D}, AxisEvent{GamepadAxis::RightTrigger, 0.5f}});
    // The stick's 0.75 and the key's 1 would add up to 1.75.
    EXPECT_EQ(Input::Axis(InputAxis::Horizontal), 1) << "clamped";
    EXPECT_EQ(Input::Axis(GamepadAxis::RightTrigger), 0.5f);
    Frame({KeyEvent{KeyCode::D, false}, AxisEvent{GamepadAxis::LeftX, -0.25f}});
    EXPECT_EQ(Input::Axis(InputAxis::Horizontal), -0.25f);

    for (const KeyCode cancel : {KeyCode::GamepadBack, KeyCode::Back}) {
        Frame({KeyEvent{cancel}});
        EXPECT_TRUE(Input::CancelDown()) << EnumName(cancel);
        // Without the release the key would stay held, and CancelDown has to be true for the first
        // frame only.
        Frame({KeyEvent{cancel, false}});
        EXPECT_FALSE(Input::CancelDown());
    }
    EXPECT_EQ(EnumName(KeyCode::None), "None");
    EXPECT_EQ(int(KeyCode::None), 0);
    EXPECT_EQ(ParseEnum<KeyCode>("KeypadPlus"), KeyCode(87)) << "stored bindings keep their numbers";
}

TEST_F(InputTest, TheRightButtonTurnsMouseMotionIntoATouchOnTheRightHalf) {
    Frame({MouseMoveEvent{{10, 10}}, KeyEvent{KeyCode::MouseRight}});
    const Vector2 start = Input::Touches().at(0).position;
    // The touch begins in the right half although the pointer is at (10, 10).
    EXPECT_GT(start.x, Screen::Width() / 2);

    EXPECT_THAT(Frame({MouseMoveEvent{{0, 10}, {-5000, 0}}, KeyEvent{KeyCode::MouseLeft}}),
                ElementsAre(Pair(0, Moved), Pair(1, Began)));
    // Only the relative motion moves this touch, and it may leave the screen.
    EXPECT_EQ(Input::Touches()[0].position, start - Vector2(5000, 0));
    // While the right button is held the pointer keeps its place, so the left button's touch
    // starts at (10, 10) and not at the event's (0, 10).
    EXPECT_EQ(Input::Touches()[1].position, Vector2(10, 10));
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    std::vector<bool> focus;
    world.FocusChanged.Add([&](bool focused) { focus.push_back(focused); });
    Frame({KeyEvent{KeyCode::A}, FingerEvent{1, Began}});
    // The touch ends as Cancelled rather than Ended, so that game code can tell it from a finger
    // lifted on purpose.
    EXPECT_THAT(Frame({WindowEvent::FocusLost}), ElementsAre(Pair(0, Cancelled)));
    EXPECT_TRUE(Input::KeyUp(KeyCode::A));
    EXPECT_THAT(focus, ElementsAre(false));
    Frame({WindowEvent::QuitRequested});
    EXPECT_FALSE(Input::AnyKeyHeld());
    EXPECT_TRUE(world.IsQuitting());
}

} // namespace
} // namespace Torvane
