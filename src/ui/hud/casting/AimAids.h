#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

namespace Torvane {

class Camera;
class FloatingElement;
class Image;
class PlayerUI;
class SpellController;

// Dragging a spell button's stick back to where it started cancels the cast, once each time the finger comes back.
class CancelCastOnStartPositionUi : public Component, public PressHandler {
public:
    Ref<FloatingElement> floatingElement;

    void Describe(Fields& f) override;

    bool IsCancel() const { return isCancel; }
    void CheckPosition();
    void CancelCast();
    void OnPointerUp(const PointerEvent&) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;

    bool isCancel = false, canCancel = false;
};

// The aiming overlay of the HUD.
class AimHelperUI : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<UiRect> aimMarker, weaponRadiusMarker, focus;
    Ref<Image> aimMarkerImage, weaponRadiusImage, focusImage;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void FocusSizeReset();
    void FocusSizeDecrease();

private:
    void WhenStarted() override;

    Ref<SpellController> spellController;
    Ref<Camera> cam;
};

} // namespace Torvane
