/*
 * Checks how presses, drags and hovering reach UI objects, and which objects lie under a point.
 * PointerDiary writes down each call as a word, and a test plays a gesture through the driver and
 * compares the whole diary, so order counts as much as content. Other tests ask UiSystem for its
 * hits directly, or read a stick and a button held by two fingers.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"

namespace Torvane {
namespace {

class PointerDiary : public Component,
                     public PressHandler,
                     public ClickHandler,
                     public DragHandler,
                     public HoverHandler {
public:
    // Hands over the words and empties the diary, so each check sees only what came since the last
    // one.
    std::string Take() { return std::exchange(heard, {}); }

    void OnPointerEnter(const PointerEvent&) override { heard += "enter "; }
    void OnPointerExit(const PointerEvent&) override { heard += "exit "; }
    void OnPointerDown(const PointerEvent&) override { heard += "down "; }
    void OnPointerUp(const PointerEvent&) override { heard += "up "; }
    void OnPointerClick(const PointerEvent&) override { heard += "click "; }
    void OnBeginDrag(const PointerEvent&) override { heard += "begin "; }
    void OnDrag(const PointerEvent&) override { heard += "drag "; }
    void OnEndDrag(const PointerEvent&) override { heard += "end "; }

private:
    std::string heard;
};

REGISTER(PointerDiary);
REGISTER(TestStick);

struct Pointers : UiTest {
    // The diary sits on the pad and the picture on its child, so a touch on the picture has to
    // find its way up to the parent's handlers.
    Ref<PointerDiary> ShowPad() {
        Show(R"("Pad": {"components": {"UiRect": {"anchor": "BottomLeft", "size": 200}, "PointerDiary": {}},
                        "children": {"Face": {"components": {"Image": {}}}}})");
        return On<PointerDiary>("Pad");
    }
};

TEST_F(Pointers, ThePressedObjectHearsTheWholeGesture) {
    const Ref<PointerDiary> pad = ShowPad();
    // A move of 3 pixels is still a click and no drag. A drag that ends on the pad brings both a
    // click and an end, while one that ends outside it brings no click. A finger that comes down
    // outside and slides in only enters and exits.
    const struct {
        Vector2 from, to;
        const char* heard;
    } cases[] = {{{50, 50}, {53, 50}, "enter down up click exit "},
                 {{50, 50}, {150, 50}, "enter down begin drag up click end exit "},
                 {{50, 50}, {500, 50}, "enter down exit begin drag up end "},
                 {{500, 50}, {50, 50}, "enter exit "}};
    for (const auto& [from, to, heard] : cases) {
        ui.FingerDown(0, from);
        ui.FingerMove(0, to);
        ui.FingerUp(0);
        EXPECT_EQ(pad->Take(), heard);
    }

    ui.FingerDown(0, "Pad");
    // Losing the focus ends the press as lifting the finger would, but without a click.
    Input::Inject(WindowEvent::FocusLost);
    ui.Frames();
    EXPECT_EQ(pad->Take(), "enter down up exit ");

    ui.FingerDown(0, "Pad");
    // Switched off under the finger, the pad still hears the release that belongs to its press,
    // after the exit and without a click.
    pad->Host()->SetActive(false);
    ui.FingerUp(0);
    EXPECT_EQ(pad->Take(), "enter down exit up ");
}

TEST_F(Pointers, TheMouseHoversAndOnlyItsLeftButtonPresses) {
    const Ref<PointerDiary> pad = ShowPad();
    // The pad now fills the whole screen. The mouse stays on it after the click, so no exit
    // follows, unlike with a finger that is lifted.
    On<UiRect>("Pad")->SetSize({1920, 1080});
    Input::Inject(MouseMoveEvent{{50, 50}});
    ui.Press(KeyCode::MouseRight);
    EXPECT_EQ(pad->Take(), "enter ");
    ui.Press(KeyCode::MouseLeft);
    EXPECT_EQ(pad->Take(), "down up click ");
}

TEST_F(Pointers, HitsComeTopmostFirstAndOnlyFromWhatCouldShow) {
    const Ref<SceneObject> above =
        world.Spawn(R"({"name": "Above", "components": {"Canvas": {"order": 1}, "Image": {}}})");
    Show(R"("Faded": {"components": {"Image": {}}},
            "Text": {"components": {"Label": {"text": "x"}}},
            "Off": {"components": {"Canvas": {"enabled": false}}, "children": {"Inside": {"components": {"Image": {}}}}},
            "Disc": {"components": {"Image": {"round": true}}},
            "Clip": {"components": {"UiRect": {"size": 10}, "UiClip": {}},
                     "children": {"Clipped": {"components": {"UiRect": {"size": 3000}, "Image": {}}}}})");
    On<Image>("Faded")->CrossFadeAlpha(0);
    const auto hits = [](Vector2 point) {
        std::string names;
        for (const Ref<SceneObject>& hit : UiSystem::Current().HitsAt(point)) names += hit->Name() + " ";
        return names;
    };
    // The canvas with the higher order comes first although it was spawned first, then later
    // siblings before earlier ones. A picture faded to nothing is still hit, but a label is not,
    // nor anything in a canvas that is off.
    EXPECT_EQ(hits({960, 540}), "Above Clipped Disc Faded ");
    above->FindComponent<Canvas>()->SetEnabled(false);
    On<Canvas>("Off")->SetEnabled(true);
    // In the corner the clip cuts off its large child and the round disc does not reach.
    EXPECT_EQ(hits({5, 5}), "Inside Faded ");
}

TEST_F(Pointers, TwoFingersHoldAStickAndPressAButtonAtOnce) {
    Show(R"("Stick": {"base": "ui/widgets/stick", "components": {"UiRect": {"anchor": "BottomLeft"}, "TestStick": {}}},
            "Fire": {"base": "ui/widgets/round_button", "components": {"UiRect": {"anchor": "BottomRight"}}})");
    int shots = 0;
    On<Button>("Fire")->Clicked.Add([&] { ++shots; });
    ui.FingerDown(0, "Stick");
    // Two heights up is far outside the stick, yet the direction read below has a length of just
    // 1.
    ui.FingerMove(0, ui.PointOn("Stick", {0.5f, 2}));
    ui.FingerDown(1, "Fire");
    // Lifting the second finger must not let go of the stick that the first one still holds.
    ui.FingerUp(1);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(On<TestStick>("Stick")->Direction(), Vector2(0, 1));
    ui.FingerUp(0);
    EXPECT_EQ(On<TestStick>("Stick")->Direction(), Vector2());
}

} // namespace
} // namespace Torvane
