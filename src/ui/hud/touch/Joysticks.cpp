/*
 * Two on-screen sticks turn a finger's offset into inputVector, and a controller turns the stick's
 * direction into held movement inputs for the player. Each stick remembers the finger that pressed
 * it and follows only that one, ignoring it while it is in the right half of the screen, until
 * OnPointerUp() zeroes the input. The fixed stick measures from its background's settled place,
 * the floating one from where the finger landed. The controller polls its stick every frame and
 * also releases it when the player's health reports a death.
 */
#include "ui/hud/touch/Joysticks.h"

#include "actors/input/InputController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "ui/hud/PlayerUI.h"

namespace Torvane {

REGISTER(FixedJoystick);
REGISTER(FloatingJoystick);
REGISTER(MobileJoystickController);

namespace {

// The first finger that came down in this frame, if any.
bool FindNewTouch(ScreenTouch& touch) {
    // When no touch began in this frame, the caller's touch is left as it was.
    for (const ScreenTouch& candidate : Input::Touches())
        if (candidate.phase == TouchPhase::Began) {
            touch = candidate;
            return true;
        }
    return false;
}

Vector2 ScreenPosition(const Ref<UiRect>& rect) { return Vector2(rect->GetTransform()->Position()); }

// Half the rect's width, in pixels and in its own units.
float PixelRadius(const Ref<UiRect>& rect) { return rect->ScreenRect().width / 2; }

} // namespace

void FixedJoystick::Describe(Fields& f) {
    Joystick::Describe(f);
    f("deadZone", deadZone);
}

void FixedJoystick::WhenStarted() { StartRoutine(FindCentre()); }

// The layout settles over the first frames.
Routine FixedJoystick::FindCentre() {
    co_await EndOfFrame();
    co_await EndOfFrame();
    if (background) joystickPosition = ScreenPosition(background);
}

void FixedJoystick::OnPointerDown(const PointerEvent&) {
    if (isDragged) return;
    isDragged = true;
    FindNewTouch(currentTouch);
}

void FixedJoystick::Update() {
    if (!isDragged || !handleRing) return;
    for (const ScreenTouch& touch : Input::Touches()) {
        if (touch.fingerId != currentTouch.fingerId) continue;
        // The right half belongs to the fire and spell buttons.
        if (touch.position.x > Screen::Width() / 2.f) continue;
        Follow(touch.position - joystickPosition, PixelRadius(handleRing));
    }
}

void FixedJoystick::Follow(Vector2 offset, float radius) {
    const float length = Magnitude(offset);
    const Vector2 direction = length <= radius ? offset / radius : Normalized(offset);
    const Vector2 unit = Normalized(offset);
    // Without a dead zone rect, any offset along an axis counts.
    const Vector2 zone = deadZone ? deadZone->ScreenRect().Size() / 2.f : Vector2(0);
    // The input ignores how far the finger is, while the handle's `direction` doesn't. With a
    // radius of 100 and a dead zone 70 wide and high, an offset of (30, 40) has the unit (0.6,
    // 0.8); 30 is within 35 and 40 is not, so the input is (0, 0.8) before ClampToAxes(), and the
    // handle is placed by (0.3, 0.4).
    inputVector = {std::abs(offset.x) > zone.x ? unit.x : 0, std::abs(offset.y) > zone.y ? unit.y : 0};
    ClampToAxes();
    if (handle) handle->SetAnchoredPosition(direction * (handleRing->Width() / 2) * handleTravel);
}

void FixedJoystick::OnPointerUp(const PointerEvent&) {
    isDragged = false;
    inputVector = {};
    if (handle) handle->SetAnchoredPosition({});
    currentTouch = ScreenTouch{.fingerId = 0, .phase = TouchPhase::Began};
}

void FloatingJoystick::Describe(Fields& f) { Joystick::Describe(f); }

void FloatingJoystick::WhenStarted() {
    if (!background) return;
    background->Host()->SetActive(false);
    startingPosition = joystickCenter = ScreenPosition(background);
}

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    if (isDragged || !background) return;
    FindNewTouch(currentTouch);
    // A glide home from the last release may still be running, and it would keep pulling the ring
    // away from the new finger.
    returning.Stop();
    isDragged = true;
    background->Host()->SetActive(true);
    background->GetTransform()->SetPosition(Vector3(event.position, 0));
    if (handle) handle->SetAnchoredPosition({});
    joystickCenter = event.position;
}

void FloatingJoystick::Update() {
    if (!isDragged || !background) return;
    for (const ScreenTouch& touch : Input::Touches()) {
        if (touch.fingerId != currentTouch.fingerId) continue;
        // A finger that slides past the middle is skipped, so the stick keeps its last input until
        // the finger comes back or lifts.
        if (touch.position.x > Screen::Width() / 2.f) continue;
        Follow(touch.position);
    }
}

void FloatingJoystick::Follow(Vector2 touch) {
    const Vector2 offset = touch - joystickCenter;
    const float radius = PixelRadius(background);
    inputVector = Magnitude(offset) <= radius ? offset / radius : Normalized(offset);
    ClampToAxes();
    if (handle) handle->SetAnchoredPosition(inputVector * (background->Width() / 2) * handleTravel);

    // The ring is dragged along so that the finger stays a third of its width from its centre; the input is still
    // measured from where the finger came down.
    const Vector3 at = background->GetTransform()->Position();
    touchToJoystickDistance = Distance(Vector3(touch, 0), at);
    // With a ring 300 pixels wide the reach is 100: a finger 130 away moves the ring 30 towards
    // it, and one 90 away leaves it in place.
    const float reach = background->ScreenRect().width / 3;
    if (touchToJoystickDistance > reach) {
        touchPosition = Vector3(touch, 0);
        background->GetTransform()->SetPosition(at +
                                                Normalized(touchPosition - at) * (touchToJoystickDistance - reach));
    }
}

void FloatingJoystick::OnPointerUp(const PointerEvent&) {
    isDragged = false;
    if (handle) handle->SetAnchoredPosition({});
    inputVector = {};
    currentTouch = ScreenTouch{.fingerId = 0, .phase = TouchPhase::Began};
    if (background) returning = StartRoutine(ReturnHome());
}

Routine FloatingJoystick::ReturnHome() {
    // Each frame covers a share of what is left, so the glide slows as it nears home and the 2
    // pixel limit ends it. At 0.02 seconds a frame the share is 0.2: 100 pixels become 80, then
    // 64.
    while (Distance(Vector2(background->GetTransform()->Position()), startingPosition) > 2) {
        co_await NextFrame();
        const Vector3 at = background->GetTransform()->Position();
        background->GetTransform()->SetPosition(Lerp(at, Vector3(startingPosition, at.z), Time::Delta() * 10));
    }
}

void MobileJoystickController::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("joystick", joystick);
    f("threshold", threshold);
}

void MobileJoystickController::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, &MobileJoystickController::OnHudInit);
}

void MobileJoystickController::OnHudInit() {
    // Kept as a field so that WhenDestroyed() unhooks from the same object that was hooked here.
    health = playerUi->playerController ? playerUi->playerController->health : nullptr;
    if (!health) return;
    health->PreDied.Add(this, &MobileJoystickController::Release);
    health->Died.Add(this, &MobileJoystickController::Release);
}

void MobileJoystickController::Release() {
    // The empty event is enough, since neither stick here reads it on release.
    if (joystick) joystick->OnPointerUp({});
}

void MobileJoystickController::WhenDestroyed() {
    if (!health) return;
    health->PreDied.RemoveAll(this);
    health->Died.RemoveAll(this);
}

void MobileJoystickController::Update() {
    const Ref<InputController> inputController =
        playerUi && playerUi->playerController ? playerUi->playerController->inputController : nullptr;
    if (!joystick || !inputController) return;
    const auto hold = [&](InputType type) {
        if (InputHandle* handle = inputController->FindHandle(type)) handle->OnKeyHold();
    };
    // The axes are tested separately, so diagonals hold two inputs. At a threshold of 0.35, (0.6,
    // 0.8) holds right and forward, while (0.2, 0.9) holds only forward.
    const Vector2 direction = joystick->Direction();
    if (direction.x > threshold) hold(InputType::MoveRight);
    if (direction.x < -threshold) hold(InputType::MoveLeft);
    if (direction.y > threshold) hold(InputType::MoveForward);
    if (direction.y < -threshold) hold(InputType::MoveBack);
}

} // namespace Torvane
