#pragma once

#include "actors/ActorEntity.h"
#include "spells/WeaponType.h"

namespace Torvane {

class PlayerSpellController;
class SpellWeapon;

// The ammunition of the player's main weapon: what is left in the clip, the spare clips, and the reload that turns
// one into the other. It lives on the player's own peer and takes the weapon's values whenever the weapon changes.
class PlayerClipsAndAmmoController : public ActorComponent {
public:
    Event<> OnAmmoChanged;
    Event<> OnClipsChanged;
    Event<> OnStartedReloading;
    float reloadTime = 4;
    int ammoCount = 30;
    int clipsCount = 4;

    void Describe(Fields& f) override;

    Ref<SpellWeapon> GetSpellWeapon() const;
    int CurrentAmmo() const { return ammoCount; }
    int CurrentClips() const { return clipsCount; }
    float ReloadTimePassed() const { return timePassed; }
    bool IsReloading() const { return isReloading; }
    bool CanShoot() const { return ammoCount > 0; }
    // Spends nothing and refuses when the clip holds less; the last round starts the reload.
    bool UseAmmo(int amount);
    // Drops what the clip still holds; nothing without a spare clip or while a reload runs.
    void StartReloading();
    void LoadWeapon();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    Routine Reloading();

    float timePassed = 0;
    bool isReloading = false;
    Ref<PlayerSpellController> playerSpellController;
};

} // namespace Torvane
