/*
 * Shows the ammo and clip counts of the player's weapon and animates a fill image while it
 * reloads. PlayerUI's OnInit leads to Init, which finds the PlayerClipsAndAmmoController on the
 * player and subscribes to its events. Clip and ammo changes refresh the numbers through
 * UpdateView, while the start of a reload runs Filling, which polls the controller's elapsed time
 * each frame. The reload button only asks the controller to start; the animation waits for the
 * controller's own event.
 */
#include "ui/hud/spells/PlayerClipsAndAmmoView.h"

#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/widgets/Button.h"
#include "spells/weapons/PlayerClipsAndAmmoController.h"
#include "spells/weapons/SpellWeapon.h"
#include "ui/hud/PlayerUI.h"

namespace Torvane {

REGISTER(PlayerClipsAndAmmoView);

void PlayerClipsAndAmmoView::Describe(Fields& f) {
    f("playerUi", playerUi);
    f("ammoCount", ammoCount);
    f("clipsCount", clipsCount);
    f("reloadButton", reloadButton);
    f("fillImageObject", fillImageObject);
    f("fillImage", fillImage);
}

// The HUD is bound to its player right after it is made.
void PlayerClipsAndAmmoView::WhenCreated() {
    if (playerUi) playerUi->OnInit.Add(this, &PlayerClipsAndAmmoView::Init);
}

void PlayerClipsAndAmmoView::Init() {
    const Ref<PlayerController> player = playerUi ? playerUi->playerController : nullptr;
    playerClipsAndAmmoController = player ? player->FindComponent<PlayerClipsAndAmmoController>() : nullptr;
    if (const Ref<PlayerClipsAndAmmoController> controller = playerClipsAndAmmoController) {
        controller->OnClipsChanged.Add(this, &PlayerClipsAndAmmoView::UpdateView);
        controller->OnAmmoChanged.Add(this, &PlayerClipsAndAmmoView::UpdateView);
        controller->OnStartedReloading.Add(this, &PlayerClipsAndAmmoView::StartButtonFilling);
        if (reloadButton)
            reloadButton->Clicked.Add(this, [this] {
                // The member is read again at the time of the click, so a controller that is gone
                // by then is skipped.
                if (playerClipsAndAmmoController) playerClipsAndAmmoController->StartReloading();
            });
    }
    if (fillImageObject) fillImageObject->SetActive(false);
    // Sets the first numbers without waiting for an event, and hides the whole view when the
    // player has no controller or holds no weapon.
    UpdateView();
}

void PlayerClipsAndAmmoView::WhenDestroyed() {
    if (playerUi) playerUi->OnInit.RemoveAll(this);
    if (const Ref<PlayerClipsAndAmmoController> controller = playerClipsAndAmmoController) {
        controller->OnClipsChanged.RemoveAll(this);
        controller->OnAmmoChanged.RemoveAll(this);
        controller->OnStartedReloading.RemoveAll(this);
    }
}

void PlayerClipsAndAmmoView::UpdateView() {
    // Rounds mean something only while a weapon is held.
    Host()->SetActive(playerClipsAndAmmoController && playerClipsAndAmmoController->GetSpellWeapon());
    if (!playerClipsAndAmmoController) return;
    if (ammoCount) ammoCount->SetText(std::to_string(playerClipsAndAmmoController->CurrentAmmo()));
    if (clipsCount) clipsCount->SetText(std::to_string(playerClipsAndAmmoController->CurrentClips()));
}

float PlayerClipsAndAmmoView::ReloadTime() const {
    // The controller must exist here, which Filling checks before calling. A held weapon's
    // reloadTime wins over the controller's own value.
    const Ref<SpellWeapon> weapon = playerClipsAndAmmoController->GetSpellWeapon();
    return weapon ? float(weapon->reloadTime) : playerClipsAndAmmoController->reloadTime;
}

// A reload by hand drops the rounds left, which the count shows at once.
void PlayerClipsAndAmmoView::StartButtonFilling() {
    UpdateView();
    // A reload that starts during an earlier animation replaces it; otherwise two routines would
    // write the same fill amount.
    StopAllRoutines();
    StartRoutine(Filling());
}

// Full, and gone, a little before the reload ends.
Routine PlayerClipsAndAmmoView::Filling() {
    if (fillImageObject) fillImageObject->SetActive(true);
    if (!fillImage) co_return;
    // The last run left the fill at 1, which would end the loop below before its first step.
    fillImage->fillAmount = 0;
    while (fillImage->fillAmount < 0.98f) {
        const float total = playerClipsAndAmmoController ? ReloadTime() : 0;
        // With a total of 2 seconds, 1.5 passed gives 0.75, and the loop ends from 1.96 on. A
        // missing controller or a total of 0 gives 1, which ends the loop at once and avoids
        // dividing by zero.
        fillImage->fillAmount = total > 0 ? playerClipsAndAmmoController->ReloadTimePassed() / total : 1;
        if (fillImage->fillAmount >= 0.98f) break;
        co_await NextFrame();
    }
    fillImage->fillAmount = 1;
    if (fillImageObject) fillImageObject->SetActive(false);
}

} // namespace Torvane
