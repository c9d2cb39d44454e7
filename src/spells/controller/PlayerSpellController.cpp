/*
 * Equips a player with spells and keeps them fitting the character, weapon and utility weapon.
 * WhenCreated sorts the slots by type, and the later methods rely on those groups. A loaded
 * character fills the dash, normal, auto-attack and utility slots; LoadWeapon replaces what a
 * weapon brings. Spells are put in through Runeweave, so an actor without one gets none from here.
 * Health events interrupt casts and reload the utility weapon, while the auto-attack module
 * presses its slot from Update.
 */
#include "spells/controller/PlayerSpellController.h"

#include "actors/aim/AimControllers.h"
#include "actors/characters/Character.h"
#include "actors/player/PlayerController.h"
#include "actors/player/PlayerSettings.h"
#include "combat/health/Health.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Operations.h"
#include "engine/scene/SceneObject.h"
#include "shell/data/GameData.h"
#include "spells/SpellUtils.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Spell.h"
#include "spells/crafting/Runeweave.h"
#include "spells/weapons/SpellWeapon.h"

#include <algorithm>

namespace Torvane {

REGISTER(PlayerSpellController);

// Focus on a target starts automatic fire and loss of focus stops it. The three subscriptions are
// kept so that the destructor can remove them, as the module may go before the helper and the
// health do.
AutoAttackUseModule::AutoAttackUseModule(PlayerSpellController& controller) : playerSpellController(controller) {
    health = controller.FindComponent<Health>();
    aimHelper = controller.FindInChildren<ConsoleAimHelper>(Inactive::Include);
    if (aimHelper) {
        focused = aimHelper->OnTargetFocused.Add([this] { StartUsingAutoAttack(); });
        lost = aimHelper->OnTargetLostFocus.Add([this] { StopUsingAutoAttack(); });
    }
    if (health)
        downed = health->PreDied.Add(
            [this](Ref<Health> target, ImpactSourceRef source) { StopUsingAutoAttack(target, source); });
}

AutoAttackUseModule::~AutoAttackUseModule() {
    if (aimHelper) {
        aimHelper->OnTargetFocused.Remove(focused);
        aimHelper->OnTargetLostFocus.Remove(lost);
    }
    if (health) health->PreDied.Remove(downed);
}

// Later falls leave the flag alone: a rescued player fires again at once.
void AutoAttackUseModule::StopUsingAutoAttack(Ref<Health>, ImpactSourceRef) {
    // Unsubscribes itself, so only the first PreDied clears the flag. The exchange leaves None for
    // the destructor.
    if (health) health->PreDied.Remove(std::exchange(downed, Subscription::None));
    isEnabled = false;
}

// The slot's gate and the spell's stages decide whether anything is cast. Asked of every actor in every frame: the
// module's own flag goes first, and the slot, which the controller holds for its whole life, is not shared for it.
void AutoAttackUseModule::UseAutoAttack() {
    if (!isEnabled || !health || !health->IsAlive()) return;
    SpellSlot* const slot = playerSpellController.autoAttackSpellSlot.get();
    if (!slot) return;
    // A whole tap within one call: press, hold and release, so the slot is not left pressed
    // between frames.
    playerSpellController.SlotPress(*slot);
    playerSpellController.SlotHold(*slot);
    playerSpellController.SlotUnPress(*slot);
}

PlayerSpellController::PlayerSpellController() = default;
PlayerSpellController::~PlayerSpellController() = default;

void PlayerSpellController::Describe(Fields& f) {
    SpellController::Describe(f);
    f("dashSpell", dashSpell);
    f("isAutoAttackSpamDisabled", isAutoAttackSpamDisabled);
    f("enableWeapon", enableWeapon);
    f("allSlotsAsWeapon", allSlotsAsWeapon);
    f("disableAutoAttackVisual", disableAutoAttackVisual);
}

void PlayerSpellController::DescribeOperations(Operations& op) {
    SpellController::DescribeOperations(op);
    op("SlotPressInterruptOrCast", &PlayerSpellController::SlotPressInterruptOrCast);
}

// Keeps the order of spellSlots, which matters: the first normal slot is taken as the hunter's and
// the second as the ultimate's.
std::vector<Shared<SpellSlot>> PlayerSpellController::SlotsOf(SpellSlotType type) const {
    std::vector<Shared<SpellSlot>> slots;
    for (const Shared<SpellSlot>& slot : spellSlots)
        if (slot->type == type) slots.push_back(slot);
    return slots;
}

void PlayerSpellController::WhenCreated() {
    SpellController::WhenCreated();
    autoAttackSpellSlot = GetSlot(SpellSlotType::AutoAttack);
    dashSpellSlot = GetSlot(SpellSlotType::DashSpell);
    utilSpellSlots = SlotsOf(SpellSlotType::Utility);
    weaponSpellSlots = SlotsOf(SpellSlotType::WeaponSpells);
    semiAttackSpellSlot = weaponSpellSlots.empty() ? nullptr : weaponSpellSlots.front();
    const std::vector<Shared<SpellSlot>> normal = SlotsOf(SpellSlotType::Normal);
    hunterSpellSlot = normal.empty() ? nullptr : normal[0];
    // With fewer than two normal slots there is no ultimate slot, and the code that uses it tests
    // for null.
    ultimateSpellSlot = normal.size() < 2 ? nullptr : normal[1];
    // One entry, for the first utility slot; LoadWeapon measures its index against this size.
    weaponsUtil.assign(1, nullptr);
    autoAttackUseModule = std::make_unique<AutoAttackUseModule>(*this);
    // Clears the saved entry of every weapon type whenever a controller is created.
    for (const WeaponType type : EnumValues<WeaponType>())
        Preferences::Remove(SpellWeapon::SpellWeaponSaveString(type));
    if (const Ref<PlayerController> player = FindComponent<PlayerController>())
        player->OnCharacterLoaded.Add(this, &PlayerSpellController::LoadSpells);
    if (ultimateSpellSlot) ultimateSpellSlot->OnSpellSlotEvent.Add(this, &PlayerSpellController::UltimateSpellChange);
}

void PlayerSpellController::OnNetworkObjectInitialize() {
    SpellController::OnNetworkObjectInitialize();
    // Without execution permission ownHealth stays null, which also tells WhenDestroyed that there
    // is nothing to unsubscribe.
    if (!HasExecutionPermission()) return;
    ownHealth = FindComponent<Health>();
    if (!ownHealth) return;
    ownHealth->PreDied.Add(this, &PlayerSpellController::InterruptSpellsOnPreDeath);
    ownHealth->Died.Add(this, &PlayerSpellController::InterruptSpellsOnDeath);
    ownHealth->Resurrected.Add(this, &PlayerSpellController::ReloadUtilWeapon);
}

void PlayerSpellController::WhenDestroyed() {
    SpellController::WhenDestroyed();
    if (ownHealth) {
        ownHealth->PreDied.RemoveAll(this);
        ownHealth->Died.RemoveAll(this);
        ownHealth->Resurrected.RemoveAll(this);
    }
    if (const Ref<PlayerController> player = FindComponent<PlayerController>())
        player->OnCharacterLoaded.RemoveAll(this);
    if (ultimateSpellSlot) ultimateSpellSlot->OnSpellSlotEvent.RemoveAll(this);
    // Destroying the module removes its own listeners from the aim helper and the health.
    autoAttackUseModule.reset();
}

void PlayerSpellController::Update() {
    if (!isAutoAttackSpamDisabled && autoAttackUseModule) autoAttackUseModule->Update();
}

bool PlayerSpellController::Craft(ImpactDataId id) {
    Ref<Runeweave> runeweave;
    return TryGetActorComponent(runeweave) && runeweave->CraftSpell(id, 0);
}

void PlayerSpellController::RemoveSpells(const std::vector<Shared<SpellSlot>>& slots) {
    for (const Shared<SpellSlot>& slot : slots)
        if (slot->HasSpell()) slot->RemoveSpell(true);
}

void PlayerSpellController::LoadSpells(Ref<Character> character) {
    if (!HasExecutionPermission()) return;
    Ref<Runeweave> runeweave;
    TryGetActorComponent(runeweave);
    if (runeweave && dashSpell && dashSpellSlot) runeweave->CraftSpell(*dashSpellSlot, dashSpell, 0);
    // Read before the utility weapon is loaded below; without settings the present weaponUtilType
    // stays in use.
    if (const Ref<PlayerSettings> settings = FindComponent<PlayerSettings>())
        weaponUtilType = settings->playerPreset.weaponUtil;
    if (character) LoadSpellsPattern(character->spellsPattern);
    LoadWeapon(weaponUtilType, 0);
    // Goes to the same slot 0, so for a bot the Heal weapon takes the place of the one just
    // loaded.
    if (Actor()->IsBot()) LoadWeapon(WeaponUtilType::Heal, 0);
    OnSpellsLoaded();
}

void PlayerSpellController::LoadSpellsPattern(const std::string& pattern) {
    // The old spells leave first, so the pattern's spells are crafted into emptied slots.
    RemoveSpells(SlotsOf(SpellSlotType::Normal));
    if (autoAttackSpellSlot) RemoveSpells({autoAttackSpellSlot});
    for (const ImpactDataId id : SpellUtils::ParseSpellIds(pattern, "PlayerSpellController")) Craft(id);
}

// Swaps the weapon and the spells it brings. The order matters: empty and reactivate the normal
// slots, drop the old weapon, choose and create the new one, craft its spells, then close the
// normal slots that stayed empty.
void PlayerSpellController::LoadWeapon(WeaponType type) {
    const std::vector<Shared<SpellSlot>> normal = SlotsOf(SpellSlotType::Normal);
    for (const Shared<SpellSlot>& slot : normal) {
        if (slot->HasSpell()) slot->RemoveSpell(true);
        // An earlier load may have switched this slot off for being empty, so it is opened again
        // before crafting.
        slot->SetActive(true);
    }
    if (weapon) weapon->Host()->Destroy();
    weapon = nullptr;

    const Ref<GameData> data = GameData::Current();
    const Ref<WeaponLibrary> library = data ? data->weaponLibrary : nullptr;
    Ref<SpellWeapon> chosen = library ? library->Find(type) : nullptr;
    // A ban that came with the remote settings after the library was built holds too.
    if ((!chosen || chosen->isBanned) && library) {
        chosen = nullptr;
        // Falls back to the first weapon in the library's order that is not banned. When all are
        // banned, chosen stays null and no weapon spells are crafted.
        for (const Ref<SpellWeapon>& legit : library->GetWeapons())
            if (legit && !legit->isBanned) {
                chosen = legit;
                break;
            }
    }
    if (chosen) {
        weapon = Instantiate(chosen, Host());
        weapon->Init(this);
    }

    RemoveSpells(weaponSpellSlots);
    if (weapon)
        for (const ImpactDataId id : weapon->SpellsId()) Craft(id);
    // Emptied after the weapon's other spells are in, so the main spell is crafted last and meets
    // an empty auto-attack slot.
    if (autoAttackSpellSlot) RemoveSpells({autoAttackSpellSlot});
    if (weapon) Craft(weapon->MainSpellId());
    for (const Shared<SpellSlot>& slot : normal) {
        slot->blockSpellRemoving = true;
        // Slots that the weapon left empty stay off until the next load.
        if (!slot->HasSpell()) slot->SetActive(false);
    }
    OnWeaponChanged(type);
}

void PlayerSpellController::LoadWeapon(WeaponUtilType type, int utilSpellSlotId) {
    if (utilSpellSlots.empty()) return;
    // With three utility slots, an id of -1 becomes 0 and an id of 5 becomes 2; the latter then
    // returns below without changing anything.
    const size_t index = size_t(std::clamp(utilSpellSlotId, 0, int(utilSpellSlots.size()) - 1));
    // Only the first utility slot has a weapon of its own.
    if (index >= weaponsUtil.size()) return;
    // The old spell is found by its id, whichever utility slot holds it, and is removed while the
    // weapon that knows this id still exists.
    if (const Ref<SpellWeaponUtil> previous = weaponsUtil[index]) {
        for (const Shared<SpellSlot>& slot : utilSpellSlots)
            if (slot->HasSpell() && slot->spell->impactDataId == previous->MainSpellId()) {
                slot->RemoveSpell(true);
                break;
            }
        previous->Host()->Destroy();
    }
    const Ref<GameData> data = GameData::Current();
    const Ref<SpellWeaponUtil> chosen = data && data->weaponUtilLibrary ? data->weaponUtilLibrary->Find(type) : nullptr;
    weaponsUtil[index] = chosen ? Instantiate(chosen, Host()) : nullptr;
    // A type the library does not have leaves the entry null, with the old weapon already gone.
    if (!weaponsUtil[index]) return;
    weaponsUtil[index]->Init(this);
    Ref<Runeweave> runeweave;
    if (TryGetActorComponent(runeweave))
        runeweave->CraftSpell(*utilSpellSlots[index], weaponsUtil[index]->MainSpellId(), 0);
}

void PlayerSpellController::ReloadUtilWeapon(Ref<Health>, ImpactSourceRef) {
    // The types are copied out first, because LoadWeapon destroys and replaces the entries they
    // are read from.
    std::vector<WeaponUtilType> types;
    for (const Ref<SpellWeaponUtil>& util : weaponsUtil) types.push_back(util ? util->type : WeaponUtilType::None);
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i] != WeaponUtilType::None) LoadWeapon(types[i], int(i));
}

void PlayerSpellController::SlotPressInterruptOrCast(int slotNum) {
    // A press during a cast only cancels it; casting the slot's spell takes another press. A slot
    // number out of range does nothing.
    if (IsCasting())
        CancelCast();
    else if (slotNum >= 0 && slotNum < int(spellSlots.size()))
        SlotPress(slotNum);
}

bool PlayerSpellController::IsUltimateCharged() const {
    const Ref<Charge> charge = ultimateSpellSlot && ultimateSpellSlot->HasSpell()
                                   ? ultimateSpellSlot->spell->FindComponent<Charge>()
                                   : nullptr;
    // Asks for a full meter, where CheckUltimateCharge below is content with IsCharged.
    return charge && charge->IsFullyCharged();
}

void PlayerSpellController::UltimateSpellChange(SpellSlot& slot, SpellSlotEvent slotEvent) {
    // Looked up from the slot at each event, so unsubscribing on Removed relies on the spell still
    // being in the slot when that event is raised.
    ultimateSpellCharge = slot.HasSpell() ? slot.spell->FindComponent<Charge>() : nullptr;
    if (!ultimateSpellCharge) return;
    if (slotEvent == SpellSlotEvent::Added) {
        ultimateSpellCharge->OnChargeChanged.Add(this, &PlayerSpellController::CheckUltimateCharge);
        ultimateSpellCharge->OnChargeUse.Add(this, &PlayerSpellController::OnChargeUse);
    } else if (slotEvent == SpellSlotEvent::Removed) {
        ultimateSpellCharge->OnChargeChanged.RemoveAll(this);
        ultimateSpellCharge->OnChargeUse.RemoveAll(this);
    }
}

void PlayerSpellController::CheckUltimateCharge() {
    // Raised at each change that finds the meter charged, not only at the one that first filled
    // it, so listeners must bear repeats.
    if (ultimateSpellCharge && ultimateSpellCharge->IsCharged()) OnUltimateChargeFilled();
}

} // namespace Torvane
