/*
 * Follows the spectator camera from one target to the next as players are killed. The fixture
 * holds four players, and its two helpers raise a kill by another player or a death to the world
 * directly on the victim's health. The tests then read the manager's current target, which carries
 * over from step to step, so the order of the deaths matters.
 */
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "match/MatchFixture.h"
#include "match/spectating/SpectatorManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "statistics/CommonStatistics.h"
#include "statistics/PlayerStatistic.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// Four players of this match as another peer sees them, and the battle's spectating.
struct Spectating : MatchFixture, testing::Test {
    Spectating() {
        for (int i = 0; i < 4; ++i) AddPlayer();
        manager = BattleManager::instance->spectatorManager;
    }

    // A kill by another player, as the victim's health announces it.
    static void KilledBy(const Ref<PlayerController>& victim, const Ref<PlayerController>& killer) {
        victim->health->Died(victim->health, MakeShared<ImpactSource>(ImpactDataId::EmberTouch, killer->Actor(),
                                                                      ImpactSourceType::Spell));
    }
    // A death to the world, as the health's owner sends it.
    static void Dies(const Ref<PlayerController>& victim) {
        victim->health->RpcDeath(BattleManager::EnvironmentImpactSource()->ToNetData());
    }

    Ref<SpectatorManager> manager;
};

TEST_F(Spectating, TheCameraFollowsTheChainOfKillsThenTheVictimsSquadThenAnyoneAlive) {
    ASSERT_TRUE(manager);
    manager->Spectate(players[0]);
    KilledBy(players[0], players[1]);
    EXPECT_EQ(manager->SpectatorTarget(), players[1]) << "the killer is watched next";
    // Player 2 is downed before he gets his kill, to show that a killer need not be on his feet to
    // be watched.
    players[2]->health->RpcPreDeath(BattleManager::EnvironmentImpactSource()->ToNetData());
    KilledBy(players[1], players[2]);
    EXPECT_EQ(manager->SpectatorTarget(), players[2]) << "a downed killer is still watched";

    // The squad is formed only now, so the earlier steps could follow nothing but the killers.
    const Ref<Squad> squad = BattleManager::instance->squadManager->InternalCreateSquad(true);
    squad->AddMember(players[2]->squadMember);
    squad->AddMember(players[3]->squadMember);
    // This death has no player behind it, so there is no killer to move on to and the squad mate
    // is taken.
    Dies(players[2]);
    EXPECT_EQ(manager->SpectatorTarget(), players[3]) << "then the victim's living squad mate";

    Dies(players[0]);
    Dies(players[1]);
    // The watched player dies last, when the other three are already dead, so there is no one left
    // to switch to.
    Dies(players[3]);
    EXPECT_EQ(manager->SpectatorTarget(), players[3]) << "with nobody alive the view stays where it is";
    manager->SpectateLocalPlayer();
    EXPECT_FALSE(manager->SpectatorTarget());
}

TEST_F(Spectating, TheKillerPresetWatchesTheOwnerOfTheLastImpactOnTheLocalPlayerAndNobodyWithoutOne) {
    const Ref<PlayerController> local = Instantiate(Load<PlayerController>("actors/player"), Vector3(), Quaternion());
    // The net id is set before the player is registered, and it is also the key under which his
    // statistic is stored below.
    local->FindComponent<NetworkView>()->SetNetId(1999);
    Registry()->RegisterLocalPlayer(local);
    const Ref<CommonPlayerStatistic> statistics = BattleManager::instance->commonPlayerStatistic;
    const Shared<PlayerStatistic> own = MakeShared<PlayerStatistic>(local->Actor());
    statistics->playersStatistic[local->NetId()] = own;
    const SpectatorModePreset killer{true, SpectatorMode::Killer};
    // Player 3 never hits the local player, so any change of target must come from the preset.
    manager->Spectate(players[3]);
    killer.Apply();
    EXPECT_EQ(manager->SpectatorTarget(), players[3]) << "an empty history changes nothing";
    // Player 0's impact is entered first and player 2's last, so player 2 is the one to be
    // watched.
    for (const int by : {0, 2})
        own->impactHistory.push_back(
            {MakeShared<ImpactSource>(ImpactDataId::EmberTouch, players[by]->Actor(), ImpactSourceType::Spell),
             {},
             ImpactLogType::Damage});
    killer.Apply();
    EXPECT_EQ(manager->SpectatorTarget(), players[2]);
}

} // namespace
} // namespace Torvane
