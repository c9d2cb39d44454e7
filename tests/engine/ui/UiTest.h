/*
 * Gives UI tests a world, an input driver and one spawned screen whose children come from JSON
 * text. Show replaces that screen and runs the UI frames; On then looks widgets up by name beneath
 * it, so Show has to come first.
 */
#pragma once

#include "engine/render/Screen.h"
#include "engine/ui/layout/UiRect.h"
#include "engine/ui/widgets/Joystick.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"

#include <gmock/gmock.h>

namespace Torvane {

// A screen on which one unit is one pixel.
struct UiTest : testing::Test {
    UiTest() { Screen::SetResolution(1920, 1080, false); }

    Ref<SceneObject> Show(const std::string& children) {
        screen = world.Spawn(R"({"base": "ui/widgets/screen", "children": {)" + children + "}}");
        ui.Frames();
        return screen;
    }
    template <class T> Ref<T> On(const std::string& name) { return screen->Descendant(name)->FindComponent<T>(); }

    TestWorld world;
    UiDriver ui;
    Ref<SceneObject> screen;
};

// The least that a stick can be.
class TestStick : public Joystick {
public:
    // On a base 100 wide, a pointer 25 right of the centre gives 0.5.
    void OnDrag(const PointerEvent& event) override {
        const Rect base = GetRect()->ScreenRect();
        inputVector = ClampMagnitude((event.position - base.Center()) / (base.width / 2), 1);
        ClampToAxes();
    }
    void OnPointerUp(const PointerEvent&) override { inputVector = {}; }
};

} // namespace Torvane
