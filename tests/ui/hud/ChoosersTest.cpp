#include "actors/input/InputManager.h"
#include "actors/player/PlayerController.h"
#include "engine/ui/graphics/Label.h"
#include "match/players/PlayerManager.h"
#include "shell/BattleManager.h"
#include "spells/casting/Spell.h"
#include "spells/controller/PlayerSpellController.h"
#include "support/LogGuard.h"
#include "support/TestGame.h"
#include "support/UiDriver.h"
#include "ui/hud/PlayerUI.h"
#include "ui/hud/choosers/AutoAttackChooser.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// The HUD's two choosers of the basic attack before the match, over a player with an auto attack slot.
struct Choosers : testing::Test {
    void Open(bool weaponsOn) {
        AllowError("is not Initiated in network");
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        const Ref<SceneObject> caster = game.Spawn(R"({"components": {"ActorEntity": {}, "PlayerController": {},
            "PlayerSpellController": {"spellSlots": [{"type": "AutoAttack", "connectedInputType": "CastSpell1"}]},
            "Runeweave": {}}})");
        player = caster->FindComponent<PlayerController>();
        spells = caster->FindComponent<PlayerSpellController>();
        player->spellController = spells;
        spells->enableWeapon.value = weaponsOn;
        hud = Instantiate(Load<SceneObject>("ui/hud/hud"));
        hud->FindComponent<PlayerUI>()->Init(player);
        game.Step(0.1f);
        BattleManager::instance->playerManager->onLocalPlayerSpawned.InvokeEvent(player);
        game.Step(0.1f);
    }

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
    ASSERT_FALSE(chooser->AutoAttacks().empty());
    ui.Tap("Controls/AttackChoice");
    ASSERT_TRUE(chooser->IsOpened());
    const Ref<SceneObject> list = hud->Child("Controls/AttackChoice/List");
    ASSERT_EQ(list->ChildCount(), chooser->AutoAttacks().size());
    ui.Frames(1);
    ui.TapAt(Vector2(list->ChildAt(0)->GetTransform()->Position()));
    EXPECT_FALSE(chooser->IsOpened());
    EXPECT_EQ(list->ChildCount(), 0u);
    ASSERT_TRUE(spells->autoAttackSpellSlot->HasSpell());
    EXPECT_EQ(spells->autoAttackSpellSlot->spell->impactDataId, chooser->AutoAttacks()[0]->impactDataId);
    EXPECT_EQ(spells->autoAttackSpellSlot->spell->Level(), 0);
    EXPECT_EQ(hud->Child("Controls/AttackChoice/Name")->FindComponent<Label>()->Text(),
              chooser->AutoAttacks()[0]->GetImpactData()->name);
}

} // namespace
} // namespace Torvane
