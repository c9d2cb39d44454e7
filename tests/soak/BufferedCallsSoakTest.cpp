#include "ai/ListenMatch.h"
#include "engine/core/Log.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/objects/RpcOperationsHandler.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "scenarios/MatchPlay.h"
#include "server/ServerOptions.h"
#include "server/ServerSocket.h"
#include "server/room/BufferedCalls.h"
#include "server/room/Room.h"
#include "server/session/ServerPeer.h"
#include "support/LogGuard.h"

#include <algorithm>
#include <fmt/core.h>
#include <gtest/gtest.h>
#include <string>

namespace Torvane {
namespace {

Shared<InstanceServer::Logic::Room> ServerRoom() {
    const auto socket =
        std::dynamic_pointer_cast<InstanceServer::ServerSocket>(NetworkBase::ApplicationBase::GetServerSocket());
    return socket ? socket->Context().rooms.GetActiveRoom() : nullptr;
}

// Kills alone end no match: each runs to its time limit, or to its last one standing.
constexpr const char* NoPointLimits = R"([
  {"name": "deathmatch_mode", "data": [{"name": "point_count_limit", "value": 100000},
                                       {"name": "points_count_limit", "value": 100000}]},
  {"name": "team_deathmatch_mode", "data": [{"name": "point_count_limit", "value": 100000},
                                            {"name": "points_count_limit", "value": 100000}]},
  {"name": "team_deathmatch_zone_mode", "data": [{"name": "point_count_limit", "value": 100000},
                                                 {"name": "points_count_limit", "value": 100000}]},
  {"name": "capture_the_point_mode", "data": [{"name": "point_count_limit", "value": 100000},
                                              {"name": "points_count_limit", "value": 100000}]},
  {"name": "king_of_the_hill_mode", "data": [{"name": "point_count_limit", "value": 100000},
                                             {"name": "points_count_limit", "value": 100000}]}])";

// A whole match of each mode, as long as it can last, in a full room of the matchmaker's size. Its calls kept for later
// joiners stay far below the room's bound, which only a hostile member reaches, and the host's records of his bots are
// all relayed. The host sends for all his bots, the most that any member sends, and far less than a member may; his
// game holds few calls for objects on their way, far below its bounds, and each for a moment.
class BufferedCallsSoak : public testing::TestWithParam<uint8_t> {};

TEST_P(BufferedCallsSoak, ALongMatchStaysFarBelowTheBoundsOfWhatAMemberSendsAndAPeerKeeps) {
    constexpr int Places = 16;
    ListenMatch match(GetParam(), NoPointLimits, Places);
    ASSERT_TRUE(match.ready);
    // Some modes seat their bots only at the start.
    (void)match.FillWithBots();
    ASSERT_TRUE(match.Start());
    size_t mostBytes = 0, mostCalls = 0, mostBots = 0;
    float seconds = 0;
    for (; seconds < 900 && !MatchModes()->IsGameEnded(); ++seconds) {
        match.Run(1);
        const auto room = ServerRoom();
        ASSERT_TRUE(room);
        mostBytes = std::max(mostBytes, room->Calls().Bytes());
        mostCalls = std::max(mostCalls, room->Calls().Count());
        mostBots = std::max(mostBots, ListenMatch::Bots().size());
    }
    Log::Info("[BufferedCallsSoak] The match of the preset {0} lasted {1:.0f} s and kept at most {2} buffered calls "
              "of {3} bytes",
              GetParam(), seconds, mostCalls, mostBytes);
    EXPECT_TRUE(MatchModes()->IsGameEnded());
    EXPECT_GE(mostBots, size_t(Places - 1)) << "a full room";
    EXPECT_GT(mostCalls, 0u);
    EXPECT_LT(mostBytes, size_t(InstanceServer::ServerOptions{}.MaxBufferedCallsBytesPerPlayer) * Places / 8);

    const InstanceServer::ServerOptions bounds;
    const auto room = ServerRoom();
    ASSERT_TRUE(room);
    for (const InstanceServer::Session& member : *room->Players()) {
        const auto sent = member->SentCalls();
        Log::Info("[BufferedCallsSoak] Player {0} sent at most {1} calls of {2} bytes in a second; {3} named no object",
                  member->PlayerNetId(), sent.mostCalls, sent.mostBytes, sent.onNoObject);
        EXPECT_EQ(sent.heldBack, 0);
        EXPECT_LT(sent.mostCalls, bounds.MaxCallsPerSecondPerPlace * Places / 4);
        EXPECT_LT(sent.mostBytes, bounds.MaxCallBytesPerSecondPerPlace * Places / 4);
    }
    const RpcOperationsHandler& held = *InstanceServerClient::Instance()->FindComponent<RpcOperationsHandler>();
    const auto& record = held.Record();
    Log::Info("[BufferedCallsSoak] The host held at most {0} calls of {1} bytes for objects on their way, {2} for one, "
              "the longest for {3:.2f} s; {4} came after their object's end",
              record.mostCalls, record.mostBytes, record.mostForOneObject, record.longestWait,
              record.droppedAsDestroyed);
    EXPECT_LT(record.mostForOneObject, size_t(held.maxHeldCallsPerObject / 4));
    EXPECT_LT(record.mostCalls, size_t(held.maxHeldCalls / 4));
    EXPECT_LT(record.mostBytes, size_t(held.maxHeldBytes / 4));
    EXPECT_LT(record.longestWait, held.heldCallsLifetime / 4);
    for (const std::string_view refusal : InstanceRefusals) EXPECT_EQ(CountLogged(std::string(refusal)), 0) << refusal;
    for (const std::string_view refusal : HeldCallRefusals) EXPECT_EQ(CountLogged(std::string(refusal)), 0) << refusal;
}

INSTANTIATE_TEST_SUITE_P(Modes, BufferedCallsSoak, testing::Values(0, 1, 110, 111, 120, 121, 122, 123, 124),
                         [](const testing::TestParamInfo<uint8_t>& info) {
                             return "Preset" + std::to_string(info.param);
                         });

} // namespace
} // namespace Torvane
