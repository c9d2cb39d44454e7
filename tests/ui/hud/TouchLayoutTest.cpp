/*
 * Takes the movable touch controls through moving, resizing, storing, reloading and resetting, on
 * a HUD built from an inline template. Each start destroys the HUD before it and spawns a fresh
 * one, so a changed layout reaches the next match through Preferences. There a place is kept under
 * the control's id, a size under the id followed by "size", and the screen under "lastResolution",
 * all as text. The last test checks the writing and reading of that text without a HUD.
 */
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "support/TestWorld.h"
#include "ui/hud/layout/MovableElements.h"

#include <gtest/gtest.h>

namespace Torvane {

class ButtonOnHold;

namespace {

// Two controls under a panel of the HUD, the first with an icon that takes the pointer and one that does not.
constexpr const char* Hud = R"({"components": {"UiRect": {}, "Canvas": {},
    "MovableElementsController": {"resetButton": "Reset", "sizeSlider": "Size"}},
  "children": {
    "Panel": {"components": {"UiRect": {"anchor": "BottomRight", "position": [-300, 200], "size": [400, 300]}},
      "children": {
        "Fire": {"components": {"UiRect": {"size": 200}, "Image": {}, "MovableElement": {"id": 3}},
          "children": {"Icon": {"components": {"UiRect": {}, "Image": {}}},
                       "Glow": {"components": {"UiRect": {}, "Image": {"takesHits": false}}}}},
        "Jump": {"components": {"UiRect": {"anchor": "TopLeft", "position": [60, -60], "size": 120}, "Image": {},
                                "MovableElement": {"id": 7}}}}},
    "Reset": {"base": "ui/widgets/button"},
    "Size": {"base": "ui/widgets/slider", "components": {"UiRect": {"anchor": "Top"}, "SizeSlider": {"slider": "."},
                                                         "Slider": {"min": 0, "max": 1.5,
        "changed": {"target": ".", "call": "OnSliderValueChanged"}}}}}})";

struct TouchLayout : testing::Test {
    // Every test begins at the same resolution, because a stored layout is dropped when the screen
    // differs from the one it was stored for.
    TouchLayout() { Screen::SetResolution(1280, 720, false); }

    // The HUD of a new match, once its layout has loaded.
    Ref<MovableElementsController> Start() {
        // The old HUD goes at once and not later in a step, so two sets of controls with the same
        // ids never stand together.
        if (hud) hud->DestroyNow();
        hud = world.Spawn(Hud);
        const Ref<MovableElementsController> controller = hud->FindComponent<MovableElementsController>();
        // The layout loads during these steps, so places and sizes mean nothing to a test before
        // them.
        world.Step(3 * Time::FixedStep);
        EXPECT_TRUE(controller->IsLoaded());
        return controller;
    }
    // Looked up anew in the present HUD on each call; a reference kept from before a further start
    // would point into the destroyed one.
    Ref<MovableElement> Element(const std::string& name) const {
        return hud->Child("Panel/" + name)->FindComponent<MovableElement>();
    }
    Vector3 Place(const std::string& name) const { return Element(name)->GetTransform()->Position(); }
    // One finger's whole drag. The press position stays the same throughout, and the last move and
    // the release share one point.
    static void Drag(const Ref<MovableElement>& element, Vector2 from, Vector2 to) {
        element->OnBeginDrag({.fingerId = 0, .position = from, .pressPosition = from, .dragging = true});
        element->OnDrag({.fingerId = 0, .position = to, .pressPosition = from, .dragging = true});
        element->OnEndDrag({.fingerId = 0, .position = to, .pressPosition = from, .dragging = true});
    }

    TestWorld world;
    Ref<SceneObject> hud;
};

TEST_F(TouchLayout, AtFirstEveryControlStaysWhereTheTemplatePutItAndTheResolutionIsKept) {
    Start();
    EXPECT_EQ(Element("Fire")->StartingPosition(), Place("Fire"));
    // Loading alone stores no place: the key appears only once the control has been moved.
    EXPECT_FALSE(Preferences::Has("3"));
    // Width and height are joined with nothing between them, so 1280 and 720 become "1280720".
    EXPECT_EQ(Preferences::GetString("lastResolution"), "1280720");
    // Outside edit mode a drag moves nothing.
    const Vector3 before = Place("Fire");
    Drag(Element("Fire"), Vector2(before), Vector2(before) + Vector2(50, 0));
    EXPECT_EQ(Place("Fire"), before);
}

TEST_F(TouchLayout, AMovedAndResizedControlIsStoredWithAPointAndComesBackInTheNextMatch) {
    Ref<MovableElementsController> controller = Start();
    controller->Toggle();
    // The finger takes the control 10 and 5 off its position and lets go at the same offset from
    // (812.5, 240). The control must land exactly there, keeping its distance to the finger
    // instead of jumping under it.
    const Vector2 grip = Vector2(Place("Fire")) + Vector2(10, 5);
    Drag(Element("Fire"), grip, Vector2(812.5f, 240) + Vector2(10, 5));
    EXPECT_EQ(Preferences::GetString("3"), "812.5;240;0");
    // After the drag the control must hang under its panel again, or a lookup of "Panel/Fire"
    // would find nothing.
    EXPECT_EQ(Element("Fire")->Host()->Parent(), hud->Child("Panel"));

    const Ref<Slider> slider = hud->Child("Size")->FindComponent<Slider>();
    // The slider's value is the scale less 0.5. Here 120 grows to 156, a scale of 1.3, which shows
    // as 0.8; a value of 1 then gives 1.5 times the starting 120, which is 180.
    Element("Jump")->GetRect()->SetSize(Element("Jump")->StartingSize() * 1.3f);
    controller->SelectElement(Element("Jump"));
    EXPECT_NEAR(slider->Value(), 0.8f, 1e-5f);
    // Selecting moves the slider, whose change call resizes the selected control, so the width
    // must come out of that round trip unchanged.
    EXPECT_NEAR(Element("Jump")->GetRect()->Width(), 156, 1e-3f);
    slider->SetValue(1);
    EXPECT_NEAR(Element("Jump")->GetRect()->Width(), 180, 1e-3f);
    EXPECT_EQ(Preferences::GetString("7size"), "180;180");

    // The next match, after a restart.
    Preferences::Save();
    // The save has to come first, since the reload stands for a restart and brings back what was
    // saved.
    Preferences::Reload();
    controller = Start();
    EXPECT_EQ(Place("Fire"), Vector3(812.5f, 240, 0));
    EXPECT_EQ(Element("Jump")->GetRect()->Size(), Vector2(180));
}

TEST_F(TouchLayout, ANewResolutionOrTheResetButtonPutsEveryControlBackAsTheTemplateHasIt) {
    Ref<MovableElementsController> controller = Start();
    const Vector3 home = Place("Fire");
    controller->Toggle();
    Drag(Element("Fire"), Vector2(home), Vector2(300, 300));
    controller->SelectElement(Element("Fire"));
    hud->Child("Size")->FindComponent<Slider>()->SetValue(0.9f);
    // Without a stored size here, the check after the reset that the key is gone would prove
    // nothing.
    ASSERT_TRUE(Preferences::Has("3size"));
    controller->ResetPositions();
    EXPECT_EQ(Place("Fire"), home);
    EXPECT_EQ(Element("Fire")->GetRect()->Size(), Vector2(200));
    EXPECT_FALSE(Preferences::Has("3size"));

    // Moved and resized once more, so that the new resolution has a stored place and size to
    // discard.
    Drag(Element("Fire"), Vector2(home), Vector2(300, 300));
    controller->SelectElement(Element("Fire"));
    hud->Child("Size")->FindComponent<Slider>()->SetValue(0.9f);
    Screen::SetResolution(1024, 768, false);
    controller = Start();
    EXPECT_FALSE(Preferences::Has("3size"));
    // The place key is written again with the default place, while the size key is removed. The
    // place is not compared with home, because the panel hangs on the bottom right corner and may
    // stand elsewhere on the new screen.
    EXPECT_EQ(Preferences::GetString("3"), TouchLayoutPrefs::FormatPosition(Place("Fire")));
    EXPECT_EQ(Element("Fire")->GetRect()->Size(), Vector2(200));
    EXPECT_EQ(Preferences::GetString("lastResolution"), "1024768");
}

TEST_F(TouchLayout, AStoredValueThatDoesNotReadIsSkippedAndTheOthersStillLoad) {
    // The first start gives the home place and leaves the resolution stored, so the second takes
    // the values below as belonging to this screen.
    Start();
    const Vector3 home = Place("Fire");
    Preferences::SetString("3", "812,5;240;0");
    Preferences::SetString("7", "100;200;0");
    Preferences::SetString("7size", "big");
    Start();
    EXPECT_EQ(Place("Fire"), home);
    // Place and size are read apart: Jump takes its stored place although its size, "big", is
    // refused and stays at the template's 120.
    EXPECT_EQ(Place("Jump"), Vector3(100, 200, 0));
    EXPECT_EQ(Element("Jump")->GetRect()->Size(), Vector2(120));
}

TEST_F(TouchLayout, EditModeLeavesOnlyTheControlToThePointerAndGivesTheIconsTheirRaysBack) {
    const Ref<MovableElementsController> controller = Start();
    const Ref<Image> icon = hud->Child("Panel/Fire/Icon")->FindComponent<Image>();
    const Ref<Image> glow = hud->Child("Panel/Fire/Glow")->FindComponent<Image>();
    controller->Toggle();
    EXPECT_FALSE(icon->takesHits);
    EXPECT_TRUE(hud->Child("Reset")->IsActiveSelf());
    controller->Toggle();
    EXPECT_TRUE(icon->takesHits);
    // Glow took no hits in the template, so leaving edit mode must give each image its former
    // setting and not simply switch all of them on.
    EXPECT_FALSE(glow->takesHits);
    EXPECT_FALSE(hud->Child("Reset")->IsActiveSelf());
}

TEST(TouchLayoutPrefs, NumbersAreWrittenWithAPointAndReadBackOnlyWhenWhole) {
    EXPECT_EQ(TouchLayoutPrefs::FormatPosition({812.5f, 240, -0.25f}), "812.5;240;-0.25");
    // Seven significant digits are kept and no exponent is used: 1234567.8 becomes 1234568, and
    // 0.1 shows no trailing float digits.
    EXPECT_EQ(TouchLayoutPrefs::FormatSize({1234567.8f, 0.1f}), "1234568;0.1");
    EXPECT_EQ(TouchLayoutPrefs::FormatResolution(1920, 1080), "19201080");
    EXPECT_EQ(TouchLayoutPrefs::ParsePosition("812.5;240;0"), Vector3(812.5f, 240, 0));
    // One bad part refuses the whole text: a decimal comma, two numbers for three, nothing at all,
    // a letter, a number that is not finite, or a gap between separators.
    for (const char* bad : {"812,5;240;0", "1;2", "", "1;2;x", "nan;1;2", "1;;2"})
        EXPECT_FALSE(TouchLayoutPrefs::ParsePosition(bad)) << bad;
    EXPECT_EQ(TouchLayoutPrefs::ParseSize("180;180"), Vector2(180));
}

} // namespace
} // namespace Torvane
