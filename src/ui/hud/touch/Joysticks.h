#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/Routine.h"
#include "engine/ui/widgets/Joystick.h"

namespace Torvane {

class Health;
class PlayerUI;

// A stick that stays where the layout puts it. Any offset beyond its dead zone on an axis gives that axis its full
// share of a unit direction.
class FixedJoystick : public Joystick {
public:
    Ref<UiRect> deadZone;

    void Describe(Fields& f) override;
    bool IsDragged() const override { return isDragged; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // For a finger at `offset` pixels from the centre, with a ring `radius` pixels wide.
    void Follow(Vector2 offset, float radius);

private:
    void WhenStarted() override;
    void Update() override;
    Routine FindCentre();

    Vector2 joystickPosition;
    ScreenTouch currentTouch{.fingerId = 0, .phase = TouchPhase::Began};
    bool isDragged = false;
};

// A stick that comes to where the finger goes down, is dragged along by it, and glides home after.
class FloatingJoystick : public Joystick {
public:
    void Describe(Fields& f) override;
    bool IsDragged() const override { return isDragged; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // The background's resting place, in screen pixels.
    Vector2 StartingPosition() const { return startingPosition; }

private:
    void WhenStarted() override;
    void Update() override;
    void Follow(Vector2 touch);
    Routine ReturnHome();

    Vector2 joystickCenter, startingPosition;
    ScreenTouch currentTouch{.fingerId = 0, .phase = TouchPhase::Began};
    bool isDragged = false;
    float touchToJoystickDistance = 0;
    Vector3 touchPosition;
    RoutineHandle returning;
};

// Moves the local player with the HUD's stick: each share of its direction beyond the threshold holds that way's input.
class MobileJoystickController : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<Joystick> joystick;
    float threshold = 0.35f;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnHudInit();
    // A downed or dead player lets go of the stick.
    void Release();

    Ref<Health> health;
};

} // namespace Torvane
