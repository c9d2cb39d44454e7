/*
 * Turns a test's gestures into injected input events, and runs a frame after each so that the game
 * reacts before the next. Names are looked up afresh among the shown widgets on every call and
 * become points in screen pixels. Taps and drags are built from the finger calls, which share a
 * record of where each finger last was.
 */
#include "support/UiDriver.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/immediate/GuiSystem.h"

#include <stdexcept>

namespace Torvane {
namespace {

// Kept apart from the fingers that a test holds down meanwhile.
constexpr int TappingFinger = 100;

// The last part must be the object's own name; the rest may match any ancestor, not just the
// parent. So "Options/Close" also finds a Close that sits in a panel within Options.
bool AnswersTo(Ref<SceneObject> object, std::string_view name) {
    const size_t slash = name.rfind('/');
    if (object->Name() != name.substr(slash + 1)) return false;
    if (slash == name.npos) return true;
    while ((object = object->Parent()))
        if (AnswersTo(object, name.substr(0, slash))) return true;
    return false;
}

} // namespace

UiDriver::UiDriver(std::function<void()> runFrame) : runFrame(std::move(runFrame)) {}

void UiDriver::Frames(int count) {
    while (count-- > 0) runFrame ? runFrame() : World::Current().Step(Time::FixedStep);
}

Ref<SceneObject> UiDriver::Find(const std::string& name) const {
    for (const Ref<UiRect>& rect : SceneObject::FindAllInScenes<UiRect>())
        if (AnswersTo(rect->Host(), name) && Canvas::Shows(rect->Host())) return rect->Host();
    return nullptr;
}

Ref<SceneObject> UiDriver::Get(const std::string& name) const {
    if (const Ref<SceneObject> found = Find(name)) return found;
    throw std::runtime_error(name + " is not on the screen");
}

std::string UiDriver::TextOf(const std::string& name) const { return Get(name)->FindInChildren<Label>()->Text(); }

Vector2 UiDriver::PointOn(const std::string& name, Vector2 share) const {
    const Rect rect = UiRect::Of(Get(name))->ScreenRect();
    return rect.Min() + rect.Size() * share;
}

void UiDriver::FingerDown(int finger, const std::string& name) {
    // Checks what a touch would really hit, so that a covered widget fails the test here. A hit on
    // a child counts, such as the label of a button.
    const Ref<SceneObject> hit = UiSystem::Current().TopHitAt(PointOn(name));
    if (!hit || !hit->IsInside(Get(name)))
        throw std::runtime_error("A touch on " + name + " hits " + (hit ? hit->Path() : "nothing"));
    FingerDown(finger, PointOn(name));
}

void UiDriver::FingerDown(int finger, Vector2 point) {
    Input::Inject(FingerEvent{finger, TouchPhase::Began, fingers[finger] = point});
    Frames();
}

void UiDriver::FingerMove(int finger, Vector2 point) {
    Input::Inject(FingerEvent{finger, TouchPhase::Moved, fingers[finger] = point});
    Frames();
}

void UiDriver::FingerUp(int finger) {
    // The finger lifts where it was last put down or moved to, so callers give no point.
    Input::Inject(FingerEvent{finger, TouchPhase::Ended, fingers[finger]});
    Frames();
}

void UiDriver::Tap(const std::string& name) {
    FingerDown(TappingFinger, name);
    FingerUp(TappingFinger);
}

void UiDriver::TapAt(Vector2 point) {
    FingerDown(TappingFinger, point);
    FingerUp(TappingFinger);
}

void UiDriver::Drag(Vector2 from, Vector2 to) {
    constexpr int Steps = 4;
    FingerDown(TappingFinger, from);
    // Four equal moves: from x = 0 to 100 the finger passes 25, 50 and 75, and reaches 100 before
    // it lifts.
    for (int step = 1; step <= Steps; ++step) FingerMove(TappingFinger, Lerp(from, to, float(step) / Steps));
    FingerUp(TappingFinger);
}

void UiDriver::Hold(KeyCode key, bool down) {
    Input::Inject(KeyEvent{key, down});
    Frames();
}

void UiDriver::Press(KeyCode key) {
    Hold(key);
    Hold(key, false);
}

void UiDriver::Type(const std::string& text) {
    Input::Inject(TextEvent{text});
    Frames();
}

void UiDriver::TapGui(const std::string& label, int index) {
    for (const GuiSystem::DrawnControl& control : GuiSystem::Current().Controls())
        if (control.label == label && index-- == 0) {
            const Vector2 centre = control.placement.Center();
            // The windows measure y from the top and touches from the bottom: on a screen 720
            // high, 100 becomes 620.
            return TapAt({centre.x, float(Screen::Height()) - centre.y});
        }
    throw std::runtime_error("No control '" + label + "' in the testers' windows");
}

bool UiDriver::SeesGui(const std::string& label) const {
    return std::ranges::any_of(GuiSystem::Current().Controls(),
                               [&](const GuiSystem::DrawnControl& control) { return control.label == label; });
}

} // namespace Torvane
