#pragma once

#include "spells/WeaponType.h"
#include "spells/controller/SpellController.h"

#include <memory>
#include <string>
#include <vector>

namespace Torvane {

class Character;
class Charge;
class ConsoleAimHelper;
class PlayerSpellController;
class SpellWeapon;
class SpellWeaponUtil;

// Keeps pressing the auto attack while the aim assist holds a target. Only the first fall of a life turns it off.
class AutoAttackUseModule {
public:
    explicit AutoAttackUseModule(PlayerSpellController& controller);
    ~AutoAttackUseModule();

    void StartUsingAutoAttack() { isEnabled = true; }
    void StopUsingAutoAttack() { isEnabled = false; }
    void StopUsingAutoAttack(Ref<Health> downed, ImpactSourceRef source);
    void UseAutoAttack();
    void Update() { UseAutoAttack(); }
    bool IsEnabled() const { return isEnabled; }

private:
    PlayerSpellController& playerSpellController;
    Ref<Health> health;
    Ref<ConsoleAimHelper> aimHelper;
    Subscription downed = Subscription::None, focused = Subscription::None, lost = Subscription::None;
    bool isEnabled = false;
};

// The spell controller of a player, human or bot: it names the slots by role, fills them once the character has
// loaded, changes the main and the utility weapon, tells when the ultimate is charged, and keeps the auto attack
// going while the aim assist holds a target.
class PlayerSpellController : public SpellController {
public:
    Event<WeaponType> OnWeaponChanged;
    Event<> OnSpellsLoaded;
    Event<> OnUltimateChargeFilled;
    Event<> OnUltimateChargeUsed;
    Ref<Spell> dashSpell;
    RemoteSettableBool isAutoAttackSpamDisabled{"player", "is_autoattack_spam_disabled", false};
    RemoteSettableBool enableWeapon{"weapon_enabled", true};
    RemoteSettableBool allSlotsAsWeapon{"all_slots_as_weapon", true};
    RemoteSettableBool disableAutoAttackVisual{"disable_autoattack_visual", false};
    WeaponUtilType weaponUtilType = WeaponUtilType::Heal;
    Shared<SpellSlot> autoAttackSpellSlot, semiAttackSpellSlot, ultimateSpellSlot, hunterSpellSlot, dashSpellSlot;
    std::vector<Shared<SpellSlot>> utilSpellSlots;
    std::vector<Shared<SpellSlot>> weaponSpellSlots;

    PlayerSpellController();
    ~PlayerSpellController() override;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void OnNetworkObjectInitialize() override;

    // On the owner only, once the character has loaded: the dash, the character's spells and the utility weapon.
    void LoadSpells(Ref<Character> character);
    // Ids between "/": each goes into the first empty slot of its spell's type, and one that is held already does
    // not go in again.
    void LoadSpellsPattern(const std::string& pattern);
    // A missing or banned type loads the first weapon that is not banned; the event still names the chosen type.
    void LoadWeapon(WeaponType type);
    void LoadWeapon(WeaponUtilType type, int utilSpellSlotId);
    void ReloadUtilWeapon(Ref<Health> target, ImpactSourceRef source);
    // Cancels every cast when one runs, and presses the slot otherwise.
    void SlotPressInterruptOrCast(int slotNum);

    Ref<SpellWeapon> GetSpellWeapon() const { return weapon; }
    const std::vector<Ref<SpellWeaponUtil>>& WeaponsUtil() const { return weaponsUtil; }
    bool IsUltimateCharged() const;
    AutoAttackUseModule& GetAutoAttackUseModule() { return *autoAttackUseModule; }

    void UltimateSpellChange(SpellSlot& slot, SpellSlotEvent slotEvent);
    void CheckUltimateCharge();
    void OnChargeUse() { OnUltimateChargeUsed(); }

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;

private:
    void RemoveSpells(const std::vector<Shared<SpellSlot>>& slots);
    std::vector<Shared<SpellSlot>> SlotsOf(SpellSlotType type) const;
    bool Craft(ImpactDataId id);

    Ref<SpellWeapon> weapon;
    std::vector<Ref<SpellWeaponUtil>> weaponsUtil;
    std::unique_ptr<AutoAttackUseModule> autoAttackUseModule;
    Ref<Charge> ultimateSpellCharge;
    Ref<Health> ownHealth;
};

} // namespace Torvane
