#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/objects/RpcOperationsHandler.h"
#include "net/replication/session/Room.h"
#include "net/transport/records/RpcData.h"
#include "scenarios/MatchPlay.h"
#include "server/InstanceRig.h"
#include "shell/online/ServerSettings.h"
#include "support/LogGuard.h"
#include "support/LongMessageClient.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace Torvane {
namespace {

using Code = NetworkBase::MessageContentCode;
using Key = NetworkBase::EventKey;
using RawMember = InstanceServer::Testing::Player;

constexpr int Times = 1000;
// A late joiner was read before his reply in half of some twenty joins.
constexpr int LateJoins = 20;
// An id that no object of the room has.
constexpr int Nowhere = 60000;

// A deathmatch of bots and one player, that starts soon and lasts six minutes.
constexpr const char* BotDeathmatch = R"(,
  {"name": "network", "data": [{"name": "game_start_delay", "value": 3}]},
  {"name": "preset_deathmatch", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "deathmatch_mode", "data": [{"name": "max_game_time", "value": 360}, {"name": "respawn_time", "value": 1},
                                       {"name": "point_count_limit", "value": 100000}]})";

double ResidentMegabytesOf(pid_t pid) {
    const auto pages = Strings::Split(Files::Read(fmt::format("/proc/{}/statm", pid)).value_or("0 0"), ' ');
    return double(std::stoll(pages.at(1))) * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

void Settle(double seconds) {
    const double until = Clock::Seconds() + seconds;
    WaitUntil([&] { return Clock::Seconds() >= until; }, seconds + 1);
}

// Takes what has come, so that nothing piles up while the member floods.
void Drain(RawMember& member) {
    member.Proceed();
    member.records.clear();
    member.errors.clear();
    member.events.erase(member.events.begin() + std::min<size_t>(member.events.size(), 2), member.events.end());
}

NetworkBase::RpcData BufferedCall(int owner, int target, size_t bytes) {
    return {.ownerNetId = owner,
            .targetNetworkObjectNetId = target,
            .methodName = "RpcIgnite",
            .targets = RpcTargets::MeBuffered,
            .parameters = TaggedList{std::string(bytes, 'x')}};
}

// A member of a dedicated instance's room sends, a thousand times each, what no honest client does: records of others'
// objects, buffered calls on no object and more of them than a room keeps, joins of the room that he is in, messages
// longer than the transport carries, and objects of a template that no game has; and players join while the room's
// records flow. The instance refuses each with its warning and keeps within ten megabytes of what it grew undisturbed,
// the player's match goes on to its end, and the instance ends well. Built with the sanitizers, none reports.
TEST(HostileMemberSoak, TheInstanceRefusesEachForbiddenInputAThousandTimesAndTheMatchEndsWell) {
    Match match;
    match.Script("A", [&] {
        AllowError("Prefab with name nowhere not found!");
        Player player(match.Await("config"));
        player.PlayPreset(120);
        player.Until([] { return MatchStarted() && LocalPlayer() && MatchPlayers()->PlayersCount() > 1; }, 60);
        std::string others;
        for (const auto& [netId, view] : InstanceServerClient::Instance()->GetRoom()->networkViews)
            if (view && !view->IsMine()) others += fmt::format("{} ", netId);
        match.Signal("views", others);
        match.Signal("instance port", std::to_string(player.Network().serverSettings->instanceServerPort));
        const Ref<GameModeManager> modes = MatchModes();
        // Playing meanwhile, so that the instance keeps him.
        player.Until([&] { return match.IsSignalled("flooded"); }, 600);
        EXPECT_TRUE(player.InRoom());
        EXPECT_TRUE(LocalPlayer() && LocalPlayer()->FindComponent<NetworkView>()->IsMine()) << "my player is mine";
        EXPECT_EQ(CountLogged("is already in the room"), 0);
        EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0);
        EXPECT_GE(CountLogged("Prefab with name nowhere not found!"), Times);
        player.Until([&] { return modes->onGameWin.IsEventCaused() || modes->onGameLose.IsEventCaused(); }, 400);
        EXPECT_TRUE(modes->IsGameEnded());
        Log::Info("[HostileMemberSoak] The match has ended");
        player.Until([&] { return !player.InRoom(); }, 60);
    });
    match.Run([&] {
#if defined(__SANITIZE_ADDRESS__)
        // The address checker holds freed memory back, up to a quarter of a gigabyte, to catch its later use, and takes
        // new memory meanwhile; the flood frees far more than the match does, and in other sizes. Here the instance
        // reuses freed memory at once, so that what it grows by is what it keeps.
        const char* const options = std::getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS",
               fmt::format("{}:quarantine_size_mb=0:thread_local_quarantine_size_kb=0", options ? options : "").c_str(),
               1);
#endif
        match.StartServices(match.Configure(10, BotDeathmatch, "master.room_sizes=120=4\n"));
        match.Start("A");
        std::vector<int> others;
        for (const std::string& id : Strings::Split(match.Await("views"), ' '))
            if (!id.empty()) others.push_back(std::stoi(id));
        ASSERT_FALSE(others.empty());
        const int port = std::stoi(match.Await("instance port"));
        const std::vector<Match::Instance> instances = match.Instances();
        ASSERT_EQ(instances.size(), 1u);
        const pid_t instance = instances[0].pid;

        // What the instance grows by in a while of the match undisturbed, and then in as long a while of the flood.
        const double atStart = ResidentMegabytesOf(instance), floodStart = Clock::Seconds();
        RawMember member;
        member.Greet(port);
        member.Join();
        const int own = member.netId;

        for (int i = 0; i < Times; ++i) {
            member.SendRecord({{others[size_t(i) % others.size()], {0, 0, 0}}}, {0, 0, 0});
            if (i % 50 == 49) Drain(member);
        }
        for (int i = 0; i < Times; ++i) {
            member.SendJoin();
            if (i % 50 == 49) Drain(member);
        }
        // The first of the objects that no game can make takes the member's calls.
        int held = 0;
        for (int i = 0; i < Times; ++i) {
            member.SendEvent(
                {{Key::NetworkObjectName, "nowhere"},
                 {Key::InstantiationId, i},
                 {Key::AlwaysUpdate, false},
                 {Key::TransformData, TaggedList{std::vector<float>{0, 0, 0}, std::vector<float>{0, 0, 0}}},
                 {Key::NetworkObjectParameters, EventDictionary()}},
                Code::InstantiateNetworkObject);
            if (i == 0)
                WaitUntil([&] {
                    member.Proceed();
                    for (const RawMember::Event& event : member.events)
                        if (event.code == Code::InstantiateNetworkObject && event.data.Get<int>(Key::OwnerId) == own)
                            held = event.data.Get<int>(Key::NetworkObjectId);
                    return held != 0;
                });
            if (i % 50 == 49) Drain(member);
        }
        // And one that the room held and holds no more.
        member.SendEvent({{Key::NetworkObjectName, "nowhere"},
                          {Key::InstantiationId, Times},
                          {Key::AlwaysUpdate, false},
                          {Key::TransformData, TaggedList{std::vector<float>{0, 0, 0}, std::vector<float>{0, 0, 0}}},
                          {Key::NetworkObjectParameters, EventDictionary()}},
                         Code::InstantiateNetworkObject);
        int gone = 0;
        WaitUntil([&] {
            member.Proceed();
            for (const RawMember::Event& event : member.events)
                if (event.code == Code::InstantiateNetworkObject && event.data.Get<int>(Key::OwnerId) == own &&
                    event.data.Get<int>(Key::InstantiationId) == Times)
                    gone = event.data.Get<int>(Key::NetworkObjectId);
            return gone != 0;
        });
        member.Request(Code::DestroyNetworkObject, {{Key::NetworkObjectId, gone}, {Key::DestroyParameters, 1}});
        for (int i = 0; i < Times; ++i) {
            member.SendEvent(BufferedCall(own, Nowhere, 1000).ToNetData(), Code::Rpc);
            member.SendEvent(BufferedCall(own, i % 2 ? held : gone, 3000).ToNetData(), Code::Rpc);
            if (i % 50 == 49) Drain(member);
            // At first no faster than a member may send, so that the room keeps more than its bound, a megabyte
            // and a half; then as fast as he can.
            if (i < Times / 2 && i % 6 == 5) Settle(0.5);
        }
        for (int i = 0; i < LateJoins; ++i) {
            RawMember late;
            late.Greet(port);
            late.Join();
            Settle(0.1);
            late.Proceed();
            late.Request(Code::LeaveRoom);
            Drain(member);
        }
        for (int i = 0; i < Times; ++i) {
            LongMessageClient longer(port);
            longer.Greet();
            longer.Send(std::vector<uint8_t>(100'000, 7));
            WaitUntil([&] { return longer.Service(), longer.closed; });
            if (i % 50 == 49) Drain(member);
        }
        // The member is still served.
        EXPECT_TRUE(member.Request(Code::Echo).IsEmpty());
        const double flooded = ResidentMegabytesOf(instance), floodSeconds = Clock::Seconds() - floodStart;
        // The member only answers now and then, as a silent one would be sent away.
        for (double settled = 0; settled < floodSeconds; settled += 10) {
            Settle(std::min(10.0, floodSeconds - settled));
            EXPECT_TRUE(member.Request(Code::Echo).IsEmpty());
            Drain(member);
        }
        const double undisturbed = ResidentMegabytesOf(instance);
        Log::Info("[HostileMemberSoak] The instance held {0:.1f} MB before {1:.0f} s of the flood, {2:.1f} MB after "
                  "it, and {3:.1f} MB as long again later",
                  atStart, floodSeconds, flooded, undisturbed);
        EXPECT_LT(flooded - atStart, undisturbed - flooded + 10);
        EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0) << "a late joiner read the room at once";
        EXPECT_EQ(kill(instance, 0), 0) << "the instance stands";
        match.Signal("flooded");
        member.Request(Code::LeaveRoom);

        match.AwaitLog("A", "[HostileMemberSoak] The match has ended", 600);
        match.AwaitExit("A");
        const std::string ended = fmt::format("Instance {} of the room 1 has ended", instances[0].guid);
        WaitUntil([&] { return match.LogOf("services").find(ended) != std::string::npos; }, 120);
        const std::string output = match.OutputOf(instances[0]);
        for (const std::string_view refusal : InstanceRefusals)
            EXPECT_NE(output.find(refusal), std::string::npos) << refusal;
        for (const std::string& line : Strings::Split(output, '\n'))
            if (line.find("Prefab with name nowhere not found!") == std::string::npos) {
                EXPECT_FALSE(IsErrorLine(line)) << line;
            }
    });
}

constexpr int Rounds = 6, CallsARound = 3000;

// A deathmatch of bots and one player that starts soon and outlasts the rounds.
constexpr const char* LongBotDeathmatch = R"(,
  {"name": "network", "data": [{"name": "game_start_delay", "value": 3}]},
  {"name": "preset_deathmatch", "data": [{"name": "enable_bots", "value": true}, {"name": "game_start_time", "value": 5}]},
  {"name": "deathmatch_mode", "data": [{"name": "max_game_time", "value": 900}, {"name": "respawn_time", "value": 1},
                                       {"name": "point_count_limit", "value": 100000}]})";

// Round after round, a member who comes for that alone sends three thousand long calls on an id that no object of
// the room has ever had, for all and then kept for later joiners, and leaves. Neither the instance nor a player's game
// in the room keeps them: after the last round each holds what it held after the first, give or take three megabytes,
// and the player's game has held none of them.
TEST(HostileMemberSoak, RoundsOfCallsOnAnIdThatNoObjectHadLeaveNoPeerHoldingThem) {
    Match match;
    match.Script("A", [&] {
        Player player(match.Await("config"));
        player.PlayPreset(120);
        player.Until([] { return MatchStarted() && LocalPlayer(); }, 60);
        match.Signal("instance port", std::to_string(player.Network().serverSettings->instanceServerPort));
        // Playing meanwhile, so that the instance keeps him.
        player.Until([&] { return match.IsSignalled("flooded"); }, 900);
        const RpcOperationsHandler& held = *InstanceServerClient::Instance()->FindComponent<RpcOperationsHandler>();
        Log::Info("[HostileMemberSoak] The player's game held at most {0} calls of {1} bytes for objects on their way, "
                  "the longest for {2:.2f} s",
                  held.Record().mostCalls, held.Record().mostBytes, held.Record().longestWait);
        EXPECT_EQ(held.Record().droppedPastBound + held.Record().expired, 0);
        EXPECT_TRUE(player.InRoom());
    });
    match.Run([&] {
        match.StartServices(match.Configure(10, LongBotDeathmatch, "master.room_sizes=120=4\n"));
        match.Start("A");
        const int port = std::stoi(match.Await("instance port"));
        const std::vector<Match::Instance> instances = match.Instances();
        ASSERT_EQ(instances.size(), 1u);
        const pid_t instance = instances[0].pid, game = match.PidOf("A");

        std::vector<double> instanceLevels, gameLevels;
        for (int round = 0; round < Rounds; ++round) {
            {
                RawMember member;
                member.Greet(port);
                member.Join();
                for (int i = 0; i < CallsARound; ++i) {
                    NetworkBase::RpcData call = BufferedCall(member.netId, Nowhere, 1000);
                    call.targets = i < CallsARound / 2 ? RpcTargets::All : RpcTargets::OthersBuffered;
                    member.SendEvent(call.ToNetData(), Code::Rpc);
                    if (i % 50 == 49) Drain(member);
                }
                EXPECT_TRUE(member.Request(Code::Echo).IsEmpty()) << "the member is still served";
                member.Request(Code::LeaveRoom);
            }
            Settle(45);
            instanceLevels.push_back(ResidentMegabytesOf(instance));
            gameLevels.push_back(ResidentMegabytesOf(game));
            Log::Info(
                "[HostileMemberSoak] After round {0} the instance holds {1:.1f} MB and the player's game {2:.1f} MB",
                round + 1, instanceLevels.back(), gameLevels.back());
        }
        EXPECT_LT(instanceLevels.back() - instanceLevels.front(), 3);
        EXPECT_LT(gameLevels.back() - gameLevels.front(), 3);
        const std::string output = match.OutputOf(instances[0]);
        EXPECT_NE(output.find("which the room has never held"), std::string::npos);
        EXPECT_EQ(kill(instance, 0), 0) << "the instance stands";
        match.Signal("flooded");
        match.AwaitExit("A");
    });
}

} // namespace
} // namespace Torvane
