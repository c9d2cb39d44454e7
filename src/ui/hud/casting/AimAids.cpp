/*
 * Cancels a cast when a dragged stick comes back to its start, and resets the focus mark of the
 * aiming overlay. The floating element's position updates drive CheckPosition, which compares the
 * distance from the start with half the width of the cancel image. Two flags carry the gesture
 * from one update to the next: canCancel arms the cancel, and isCancel tells other code that the
 * finger is back home. Lifting the finger clears both.
 */
#include "ui/hud/casting/AimAids.h"

#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "engine/ui/graphics/Image.h"
#include "spells/controller/SpellController.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/spells/SpellSlotView.h"
#include "ui/hud/touch/FloatingElement.h"

namespace Torvane {

REGISTER(CancelCastOnStartPositionUi);
REGISTER(AimHelperUI);

void CancelCastOnStartPositionUi::Describe(Fields& f) { f("floatingElement", floatingElement); }

void CancelCastOnStartPositionUi::WhenStarted() {
    if (floatingElement) floatingElement->OnPositionUpdated.Add(this, &CancelCastOnStartPositionUi::CheckPosition);
}

void CancelCastOnStartPositionUi::WhenDestroyed() {
    if (floatingElement) floatingElement->OnPositionUpdated.RemoveAll(this);
}

void CancelCastOnStartPositionUi::CheckPosition() {
    if (!floatingElement || !floatingElement->cancelImage) return;
    const float distance = floatingElement->DistanceFromStartingPosition();
    const float radius = floatingElement->cancelImage->GetRect()->ScreenRect().width / 2;
    // With an image 100 wide the radius is 50: a drag out to 60 arms the cancel and a return to 40
    // fires it. A press that never left the circle returns at the second branch, so a plain tap
    // cancels nothing.
    if (distance > radius) {
        isCancel = false;
        canCancel = true;
    } else if (!canCancel) {
        return;
    }
    if (canCancel && distance < radius) {
        // Set before the cast is cancelled, so that code hearing of the cancellation can already
        // tell it came from the stick's return.
        isCancel = true;
        CancelCast();
    }
}

void CancelCastOnStartPositionUi::CancelCast() {
    const Ref<SpellSlotView> view = floatingElement ? floatingElement->spellSlotView : nullptr;
    const Ref<PlayerUI> ui = view ? view->playerUi : nullptr;
    if (ui && ui->playerController && ui->playerController->spellController)
        ui->playerController->spellController->CancelCast();
    // Disarmed until the finger leaves the circle again, or further updates inside it would cancel
    // once more.
    canCancel = false;
}

void CancelCastOnStartPositionUi::OnPointerUp(const PointerEvent&) {
    isCancel = false;
    canCancel = false;
}

void AimHelperUI::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("aimMarker", aimMarker);
    f("weaponRadiusMarker", weaponRadiusMarker);
    f("focus", focus);
    f("aimMarkerImage", aimMarkerImage);
    f("weaponRadiusImage", weaponRadiusImage);
    f("focusImage", focusImage);
}

void AimHelperUI::DescribeOperations(Operations& op) {
    op("FocusSizeReset", &AimHelperUI::FocusSizeReset);
    op("FocusSizeDecrease", &AimHelperUI::FocusSizeDecrease);
}

void AimHelperUI::WhenStarted() {
    if (playerUi && playerUi->playerController) spellController = playerUi->playerController->spellController;
    cam = Camera::Main();
}

void AimHelperUI::FocusSizeReset() {
    StopAllRoutines();
    if (focus) focus->SetSize(Vector2(128));
    if (focusImage) focusImage->color = Colors::Red;
}

void AimHelperUI::FocusSizeDecrease() { StopAllRoutines(); }

} // namespace Torvane
