#pragma once

#include "engine/input/KeyCode.h"
#include "engine/maths/Vector.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <map>
#include <string>

namespace Torvane {

// Plays the player: touches widgets, presses keys and types, by injected input, and runs the frames that this takes.
// A widget is named by its object, or by several objects above one another, as in "Options/Close". One that is not on
// the screen, or that something else covers, throws.
class UiDriver {
public:
    // By default a frame is one step of the current world.
    explicit UiDriver(std::function<void()> runFrame = {});

    void Frames(int count = 1);

    // Null if it is not shown.
    Ref<SceneObject> Find(const std::string& name) const;
    Ref<SceneObject> Get(const std::string& name) const;
    bool Sees(const std::string& name) const { return bool(Find(name)); }
    // Of the first label on or below it.
    std::string TextOf(const std::string& name) const;
    // In screen pixels; `share` counts from the widget's bottom left.
    Vector2 PointOn(const std::string& name, Vector2 share = Vector2(0.5f)) const;

    void FingerDown(int finger, const std::string& name);
    void FingerDown(int finger, Vector2 point);
    void FingerMove(int finger, Vector2 point);
    void FingerUp(int finger);

    void Tap(const std::string& name);
    void TapAt(Vector2 point);
    void Drag(Vector2 from, Vector2 to);

    // A button, toggle, field or choice of the testers' windows drawn in the last frame, by its text: the first of
    // them, or the one at that index among those of the same text. Throws if there is none.
    void TapGui(const std::string& label, int index = 0);
    bool SeesGui(const std::string& label) const;

    void Hold(KeyCode key, bool down = true);
    void Press(KeyCode key);
    void Type(const std::string& text);

private:
    std::function<void()> runFrame;
    std::map<int, Vector2> fingers;
};

} // namespace Torvane
