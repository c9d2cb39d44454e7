/*
 * Drives the touch sticks and the hold button with simulated fingers and checks the input that
 * they give. The fixture builds a screen with one stick from a scene description and keeps the
 * stick's ring, from whose centre and width the tests turn canvas units into finger positions in
 * pixels. Spawning the stick therefore comes first in each stick test. A frame is run after the
 * finger events before the stick's direction is read.
 */
#include "ui/hud/touch/Joysticks.h"
#include "actors/input/InputController.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "ui/hud/touch/TouchButtons.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Sticks : testing::Test {
    // A stick in the left half of the screen, with a ring 200 units wide and a dead zone 20 units wide.
    template <class Stick> Ref<Stick> Spawn(const std::string& kind, const std::string& axes = "Both") {
        // `kind` names the component in the scene and so has to match the Stick type asked for,
        // which is what gets looked up at the end. Both kinds get the Dead rect, but only the
        // fixed stick is pointed to it.
        const Ref<SceneObject> screen = world.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}},
          "children": {"Stick": {"components": {"UiRect": {"anchor": [0, 0, 0.5, 1]}, "Image": {"color": "#00000000"},
              ")" + kind + R"(": {"background": "Base", "handleRing": "Base", "handle": "Base/Handle", "axes": ")" +
                                                    axes + R"(")" +
                                                    (kind == "FixedJoystick" ? R"(, "deadZone": "Base/Dead")" : "") +
                                                    R"(}},
            "children": {"Base": {"components": {"UiRect": {"size": 200}, "Image": {}},
              "children": {"Handle": {"components": {"UiRect": {"size": 60}}},
                           "Dead": {"components": {"UiRect": {"size": 20}}}}}}}}})");
        world.Step(0.1f);
        ui.Frames(3);
        base = screen->Child("Stick/Base")->FindComponent<UiRect>();
        return screen->Child("Stick")->FindComponent<Stick>();
    }
    // Read afresh on each call, since the floating stick moves its ring; a test that needs the
    // earlier centre has to keep it in a variable.
    Vector2 Centre() const { return Vector2(base->GetTransform()->Position()); }
    // Pixels per unit of the screen canvas.
    float Scale() const { return base->ScreenRect().width / 200; }

    TestWorld world;
    UiDriver ui;
    // Set by Spawn; Centre and Scale read through it and can't be used earlier.
    Ref<UiRect> base;
};

TEST_F(Sticks, TheFixedStickGivesEachAxisBeyondTheDeadZoneItsFullShare) {
    const Ref<FixedJoystick> stick = Spawn<FixedJoystick>("FixedJoystick");
    const Vector2 centre = Centre();
    ui.FingerDown(0, centre + Vector2(1, 1));
    ui.FingerMove(0, centre + Vector2(100, 5) * Scale());
    ui.Frames(1);
    EXPECT_TRUE(stick->IsDragged());
    // The offset (100, 5) is 100.12 units long and is cut to length 1 before the dead zone drops
    // its vertical part: 100 / 100.12 = 0.9988. The tolerance of 0.001 tells this from a plain 1.
    EXPECT_NEAR(stick->Horizontal(), 0.9988f, 1e-3f);
    // The dead zone counts for each axis on its own: 5 units lie within its half width of 10,
    // though the finger is far outside it.
    EXPECT_EQ(stick->Vertical(), 0);

    // Inside the dead zone on both axes the stick gives nothing, while its handle still shows the finger.
    ui.FingerMove(0, centre + Vector2(6, -4) * Scale());
    ui.Frames(1);
    EXPECT_EQ(stick->Direction(), Vector2(0));
    EXPECT_NE(base->Host()->Child("Handle")->FindComponent<UiRect>()->AnchoredPosition(), Vector2(0));

    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_FALSE(stick->IsDragged());
    EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(Sticks, AHorizontalStickNeverGivesAVerticalInput) {
    const Ref<FixedJoystick> stick = Spawn<FixedJoystick>("FixedJoystick", "Horizontal");
    ui.FingerDown(0, Centre());
    // Mostly upward, so that a vertical input that got through would be plain to see. The 40 units
    // across, of a radius of 100, still give more than 0.3.
    ui.FingerMove(0, Centre() + Vector2(40, 90) * Scale());
    ui.Frames(1);
    EXPECT_GT(stick->Horizontal(), 0.3f);
    EXPECT_EQ(stick->Vertical(), 0);
}

TEST_F(Sticks, TheFloatingStickIsDraggedAlongAndMeasuresFromWhereTheFingerCameDown) {
    const Ref<FloatingJoystick> stick = Spawn<FloatingJoystick>("FloatingJoystick");
    // The ring is hidden only before the first touch; after the release it stays visible, as the
    // last line of this test checks.
    EXPECT_FALSE(base->Host()->IsActiveSelf());
    // (60, 80) is 100 units long, so the ring has to jump by its whole radius to get under the
    // finger.
    const Vector2 down = Centre() + Vector2(60, 80) * Scale();
    ui.FingerDown(0, down);
    EXPECT_TRUE(base->Host()->IsActiveSelf());
    EXPECT_LT(Distance(Centre(), down), 1);

    // Half a radius: half the input.
    ui.FingerMove(0, down + Vector2(50, 0) * Scale());
    ui.Frames(1);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-3f);

    // A radius and a half: the full input, and the ring follows to a third of its width from the finger.
    const Vector2 far = down + Vector2(0, 150) * Scale();
    ui.FingerMove(0, far);
    ui.Frames(1);
    // The finger is 150 units from where it came down, which is cut to 1. Measured from the ring,
    // now 66.7 units below the finger, the input would be only 0.67.
    EXPECT_NEAR(Magnitude(stick->Direction()), 1, 1e-3f);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-3f);
    EXPECT_NEAR(Distance(Centre(), far), 200 * Scale() / 3, 0.5f);

    // A second finger on the stick changes nothing.
    ui.FingerDown(1, Centre());
    ui.Frames(1);
    EXPECT_NEAR(stick->Vertical(), 1, 1e-3f);
    ui.FingerUp(1);

    ui.FingerUp(0);
    ui.Frames(1);
    EXPECT_EQ(stick->Direction(), Vector2(0));
    // The way home may take several frames, so the world runs until the ring is within 2 pixels of
    // its starting position.
    ASSERT_TRUE(world.StepUntil([&] { return Distance(Centre(), stick->StartingPosition()) <= 2; }, 3));
    EXPECT_TRUE(base->Host()->IsActiveSelf());
}

TEST_F(Sticks, AFingerThatStraysIntoTheRightHalfFreezesTheStick) {
    const Ref<FloatingJoystick> stick = Spawn<FloatingJoystick>("FloatingJoystick");
    ui.FingerDown(0, Centre());
    ui.FingerMove(0, Centre() + Vector2(50, 0) * Scale());
    ui.Frames(1);
    const Vector2 held = stick->Direction();
    // Three quarters of the width lies outside the stick's own left half. The finger moves on to
    // the right, so a stick that still followed it would give more than the 0.5 held so far.
    ui.FingerMove(0, Vector2(float(Screen::Width()) * 0.75f, Centre().y));
    ui.Frames(1);
    EXPECT_EQ(stick->Direction(), held);
}

TEST(HoldButton, HoldsOnceAFrameAndReleasesOnce) {
    TestWorld world;
    UiDriver ui;
    const Ref<SceneObject> screen = world.Spawn(R"({"components": {"UiRect": {}, "Canvas": {}},
        "children": {"Fire": {"components": {"UiRect": {"size": 200}, "Image": {}, "ButtonOnHold": {}}}}})");
    world.Step(0.1f);
    const Ref<ButtonOnHold> button = screen->Child("Fire")->FindComponent<ButtonOnHold>();
    int holds = 0, releases = 0;
    button->OnHold.Add([&] { ++holds; });
    button->OnUnPress.Add([&] { ++releases; });
    ui.FingerDown(0, "Fire");
    // Counted from after the press, which may already have fired a hold; the four frames then have
    // to add exactly one each.
    const int before = holds;
    ui.Frames(4);
    EXPECT_EQ(holds - before, 4);
    ui.FingerUp(0);
    // The second frame would show a release that fired again on each frame without a finger.
    ui.Frames(2);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(button->IsHeld());
}

} // namespace
} // namespace Torvane
