/*
 * Builds the battle hub, the match and the shipped HUD around a spawned caster and checks which
 * choosers show, what a tap on the auto attack list crafts, and how bans narrow the utility
 * choice. The fixture's tests all go through Open, whose argument switches weapons on or off. Bans
 * and the stored preset are changed before that call, so that the choosers meet them when they are
 * set up. The last test needs no player: it compares the screen rectangles of a bare HUD.
 */
#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Rect.h"
#include "engine/ui/graphics/Label.h"
#include "engine/ui/layout/UiRect.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "spells/weapons/SpellWeapon.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/choosers/AutoAttackChooser.h"
#include "ui/hud/choosers/WeaponUtilChooser.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The HUD's two choosers of the basic attack before the match, over a player with an auto attack slot.
struct Choosers : testing::Test {
    void Open(bool weaponsOn) {
        // The caster is made from plain JSON and not initiated on the network, so the error saying
        // so is expected here.
        AllowError("is not Initiated in network");
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        const Ref<SceneObject> caster = game.Spawn(R"({"components": {"ActorEntity": {}, "PlayerController": {},
            "PlayerSpellController": {"spellSlots": [{"type": "AutoAttack", "connectedInputType": "CastSpell1"}]},
            "Runeweave": {}}})");
        player = caster->FindComponent<PlayerController>();
        spells = caster->FindComponent<PlayerSpellController>();
        // The JSON gives the two components no link to each other, so it is set by hand, before
        // the HUD is bound to the player.
        player->spellController = spells;
        // Set before the HUD exists, so the choosers find the flag already decided.
        spells->enableWeapon.value = weaponsOn;
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        game.Step(0.1f);
        // The caster was spawned directly, so the spawn event is raised by hand. It comes after
        // Init and a step, when the HUD parts have had their chance to subscribe; the second step
        // gives them time to react.
        BattleManager::instance->playerManager->onLocalPlayerSpawned.InvokeEvent(player);
        game.Step(0.1f);
    }

    // Declared first, so it is constructed before the driver and the references below and
    // destroyed after them.
    TestGame game;
    UiDriver ui;
    Ref<PlayerController> player;
    Ref<PlayerSpellController> spells;
    Ref<SceneObject> hud;
};

TEST_F(Choosers, WithWeaponsOnOnlyTheWeaponChooserShows) {
    Open(true);
    EXPECT_TRUE(hud->Child("Controls/WeaponChoice")->IsActiveSelf());
    EXPECT_FALSE(hud->Child("Controls/AttackChoice")->IsActiveSelf());
}

TEST_F(Choosers, WithWeaponsOffTheChosenAutoAttackIsCraftedAtLevelZero) {
    Open(false);
    EXPECT_FALSE(hud->Child("Controls/WeaponChoice")->IsActiveSelf());
    const Ref<AutoAttackChooser> chooser = hud->Child("Controls/AttackChoice")->FindComponent<AutoAttackChooser>();
    // Guards the uses of element 0 below, and makes sure there is a first row to tap.
    ASSERT_FALSE(chooser->AutoAttacks().empty());
    ui.Tap("Controls/AttackChoice");
    ASSERT_TRUE(chooser->IsOpened());
    const Ref<SceneObject> list = hud->Child("Controls/AttackChoice/List");
    ASSERT_EQ(list->ChildCount(), chooser->AutoAttacks().size());
    // The rows have only just been made, so a frame passes before the first one's position is
    // read.
    ui.Frames(1);
    ui.TapAt(Vector2(list->ChildAt(0)->GetTransform()->Position()));
    EXPECT_FALSE(chooser->IsOpened());
    // Closing removes the rows instead of only hiding them, so the list is filled anew for each
    // opening.
    EXPECT_EQ(list->ChildCount(), 0u);
    ASSERT_TRUE(spells->autoAttackSpellSlot->HasSpell());
    // Row 0 of the list must stand for element 0 of AutoAttacks(): the tap went by position, the
    // check goes by index.
    EXPECT_EQ(spells->autoAttackSpellSlot->spell->impactDataId, chooser->AutoAttacks()[0]->impactDataId);
    EXPECT_EQ(spells->autoAttackSpellSlot->spell->Level(), 0);
    EXPECT_EQ(hud->Child("Controls/AttackChoice/Name")->FindComponent<Label>()->Text(),
              chooser->AutoAttacks()[0]->GetImpactData()->name);
}

// The utility weapon's choice offers only what is not banned, and shows the first of those for a stored one that is.
TEST_F(Choosers, TheUtilityChoiceLeavesOutTheBannedWeapons) {
    const std::vector<Ref<SpellWeaponUtil>>& all = game.Hub().gameData->weaponUtilLibrary->weapons;
    // One weapon is to be banned and another must remain to take its place.
    ASSERT_GE(all.size(), 2u);
    all[0]->isBanned.value = true;
    // The stored choice names the very weapon just banned, which forces the chooser to fall back.
    game.Hub().gameData->playerPreset.weaponUtil = all[0]->type;
    Open(true);
    const Ref<WeaponUtilChooser> chooser = hud->Child("Controls/UtilityChoice")->FindComponent<WeaponUtilChooser>();
    ASSERT_TRUE(chooser->Host()->IsActiveSelf());
    EXPECT_EQ(std::ranges::count(chooser->Weapons(), all[0]), 0);
    // With weapons A, B and so on, and A banned, the offer starts at B, and the label reads B's
    // name although the preset was set to A.
    EXPECT_EQ(chooser->Weapons().front(), all[1]);
    EXPECT_EQ(hud->Child("Controls/UtilityChoice/Name")->FindComponent<Label>()->Text(),
              all[1]->MainSpellImpactData()->name);
}

TEST_F(Choosers, TheUtilityChoiceHidesWithNothingToOffer) {
    for (const Ref<SpellWeaponUtil>& weapon : game.Hub().gameData->weaponUtilLibrary->weapons)
        weapon->isBanned.value = true;
    Open(true);
    EXPECT_FALSE(hud->Child("Controls/UtilityChoice")->IsActiveSelf());
}

// This test bans nothing itself: the weapon flag alone has to hide the chooser, unlike in the test
// above.
TEST_F(Choosers, WithWeaponsOffThereIsNoUtilityChoice) {
    Open(false);
    EXPECT_FALSE(hud->Child("Controls/UtilityChoice")->IsActiveSelf());
}

} // namespace
} // namespace Torvane

namespace Torvane {
namespace {

// Before the start of the two-sided modes the choosers share the top of the screen with the score bars and the
// points' markers: neither they nor their names may lie over those, nor over each other.
TEST(ChooserPlaces, TheChoosersKeepClearOfTheScoreBarsAndThePointsMarkers) {
    TestGame game;
    const Ref<SceneObject> hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
    game.Step(0.1f);
    // A path that is not found fails the test but yields an empty Rect, so the remaining pairs are
    // still compared. EXPECT is needed here, since ASSERT returns without a value and cannot stand
    // in a lambda that returns one.
    const auto rect = [&](const char* path) {
        const Ref<SceneObject> object = hud->Child(path);
        EXPECT_TRUE(object) << path;
        return object ? UiRect::Of(object)->ScreenRect() : Rect();
    };
    const char* choosers[] = {"Controls/AttackChoice",  "Controls/AttackChoice/Name",
                              "Controls/WeaponChoice",  "Controls/WeaponChoice/Name",
                              "Controls/UtilityChoice", "Controls/UtilityChoice/Name"};
    const char* top[] = {"Modules/Team/Bar", "Modules/Points/Bar", "Modules/Points/Strip"};
    // Six chooser paths against three at the top give 18 pairs, each reported by its own two
    // names.
    for (const char* chooser : choosers)
        for (const char* other : top) EXPECT_FALSE(rect(chooser).Overlaps(rect(other))) << chooser << " over " << other;
    for (const char* first : {"Controls/AttackChoice", "Controls/AttackChoice/Name"})
        for (const char* second : {"Controls/UtilityChoice", "Controls/UtilityChoice/Name"})
            EXPECT_FALSE(rect(first).Overlaps(rect(second))) << first << " over " << second;
}

} // namespace
} // namespace Torvane
