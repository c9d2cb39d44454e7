/*
 * Checks what the modules attached to a mode do to players at the countdown, at the match start
 * and on a kill. The fixture registers two players directly, without the network initialisation
 * that would make them another peer's copies, and attaches the reset module to the mode. Tests
 * then spoil the players' state, raise the event or start the match, and read the state back.
 */
#include "match/modules/PlayerModules.h"
#include "combat/effects/EffectReceiver.h"
#include "items/inventory/InventoryController.h"
#include "items/library/ItemLibrary.h"
#include "items/world/NetworkBehaviourItem.h"
#include "spells/casting/Charge.h"
#include "spells/casting/Reload.h"
#include "spells/casting/Spell.h"
#include "spells/controller/SpellController.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Players that this peer runs, as its own player and the master client's bots are run.
struct OwnedPlayers : StatisticsFixture, testing::Test {
    OwnedPlayers() {
        for (int i = 0; i < 2; ++i) {
            const Ref<PlayerController> player =
                Instantiate(Load<PlayerController>("actors/player"), Vector3(float(i) * 3, 0, 0), Quaternion());
            // The id comes before the registration, because the registry keeps its players by net
            // id.
            player->FindComponent<NetworkView>()->SetNetId(3000 + i);
            game.Step(0.1f);
            Registry()->RegisterPlayer(player);
            players.push_back(player);
        }
        reset = mode->Host()->AddComponent<PlayerStateResetOnGameStart>([&](auto& made) { made.gameMode = mode; });
    }

    Ref<PlayerStateResetOnGameStart> reset;
};

TEST_F(OwnedPlayers, AWarmUpDeathStandsUpWholeWhenTheCountdownBegins) {
    const Ref<Health> health = players[0]->health;
    health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
    // Makes sure he is dead and not merely downed, or the revival below would prove nothing.
    ASSERT_TRUE(health->IsDead());
    // The second player is alive but hurt, which shows that the reset heals the living as well as
    // raising the dead.
    players[1]->health->healthBar.SetCurrentHealthPoints(1);
    mode->onPrepareForGameStart.InvokeEvent();
    EXPECT_TRUE(health->IsAlive());
    EXPECT_TRUE(health->IsFullHp());
    EXPECT_TRUE(players[1]->health->IsFullHp());
}

// What the warm-up gave a player, a potion, a charged spell and a spell cooling down, is gone when the match starts.
TEST_F(OwnedPlayers, TheMatchStartTakesAwayWhatTheWarmUpGave) {
    const Ref<PlayerController> player = players[0];
    const Ref<NetworkBehaviourItem> potion =
        Instantiate(ItemLibrary::Current()->Find(ItemId::SmallPotion)->prefab, player->Host());
    potion->Host()->SetActive(false);
    ASSERT_TRUE(player->inventoryController->AddItem(ItemId::SmallPotion, potion));
    // The numbers leave the reset as the one cause of the final state. A shot costs no charge, so
    // the two charges set below outlast the cast, and a 30 second cooldown cannot run out within
    // the test.
    const Ref<Spell> spell = game.Spawn(R"({"components": {"Spell": {"impactDataId": "EmberTouch"}, "Readiness": {},
        "Preparation": {"preparationDuration": 0}, "Execution": {"executionDuration": 0.05},
        "Reload": {"cooldown": 30, "maxStackCount": 1}, "Charge": {"maxChargeCount": 3, "chargePerShot": 0}}})")
                                 ->FindComponent<Spell>();
    spell->Init(MakeShared<ImpactOwner>(player->Actor()));
    const Shared<SpellSlot> slot = player->spellController->spellSlots.at(1);
    slot->InsertSpell(spell);
    game.Step(0.05f);
    const Ref<Charge> charge = spell->FindComponent<Charge>();
    charge->SetChargeValue(2);
    player->spellController->SlotPress(*slot);
    player->spellController->SlotHold(*slot);
    player->spellController->SlotUnPress(*slot);
    // Long enough for the cast, with no preparation and 0.05 seconds of execution, to finish and
    // begin its cooldown.
    game.Step(0.2f);
    ASSERT_TRUE(spell->GetReload()->IsOnCooldown());

    StartMatch();
    EXPECT_TRUE(player->inventoryController->itemStacks.empty());
    EXPECT_FLOAT_EQ(charge->CurrentChargeCount(), 0);
    EXPECT_FALSE(spell->GetReload()->IsOnCooldown());
}

TEST_F(OwnedPlayers, EveryKillGivesTheKillerAPoint) {
    mode->Host()->AddComponent<AddPointsOnPlayerKill>();
    StartMatch();
    Kill(players[0], players[1]);
    // The same victim again: the second kill must add to the first, giving 2, while his own score
    // stays at 0.
    Kill(players[0], players[1]);
    EXPECT_FLOAT_EQ(StatisticOf(players[0])->pointsCount, 2);
    EXPECT_FLOAT_EQ(StatisticOf(players[1])->pointsCount, 0);
}

} // namespace
} // namespace Torvane
