/*
 * Checks whom the spectator camera follows after the local player's match is lost. The fixture
 * adds three players, puts the HUD on the first, starts the match and only then takes the
 * spectator manager. The tests kill the local player themselves, call HandleLose on the mode, step
 * the game once and read SpectatorTarget.
 */
#include "match/spectating/SpectatorManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "statistics/StatisticsFixture.h"
#include "support/LogGuard.h"
#include "ui/hud/PlayerUI.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// This peer's player and two others in a shipped island mode, with the HUD; the local player has been killed.
struct LostRoyale : StatisticsFixture, testing::Test {
    explicit LostRoyale(const std::string& modeTemplate = "match/modes/last_alive") : StatisticsFixture(modeTemplate) {
        // A team mode asks the room for its squads' size, which no room gives here.
        AllowError("SquadMembersLimit room property not found!");
        mine = AddPlayer();
        killer = AddPlayer();
        bystander = AddPlayer();
        MakeLocal(mine);
        Instantiate(Load<SceneObject>("ui/hud/hud"))->FindComponent<PlayerUI>()->Init(mine);
        StartMatch();
        game.Step(0.1f);
        spectator = BattleManager::instance->spectatorManager;
    }

    Ref<PlayerController> mine, killer, bystander;
    Ref<SpectatorManager> spectator;
};

TEST_F(LostRoyale, TheCameraFollowsTheKillerOnceTheMatchIsLost) {
    ASSERT_TRUE(spectator);
    Kill(killer, mine);
    mode->HandleLose();
    game.Step(0.1f);
    EXPECT_EQ(spectator->SpectatorTarget(), killer);
}

TEST_F(LostRoyale, AKillerWhoDiedMeanwhileLeavesTheCameraToTheFirstOneAlive) {
    Kill(killer, mine);
    // With the local player and the killer both dead, the bystander is the one left alive among
    // the three added here.
    killer->health->ApplyDeadlyImpact(SourceOf(bystander));
    mode->HandleLose();
    game.Step(0.1f);
    ASSERT_TRUE(spectator->SpectatorTarget());
    EXPECT_NE(spectator->SpectatorTarget(), killer);
    EXPECT_TRUE(spectator->SpectatorTarget()->health->IsAlive());
}

struct LostTeamRoyale : LostRoyale {
    LostTeamRoyale() : LostRoyale("match/modes/team_last_alive") {}
};

TEST_F(LostTeamRoyale, TheCameraFollowsAnAllyWhoStillFights) {
    const Ref<SquadManager> squads = BattleManager::instance->squadManager;
    const Ref<Squad> ours = squads->InternalCreateSquad(true), theirs = squads->InternalCreateSquad(true);
    for (const auto& [player, squad] : {std::pair{mine, ours}, {bystander, ours}, {killer, theirs}}) {
        // A player who already has a squad must leave it before joining the one built here.
        if (const Ref<Squad> old = player->squadMember->GetSquad()) old->RemoveMember(player->squadMember);
        squad->AddMember(player->squadMember);
    }
    Kill(killer, mine);
    // The camera is put on the killer first, so ending on the bystander proves that HandleLose
    // moved it away and that it had not simply been there from the start.
    spectator->Spectate(killer);
    mode->HandleLose();
    game.Step(0.1f);
    EXPECT_EQ(spectator->SpectatorTarget(), bystander) << "not the killer, whom the lost match had shown";
}

} // namespace
} // namespace Torvane
