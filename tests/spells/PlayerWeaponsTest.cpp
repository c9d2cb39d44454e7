/*
 * Drives one shipped player through its weapons and checks slots, ammunition, reloads, the
 * ultimate's charge and the aim assist. The fixture builds the scene and loads the character's
 * spells, so a test starts from filled slots and not from a bare player. A test then loads a
 * weapon or a pattern, which refills the slots, presses slots or spends rounds, and steps the game
 * by hand to let time pass. Casts from the semi attack slot draw on the same ammo controller that
 * the tests read, and events are counted by listeners added before the action.
 */
#include "actors/aim/AimControllers.h"
#include "actors/characters/Character.h"
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/graphics/Label.h"
#include "net/replication/objects/NetworkView.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/PlayerClipsAndAmmoController.h"
#include "spells/weapons/SpellWeapon.h"
#include "support/LogGuard.h"
#include "support/NetworkParts.h"
#include "support/TestGame.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/spells/PlayerClipsAndAmmoView.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The shipped player on the proving ground, a copy that this peer moves, with its character's spells.
class PlayerWeapons : public testing::Test {
protected:
    // The hub and the land are there before the player is made, and the view gets its id before
    // the network parts are initialised. The closing step gives everything just created half a
    // second to run before the test body starts.
    PlayerWeapons() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
        player = Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
        player->FindComponent<NetworkView>()->SetNetId(2000);
        InitializeNetworkParts(player->Host());
        spells = player->FindComponent<PlayerSpellController>();
        ammo = player->FindComponent<PlayerClipsAndAmmoController>();
        spells->LoadSpellsPattern(player->GetCharacter()->spellsPattern);
        InputManager::SwitchLayer(InputLayerId::Battle);
        game.Step(0.5f);
    }

    // An empty slot reads as Environment, so expecting Environment means that nothing was crafted
    // there. The slot pointer itself must not be null.
    static ImpactDataId Held(const Shared<SpellSlot>& slot) {
        return slot->HasSpell() ? slot->spell->impactDataId : ImpactDataId::Environment;
    }
    // Steps until the time is used up, so a length that is no multiple of the fixed step runs up
    // to one step over. Zero or less runs nothing.
    void Run(float seconds) {
        for (; seconds > 0; seconds -= Time::FixedStep) game.Step(Time::FixedStep);
    }

    // Declared first so that it is built before the references below and destroyed after them.
    TestGame game;
    Ref<PlayerController> player;
    Ref<PlayerSpellController> spells;
    Ref<PlayerClipsAndAmmoController> ammo;
};

TEST_F(PlayerWeapons, APatternCraftsEachSpellOnceIntoTheFirstEmptySlotOfItsType) {
    // The bad token x costs one log line and does not stop the 113 behind it. The empty ultimate
    // slot shows that the pattern replaces the earlier spells and does not add to them.
    spells->LoadSpellsPattern("101/101/x/113/101");
    EXPECT_EQ(Held(spells->autoAttackSpellSlot), ImpactDataId::StaticSpark);
    EXPECT_EQ(Held(spells->hunterSpellSlot), ImpactDataId::StoneSkin);
    EXPECT_EQ(Held(spells->ultimateSpellSlot), ImpactDataId::Environment);
    EXPECT_EQ(CountLogged("Skip the token [x]"), 1);
}

// A weapon takes both hand spells away and brings its own two, its weapon spell and its auto attack.
TEST_F(PlayerWeapons, AWeaponReplacesTheHandSpellsAndTheAutoAttack) {
    std::vector<WeaponType> changed;
    spells->OnWeaponChanged.Add([&](WeaponType type) { changed.push_back(type); });
    spells->LoadWeapon(WeaponType::SimpleAttackWeapon);
    EXPECT_EQ(Held(spells->autoAttackSpellSlot), ImpactDataId::ArcaneBolt);
    EXPECT_EQ(Held(spells->semiAttackSpellSlot), ImpactDataId::FrostLance);
    EXPECT_EQ(Held(spells->hunterSpellSlot), ImpactDataId::ArcaneOrb);
    EXPECT_EQ(Held(spells->ultimateSpellSlot), ImpactDataId::RuneBurst);
    // The weapon's spell is usable in the slot and locked against removal.
    EXPECT_TRUE(spells->hunterSpellSlot->isActive && spells->hunterSpellSlot->blockSpellRemoving);
    EXPECT_THAT(changed, testing::ElementsAre(WeaponType::SimpleAttackWeapon));
    EXPECT_EQ(ammo->CurrentAmmo(), 30);
    EXPECT_EQ(ammo->CurrentClips(), 5);
    EXPECT_EQ(player->FindAllInChildren<SpellWeapon>().size(), 1u);
    spells->LoadWeapon(WeaponType::FreezeWeapon);
    // The replaced weapon gets a step to go away before the count, which must stay at one and not
    // grow to two.
    game.Step(0.1f);
    EXPECT_EQ(player->FindAllInChildren<SpellWeapon>().size(), 1u);
    EXPECT_EQ(Held(spells->autoAttackSpellSlot), ImpactDataId::FrostShard);
}

TEST_F(PlayerWeapons, ABannedWeaponLoadsTheFirstThatIsNotAndTheEventNamesTheChoice) {
    // The ban has to be in place before the weapon is asked for.
    TestGame::Tune(R"([{"name": "ember_staff_weapon", "data": [{"name": "is_banned", "value": true}]}])");
    std::vector<WeaponType> changed;
    spells->OnWeaponChanged.Add([&](WeaponType type) { changed.push_back(type); });
    spells->LoadWeapon(WeaponType::FireBallWeapon);
    EXPECT_EQ(spells->GetSpellWeapon()->type, WeaponType::FreezeWeapon);
    // The event carries the type that was asked for, not the one that was loaded. A listener that
    // needs the real weapon has to ask GetSpellWeapon.
    EXPECT_THAT(changed, testing::ElementsAre(WeaponType::FireBallWeapon));
}

// Every weapon type has its weapon, which brings a weapon spell and two hand spells, none of them using ammunition
// but the weapon spell.
TEST_F(PlayerWeapons, EveryWeaponTypeHasAWeaponThatFillsItsSlots) {
    for (const WeaponType type : EnumValues<WeaponType>()) {
        if (type == WeaponType::None) continue;
        SCOPED_TRACE(EnumName(type));
        // The types are loaded one after another on the same player, so each load also has to
        // clear away the weapon before it.
        spells->LoadWeapon(type);
        ASSERT_TRUE(spells->GetSpellWeapon());
        EXPECT_EQ(spells->GetSpellWeapon()->type, type);
        for (const Shared<SpellSlot>& slot : {spells->autoAttackSpellSlot, spells->semiAttackSpellSlot,
                                              spells->hunterSpellSlot, spells->ultimateSpellSlot})
            EXPECT_TRUE(slot->HasSpell()) << EnumName(slot->type);
    }
}

// With thirty rounds a cast, the thirtieth empties the clip and starts the reload, which takes a clip and refills.
TEST_F(PlayerWeapons, TheThirtiethShotOfThirtyStartsTheReload) {
    spells->LoadWeapon(WeaponType::SimpleAttackWeapon);
    const Shared<SpellSlot> slot = spells->semiAttackSpellSlot;
    int reloads = 0;
    ammo->OnStartedReloading.Add([&] { ++reloads; });
    for (int shot = 1; shot <= 30; ++shot) {
        // Clears the spell's own cooldown, so that the clip alone decides whether the next press
        // casts.
        slot->SkipSpellCooldown();
        spells->SlotPress(*slot);
        spells->SlotUnPress(*slot);
        // Waits for the spell's reload between casts, which is not the clip's reload checked
        // below. The limit of 100 frames keeps a cast that never finishes from hanging the test.
        for (int frame = 0; frame < 100 && !slot->spell->IsReloading(); ++frame) game.Step(Time::FixedStep);
        // Shot 1 leaves 29 rounds and shot 30 leaves none; only then may the clip's reload be
        // running.
        ASSERT_EQ(ammo->CurrentAmmo(), 30 - shot);
        EXPECT_EQ(ammo->IsReloading(), shot == 30);
    }
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(ammo->CanShoot());
    // With the cooldown out of the way, only the empty clip can be what refuses this press.
    slot->SkipSpellCooldown();
    spells->SlotPress(*slot);
    EXPECT_FALSE(slot->spell->IsCasting());
    // Just long enough for the reload to be over; the clip it takes brings the count from five to
    // four.
    Run(3.1f);
    EXPECT_EQ(ammo->CurrentAmmo(), 30);
    EXPECT_EQ(ammo->CurrentClips(), 4);
}

// The frost staff's lances come in volleys of three, a short pause between them and a long one after; the volley
// that spends the staff's last round gathers frost at the hand for as long as the staff reloads.
TEST_F(PlayerWeapons, TheFrostLancesComeInVolleysAndTheLastRoundsVolleyGathersFrostThroughTheReload) {
    spells->LoadWeapon(WeaponType::FreezeWeapon);
    const Shared<SpellSlot> slot = spells->semiAttackSpellSlot;
    ASSERT_EQ(slot->spell->impactDataId, ImpactDataId::FrostLance);
    const Ref<AllStacksReload> volley = slot->spell->FindComponent<AllStacksReload>();
    ASSERT_TRUE(volley);
    int gathered = 0;
    volley->OnAmmoStarted.Add([&] { ++gathered; });
    // Done once, for the first cast only. The later cooldowns are what the test measures.
    slot->SkipSpellCooldown();
    // Waits for the spell to be ready again, and tells how long that took.
    const auto cast = [&] {
        spells->SlotPress(*slot);
        spells->SlotUnPress(*slot);
        for (int frame = 0; frame < 100 && !slot->spell->IsReloading(); ++frame) game.Step(Time::FixedStep);
        float waited = 0;
        // Gives up after five seconds, so a spell that never gets ready fails the comparison below
        // and does not loop for ever.
        for (; waited < 5 && !slot->spell->IsReady(); waited += Time::FixedStep) game.Step(Time::FixedStep);
        return waited;
    };
    for (int shot = 1; shot <= 30; ++shot) {
        const float pause = cast();
        // Shots 1 and 2 are followed by the short pause and shot 3 by the long one, and so on.
        // Shot 30 also ends a volley, but its wait is left unchecked because the clip's reload
        // falls into it.
        if (shot % 3) {
            EXPECT_NEAR(pause, 0.35f, 0.05f) << shot;
        } else if (shot < 30) {
            EXPECT_NEAR(pause, 3, 0.05f) << shot;
        }
        EXPECT_EQ(gathered, shot == 30 ? 1 : 0) << shot;
    }
    // The last cast has itself waited for up to five seconds, so the reload may be still running
    // or already done.
    EXPECT_TRUE(ammo->IsReloading() || ammo->CurrentAmmo() == 30);
}

TEST_F(PlayerWeapons, AManualReloadDropsTheRoundsLeftAndNoneStartsWithoutAClip) {
    spells->LoadWeapon(WeaponType::SimpleAttackWeapon);
    EXPECT_TRUE(ammo->UseAmmo(18));
    // 18 of the 30 rounds are gone, so 12 are left and a request for 13 is refused.
    EXPECT_FALSE(ammo->UseAmmo(13));
    ammo->StartReloading();
    // The 12 rounds are lost as soon as the reload starts, not when it ends.
    EXPECT_EQ(ammo->CurrentAmmo(), 0);
    Run(3.1f);
    EXPECT_EQ(ammo->CurrentAmmo(), 30);
    EXPECT_EQ(ammo->CurrentClips(), 4);
    // Sets the clips to none by hand. Spending the last 30 rounds would otherwise start a reload,
    // as the thirtieth shot does.
    ammo->clipsCount = 0;
    ammo->UseAmmo(30);
    EXPECT_FALSE(ammo->IsReloading());
    EXPECT_FALSE(ammo->CanShoot());
}

// The HUD's count shows the rounds that a reload by hand drops, and the full clip once it is done.
TEST_F(PlayerWeapons, TheHudsCountShowsTheRoundsThatAReloadByHandDrops) {
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    hud->FindComponent<PlayerUI>()->Init(player);
    spells->LoadWeapon(WeaponType::SimpleAttackWeapon);
    // Inactive objects are searched too, so the view is found even while it is hidden.
    const Ref<PlayerClipsAndAmmoView> view = hud->FindInChildren<PlayerClipsAndAmmoView>(Inactive::Include);
    ASSERT_TRUE(view && view->ammoCount);
    ammo->UseAmmo(18);
    // 30 less 18. No game step lies between the call and the check, so the label has to change
    // within UseAmmo itself.
    EXPECT_EQ(view->ammoCount->Text(), "12");
    ammo->StartReloading();
    EXPECT_EQ(view->ammoCount->Text(), "0");
    Run(3.1f);
    EXPECT_EQ(view->ammoCount->Text(), "30");
}

// The ultimate tells when its meter covers a shot, and stops telling once it has left the slot.
TEST_F(PlayerWeapons, TheUltimatesChargeIsToldUntilItLeavesTheSlot) {
    // A spell made for this test, whose numbers are easy to follow: the meter starts empty, holds
    // 100 and pays 50 for a shot.
    const Ref<Spell> ultimate = game.Spawn(R"({"components": {"Spell": {"impactDataId": "ScrollHaste"},
        "Readiness": {}, "Preparation": {}, "Execution": {}, "Reload": {},
        "Charge": {"maxChargeCount": 100, "chargePerShot": 50, "startFilled": false}}})")
                                    ->FindComponent<Spell>();
    ultimate->Init(MakeShared<ImpactOwner>(player->Actor()));
    int filled = 0;
    spells->OnUltimateChargeFilled.Add([&] { ++filled; });
    spells->ultimateSpellSlot->InsertSpell(ultimate);
    const Ref<Charge> charge = ultimate->FindComponent<Charge>();
    // The meter goes to 40, which covers no shot, and then to 60, which covers one and is told.
    charge->AddChargeValue(40);
    charge->AddChargeValue(20);
    EXPECT_EQ(filled, 1);
    // At 60 a shot is covered, yet the ultimate does not count as charged; at 100 it does, and
    // that is told as the second time.
    EXPECT_FALSE(spells->IsUltimateCharged());
    charge->AddChargeValue(40);
    EXPECT_TRUE(spells->IsUltimateCharged());
    spells->ultimateSpellSlot->RemoveSpell(false);
    // Drops the meter to 90 and lifts it to 100 again. A slot that still listened would make the
    // count three.
    charge->AddChargeValue(-10);
    charge->AddChargeValue(10);
    EXPECT_EQ(filled, 2);
}

TEST_F(PlayerWeapons, ANewPlayerStartsWithoutStoredWeaponRecords) {
    // Written after the fixture has made its player, since making one wipes such records. The test
    // therefore needs a second player below.
    Preferences::SetString("weapon3", "2,1:0,0:35:12.5");
    const Ref<SpellWeapon> wand = Instantiate(GameData::Current()->weaponLibrary->Find(WeaponType::SimpleAttackWeapon));
    const SpellWeaponSaveData data = wand->GetData();
    // Shows first that the record can be read, with 2 at its start and 12.5 at its end, so that
    // the later failure to read it is down to the new player.
    EXPECT_TRUE(data.gotData);
    EXPECT_EQ(data.autoAttackAmmoCount, 2);
    EXPECT_FLOAT_EQ(data.ultimateChargeCount, 12.5f);
    Instantiate(Load<PlayerController>("actors/player"));
    EXPECT_FALSE(Preferences::Has("weapon3"));
    EXPECT_FALSE(wand->GetData().gotData);
}

// The aim assist's focus keeps the auto attack pressed; only the first fall of a life turns that off.
TEST_F(PlayerWeapons, TheAutoAttackIsPressedWhileTheAimAssistHoldsATarget) {
    const Ref<ConsoleAimHelper> aim = player->FindInChildren<ConsoleAimHelper>(Inactive::Include);
    ASSERT_TRUE(aim);
    int presses = 0;
    // Compares addresses, so presses of other slots add nothing.
    spells->OnSlotPressed.Add([&](SpellSlot& slot) { presses += &slot == spells->autoAttackSpellSlot.get(); });
    // Starts its count afresh at each call and gives the presses of those frames alone.
    const auto pressedIn = [&](int frames) {
        presses = 0;
        for (int frame = 0; frame < frames; ++frame) game.Step(Time::FixedStep);
        return presses;
    };
    EXPECT_EQ(pressedIn(10), 0);
    aim->OnTargetFocused();
    // One press a frame is expected, with room for a single frame that has none.
    EXPECT_GE(pressedIn(10), 9);
    aim->OnTargetLostFocus();
    EXPECT_EQ(pressedIn(10), 0);

    const ImpactSourceRef source = ImpactSource::Environment(MakeShared<ImpactOwner>(nullptr));
    aim->OnTargetFocused();
    // Raises the event directly, without dealing damage. The focus is still held, so the missing
    // presses that follow come from the fall and not from a lost target.
    player->health->PreDied(player->health, source);
    EXPECT_EQ(pressedIn(10), 0);
    // Focusing again turns the auto attack back on, and the second fall must leave it on.
    aim->OnTargetFocused();
    player->health->PreDied(player->health, source);
    EXPECT_TRUE(spells->GetAutoAttackUseModule().IsEnabled());
}

} // namespace
} // namespace Torvane
