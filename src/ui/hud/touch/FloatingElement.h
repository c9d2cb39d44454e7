#pragma once

#include "engine/input/InputState.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

class Image;
class Spell;
class SpellSlotView;

// The stick on a spell button: pressed, the button follows its finger within a circle, and the spell aims by it.
class FloatingElement : public UiElement, public PressHandler {
public:
    // Every frame while dragged, after it moved.
    Event<> OnPositionUpdated;
    Ref<Image> radiusImage, cancelImage;
    Ref<SpellSlotView> spellSlotView;
    bool logicEnabled = true;
    // The circle's diameter: layout units until the stick starts, screen pixels after.
    float maxDistance = 200;

    void Describe(Fields& f) override;

    void OnPointerDown(const PointerEvent& event) override;
    // Also called with nothing, by whoever has to let go of the stick.
    void OnPointerUp(const PointerEvent& event) override;
    void CheckSpell(Ref<Spell> spell);
    void Init();

    float MaxRadius() const { return maxDistance * 0.5f; }
    float DistanceFromStartingPosition() const;
    float DistanceFromStartingPosition01() const { return DistanceFromStartingPosition() / MaxRadius(); }
    float DistanceFromStartingPositionY01() const;
    float DistanceFromCurrentTouchPositionY() const;
    Vector2 InputVector() const { return inputVector; }
    Vector2 StartingPosition() const { return startingPosition; }
    bool IsInited() const { return isInited; }
    bool IsDragged() const { return isDragged; }
    bool VerticalFixed() const { return verticalFixed; }

private:
    void WhenStarted() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;
    void Update() override;
    Routine StartUp();
    void Release();
    void ShowHints(float alpha);
    Vector2 Position() const;
    void PlaceAt(Vector2 point);
    void TakeRestingPlace();
    void FollowRestingPlace();
    // Whether the button's spell may start aiming now.
    bool SpellAllowsDrag() const;

    Vector2 startingPosition, inputVector, direction;
    // The resting place in the parent's own units, which a change of the screen's size keeps.
    Vector3 restInParent;
    ScreenTouch currentTouch{.fingerId = 0, .phase = TouchPhase::Began}, touch;
    Ref<UiRect> rectTransform;
    bool isInited = false, isDragged = false, verticalFixed = false;
};

} // namespace Torvane
