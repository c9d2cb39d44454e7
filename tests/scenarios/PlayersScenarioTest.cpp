#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "scenarios/MatchPlay.h"
#include "shell/BattleManager.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

TEST(PlayersScenario, TwoPlayersSeeEachOtherReadyInTheirMatchWhichStartsAfterTheCountdown) {
    Match match;
    const auto play = [&] {
        Player player(match.Await("config"));
        player.LogIn();
        player.Play();
        player.Until([] { return LocalPlayer() && MatchPlayers()->PlayersCount() == 2; });
        player.Until([] {
            for (const auto& [netId, other] : MatchPlayers()->players)
                if (!other->IsReady() || !other->IsSkinLoaded() || !other.As<PlayerController>()->GetCharacter())
                    return false;
            return true;
        });
        player.Until(MatchStarted);
        match.Meet("started");
        // Both were moved at the start's one moment, each to a point of his own.
        const double settled = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= settled; });
        for (const auto& [netId, other] : MatchPlayers()->players)
            if (other.Get() != LocalPlayer().Get()) {
                EXPECT_GT(Distance(LocalPlayer()->GetTransform()->Position(), other->GetTransform()->Position()), 1);
            }
        // The room knows each client where its own mage stands, not where its first object does.
        const Shared<NetworkPlayer> me = InstanceServerClient::Instance()->LocalPlayer();
        ASSERT_TRUE(me);
        EXPECT_LT(Distance(me->position, LocalPlayer()->GetTransform()->Position()), 0.5f);
        match.Meet("apart");
    };
    match.Script("A", play);
    match.Script("B", play);
    match.Run([&] {
        match.StartServices(match.Configure(30, QuickDebugStart));
        match.Start("A");
        match.Start("B");
        match.Await("A at started");
        match.Await("B at started");
        ExpectACleanInstance(match);
    });
}

// A full room that is ready starts at once, well within its minute of countdown.
TEST(PlayersScenario, OfThreePlayersTheTwoWhoDieLoseTheSurvivorWinsAndTheRoomCloses) {
    Match match;
    const auto play = [&](bool dies) {
        Player player(match.Await("config"));
        player.PlayPreset(110);
        player.Until([] { return MatchStarted() && LocalPlayer(); }, 30);
        match.Meet("started");
        if (dies) LocalPlayer()->health->ApplyDeadlyImpact(BattleManager::EnvironmentImpactSource());
        const Ref<GameModeManager> modes = MatchModes();
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); });
        EXPECT_EQ(modes->onGameLose.IsEventCaused(), dies);
        EXPECT_EQ(modes->onGameWin.IsEventCaused(), !dies);
        EXPECT_TRUE(modes->IsGameEnded());
        player.Until([&] { return !player.InRoom(); }, 30);
    };
    match.Script("A", [&] { play(true); });
    match.Script("B", [&] { play(true); });
    match.Script("C", [&] { play(false); });
    match.Run([&] {
        match.StartServices(match.Configure(
            30, R"(, {"name": "preset_last_alive", "data": [{"name": "game_start_time", "value": 60}]})",
            "master.room_sizes=110=3\n"));
        match.PlayThrough({"A", "B", "C"});
        ExpectACleanInstance(match);
    });
}

// Six players split three and three when the full room is about to start, and each side appears at its own end of
// the valley. A player who is not the master client can change neither the squads nor the results. One leaves, and
// a client who joins late sees the squads as the others do.
TEST(PlayersScenario, SixPlayersEndThreeAndThreeInTwoSquadsAtTheirOwnSpawnPointsAndALateClientSeesTheSame) {
    Match match;
    const auto play = [&](const std::string& name) {
        Player player(match.Await("config"));
        player.PlayPreset(111);
        const auto evenSides = [] {
            const Ref<SquadManager> squads = MatchSquads();
            if (!squads || squads->Squads().size() != 2 || MatchPlayers()->PlayersCount() != 6) return false;
            for (const auto& [id, squad] : squads->Squads())
                if (squad->Members().size() != 3) return false;
            return LocalPlayer() && LocalPlayer()->squadMember->IsInSquad();
        };
        player.Until([&] { return MatchStarted() && evenSides(); }, 60);
        // Blue's side is squad 0 at -z, red's squad 1 at +z.
        const Ref<Squad> mine = LocalPlayer()->squadMember->GetSquad();
        const float z = LocalPlayer()->GetTransform()->Position().z;
        EXPECT_TRUE(mine->Id() == 0 ? z < -30 : z > 30) << name << " of squad " << int(mine->Id()) << " at " << z;
        match.Meet("even");
        if (name == "B") {
            MatchSquads()->Rpc("UpdateSquad", RpcTargets::Others, TaggedValue(TaggedList{}));
            MatchModes()->gameMode->Rpc("RpcWin", RpcTargets::Others);
        }
        match.Meet("tried");
        const double settled = Clock::Seconds() + 1;
        player.Until([&] { return Clock::Seconds() >= settled; });
        EXPECT_TRUE(evenSides()) << name;
        EXPECT_FALSE(MatchModes()->onGameWin.IsEventCaused()) << name;
        // Each at a point of his own, though all six were moved at the one moment of the start.
        const Vector3 here = LocalPlayer()->GetTransform()->Position();
        for (const auto& [netId, other] : MatchPlayers()->players)
            if (other.Get() != LocalPlayer().Get()) {
                EXPECT_GT(Distance(here, other->GetTransform()->Position()), 1) << name << " shares a point";
            }
        match.Meet("done");
        // The room's records came only after each one's join reply, and were read.
        EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0) << name;
        // F leaves, and a late client takes his place.
        if (name == "F") {
            player.Network().DisconnectFromInstanceServer();
            player.Until([&] { return !player.InRoom(); });
            return match.Signal("F left");
        }
        if (name == "A") match.Signal("room", std::to_string(player.Master().Room().roomId));
        match.Signal(name + " squad", fmt::format("{} {}", LocalPlayer()->NetId(), int(mine->Id())));
        // And sees him where he sees himself.
        const std::vector<std::string> late = Strings::Split(match.Await("G saw"), ' ');
        player.Until([&] {
            const Ref<BaseController> g = MatchPlayers()->players.contains(std::stoi(late[0]))
                                              ? MatchPlayers()->players.at(std::stoi(late[0]))
                                              : nullptr;
            return g && g->squadMember->IsInSquad() && int(g->squadMember->GetSquad()->Id()) == std::stoi(late[1]);
        });
    };
    // Joins the running match from the room list, and learns the squads as they stand.
    const auto late = [&] {
        Player player(match.Await("config"));
        GameManager::instance->gameModePresetSelector->SwitchGameModePreset(111);
        player.LogIn();
        player.Master().SendJoinRoom(std::stoi(match.Await("room")));
        // The one who left stays as a body that the master client keeps.
        player.Until([&] {
            return player.InRoom() && LocalPlayer() && LocalPlayer()->squadMember->IsInSquad() &&
                   MatchSquads()->Squads().size() == 2 && MatchPlayers()->PlayersCount() == 7;
        });
        for (const std::string name : {"A", "B", "C", "D", "E"}) {
            const std::vector<std::string> seen = Strings::Split(match.Await(name + " squad"), ' ');
            const Ref<SquadMember> member =
                SquadUtility::TryGetSquadMember(*MatchPlayers()->players.at(std::stoi(seen[0])));
            ASSERT_TRUE(member && member->IsInSquad()) << name;
            EXPECT_EQ(int(member->GetSquad()->Id()), std::stoi(seen[1])) << name;
        }
        EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0);
        EXPECT_EQ(CountLogged("is already in the room"), 0);
        match.Signal("G saw",
                     fmt::format("{} {}", LocalPlayer()->NetId(), int(LocalPlayer()->squadMember->GetSquad()->Id())));
    };
    const std::vector<std::string> names{"A", "B", "C", "D", "E", "F"};
    for (const std::string& name : names) match.Script(name, [&, name] { play(name); });
    match.Host("G", late);
    match.Run([&] {
        match.StartServices(match.Configure(
            30, R"(, {"name": "preset_team_last_alive", "data": [{"name": "game_start_time", "value": 60}]})",
            "master.room_sizes=111=6\n"));
        for (const std::string& name : names) match.Start(name);
        match.Await("F left");
        match.Start("G");
        for (const std::string& name : names) match.AwaitExit(name);
        match.AwaitExit("G");
        ExpectACleanInstance(match);
    });
}

} // namespace
} // namespace Torvane
