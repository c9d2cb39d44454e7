/*
 * Spends the rounds of the current weapon's clip and refills it from the spare clips through a
 * routine that runs frame by frame. A weapon change overwrites both counts and the reload time,
 * and spending the last round starts the reload without a further call.
 */
#include "spells/weapons/PlayerClipsAndAmmoController.h"

#include "engine/scene/Time.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/SpellWeapon.h"

namespace Torvane {

REGISTER(PlayerClipsAndAmmoController);

void PlayerClipsAndAmmoController::Describe(Fields& f) {
    ActorComponent::Describe(f);
    f("reloadTime", reloadTime);
    f("ammoCount", ammoCount);
    f("clipsCount", clipsCount);
}

void PlayerClipsAndAmmoController::WhenStarted() {
    if (!IsExecutedHere() || !TryGetActorComponent(playerSpellController)) return;
    playerSpellController->OnWeaponChanged.Add(this, [this](WeaponType) { LoadWeapon(); });
}

void PlayerClipsAndAmmoController::WhenDestroyed() {
    if (playerSpellController) playerSpellController->OnWeaponChanged.RemoveAll(this);
}

Ref<SpellWeapon> PlayerClipsAndAmmoController::GetSpellWeapon() const {
    return playerSpellController ? playerSpellController->GetSpellWeapon() : nullptr;
}

void PlayerClipsAndAmmoController::LoadWeapon() {
    const Ref<SpellWeapon> weapon = GetSpellWeapon();
    if (!weapon) return;
    ammoCount = weapon->ammoCount;
    clipsCount = weapon->clipsCount;
    reloadTime = weapon->reloadTime;
    OnAmmoChanged();
    OnClipsChanged();
}

bool PlayerClipsAndAmmoController::UseAmmo(int amount) {
    if (ammoCount < amount) return false;
    ammoCount -= amount;
    // Listeners hear of the spent rounds before a reload begins, so at zero they still see
    // IsReloading as false.
    OnAmmoChanged();
    if (ammoCount == 0) StartReloading();
    return true;
}

void PlayerClipsAndAmmoController::StartReloading() {
    // The flag keeps a second routine from sharing the timer and taking another clip for the same
    // reload.
    if (clipsCount <= 0 || isReloading) return;
    isReloading = true;
    ammoCount = 0;
    StartRoutine(Reloading());
}

Routine PlayerClipsAndAmmoController::Reloading() {
    timePassed = 0;
    OnStartedReloading();
    while (timePassed < reloadTime) {
        timePassed += Time::Delta();
        co_await NextFrame();
    }
    // The flag and both counts are settled before the events go out, so a listener that reads them
    // sees the finished reload.
    isReloading = false;
    clipsCount = std::max(0, clipsCount - 1);
    const Ref<SpellWeapon> weapon = GetSpellWeapon();
    ammoCount = weapon ? int(weapon->ammoCount) : ammoCount;
    OnAmmoChanged();
    OnClipsChanged();
}

} // namespace Torvane
