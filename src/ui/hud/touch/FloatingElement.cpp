/*
 * Turns a spell button into a drag stick: a press picks a finger, each frame moves the button
 * after that finger within a circle, and a release puts it back at rest. Start-up waits three
 * frames before Init() records the resting place and converts the circle to pixels; until then
 * Update() does nothing. A change of focus or pause, or being disabled, ends a drag just as a
 * lifted finger does. The spell in the slot decides whether a drag may begin and whether it runs
 * on both axes or only upwards.
 */
#include "ui/hud/touch/FloatingElement.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/graphics/Image.h"
#include "spells/aiming/EnvironmentAimers.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/spells/SpellSubViews.h"
#include "ui/menus/settings/ResolutionSettings.h"

namespace Torvane {

REGISTER(FloatingElement);

void FloatingElement::Describe(Fields& f) {
    f("onPositionUpdated", OnPositionUpdated);
    f("radiusImage", radiusImage);
    f("cancelImage", cancelImage);
    f("spellSlotView", spellSlotView);
    f("logicEnabled", logicEnabled);
    f("maxDistance", maxDistance);
}

void FloatingElement::WhenStarted() {
    World::Current().FocusChanged.Add(this, [this](bool) { Release(); });
    World::Current().PauseChanged.Add(this, [this](bool) { Release(); });
    StartRoutine(StartUp());
}

// The layout settles over the first frames.
Routine FloatingElement::StartUp() {
    for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();
    Init();
    if (!spellSlotView) co_return;
    spellSlotView->OnSpellLoaded.Add(this, &FloatingElement::CheckSpell);
    const Shared<SpellSlot>& slot = spellSlotView->spellSlot;
    CheckSpell(slot ? slot->spell : nullptr);
}

void FloatingElement::Init() {
    rectTransform = GetRect();
    TakeRestingPlace();
    // The image takes its size in layout units, so this has to come before maxDistance is divided
    // into screen pixels. With a coefficient of 0.5, a diameter of 200 becomes 400 and MaxRadius()
    // returns 200. Each call divides again, so Init() must run only once.
    if (radiusImage) radiusImage->GetRect()->SetSize(Vector2(maxDistance));
    ShowHints(0);
    maxDistance /= ResolutionSettings::ScaleCoefficientX();
    isInited = true;
}

void FloatingElement::CheckSpell(Ref<Spell> spell) {
    // A spell aimed by its distance alone is only drawn upwards.
    verticalFixed = spell && spell->FindComponent<AdjustableDistanceEnvironmentAimer>();
}

Vector2 FloatingElement::Position() const { return Vector2(GetTransform()->Position()); }

void FloatingElement::TakeRestingPlace() {
    startingPosition = Position();
    if (const Ref<SceneObject> parent = Host()->Parent())
        restInParent = parent->GetTransform()->InverseTransformPoint(GetTransform()->Position());
}

// Where the layout has the element at rest now, the screen having changed under a held thumb or not.
void FloatingElement::FollowRestingPlace() {
    if (const Ref<SceneObject> parent = Host()->Parent())
        startingPosition = Vector2(parent->GetTransform()->TransformPoint(restInParent));
}

void FloatingElement::PlaceAt(Vector2 point) { GetTransform()->SetPosition(Vector3(point, 0)); }

void FloatingElement::ShowHints(float alpha) {
    if (radiusImage) radiusImage->CrossFadeAlpha(alpha);
    if (cancelImage) cancelImage->CrossFadeAlpha(alpha);
}

// With no slot view the button may always drag. Otherwise a reloading spell blocks it, and so does
// a charge that isn't charged yet; an empty slot or a missing charge view is no obstacle in
// itself.
bool FloatingElement::SpellAllowsDrag() const {
    if (!spellSlotView) return true;
    const Shared<SpellSlot>& slot = spellSlotView->spellSlot;
    if (slot && slot->spell && slot->spell->IsReloading()) return false;
    const Ref<SpellChargeView> chargeView = spellSlotView->spellChargeView;
    return !(chargeView && chargeView->HasCharge() && !chargeView->GetCharge()->IsCharged());
}

void FloatingElement::OnPointerDown(const PointerEvent&) {
    if (!logicEnabled || isDragged || !IsEnabled() || !SpellAllowsDrag()) return;
    // At rest the stick is where the layout puts it, which a change of the screen's size moves.
    if (isInited) TakeRestingPlace();
    isDragged = true;
    // The held button and its hints lie over the other buttons that it passes.
    if (const Ref<SceneObject> well = Host()->Parent(); well && well->Parent())
        well->SetSiblingIndex(well->Parent()->ChildCount() - 1);
    for (const ScreenTouch& candidate : Input::Touches())
        if (candidate.phase == TouchPhase::Began) {
            currentTouch = candidate;
            break;
        }
    ShowHints(1);
}

void FloatingElement::Update() {
    if (!isInited || !logicEnabled || !isDragged) return;
    FollowRestingPlace();
    const float radius = MaxRadius();
    for (const ScreenTouch& each : Input::Touches()) {
        if (each.fingerId != currentTouch.fingerId) continue;
        touch = each;
        Vector2 offset;
        if (verticalFixed) {
            // With a radius of 100, a finger 150 pixels above rest gives (0, 100) and one 30 below
            // gives (0, 0). inputVector isn't written in this branch, so the pull has to be read
            // from the vertical distances.
            offset = Vector2(0, std::clamp(touch.position.y - startingPosition.y, 0.f, radius));
        } else {
            direction = touch.position - startingPosition;
            // Inside the circle the vector grows with distance, outside it has length 1. With a
            // radius of 100, (30, 40) gives (0.3, 0.4), while (300, 400) gives (0.6, 0.8) and puts
            // the button at (60, 80) from rest.
            inputVector = Magnitude(direction) > radius ? Normalized(direction) : direction / radius;
            offset = inputVector * radius;
        }
        PlaceAt(startingPosition + offset);
    }
    OnPositionUpdated();
}

void FloatingElement::OnPointerUp(const PointerEvent&) {
    if (!logicEnabled || !IsEnabled() || !rectTransform) return;
    isDragged = false;
    inputVector = {};
    PlaceAt(startingPosition);
    ShowHints(0);
}

// Focus and pause changes call this in both directions, so the test keeps them from touching a
// button that nobody holds.
void FloatingElement::Release() {
    if (isDragged) OnPointerUp({});
}

void FloatingElement::WhenEnabled() { ShowHints(0); }

void FloatingElement::WhenDisabled() {
    // Still enabled, so that the release counts.
    if (!isDragged || !logicEnabled || !rectTransform) return;
    isDragged = false;
    inputVector = {};
    PlaceAt(startingPosition);
    ShowHints(0);
}

void FloatingElement::WhenDestroyed() {
    World::Current().FocusChanged.RemoveAll(this);
    World::Current().PauseChanged.RemoveAll(this);
    if (spellSlotView) spellSlotView->OnSpellLoaded.RemoveAll(this);
}

float FloatingElement::DistanceFromStartingPosition() const { return Distance(Position(), startingPosition); }

// Measures the button, which Update() keeps inside the circle, so a drag yields 0 to 1: 50 pixels
// up at a radius of 100 is 0.5, and anything below rest is 0.
float FloatingElement::DistanceFromStartingPositionY01() const {
    return std::max(0.f, Position().y - startingPosition.y) / MaxRadius();
}

// Measures the finger instead of the button, so it can exceed the radius. It uses the last touch
// that Update() matched, which a release doesn't clear.
float FloatingElement::DistanceFromCurrentTouchPositionY() const {
    return std::max(0.f, touch.position.y - startingPosition.y);
}

} // namespace Torvane
