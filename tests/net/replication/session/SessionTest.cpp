/*
 * Drives a client session through its whole life against the scripted server: connecting, joining,
 * players and the start, regular records, errors, the goodbye, silence and a new connection. The
 * fixture has already connected when a test begins, so the tests differ in what they make the
 * server say and how long they step the world. Some check the bytes and requests that reach the
 * server, others the room, the latched events, the clock and the ping that the session derives
 * from the answers. Time runs in fixed steps of 0.02 s, on which the expected counts rest.
 */
#include "net/replication/SessionFixture.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "net/replication/session/TimeConverter.h"
#include "net/replication/session/monitoring/RoomCounters.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/records/RpcData.h"
#include "net/transport/serialization/PacketWriter.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/ScriptedServer.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using testing::ElementsAre;

// The value types are part of what is expected: key 18 goes as a byte when a room is created and
// as an int when one is joined.
TEST_F(Session, SendsRequestsInTheWidthsThatServersExpect) {
    const RoomPreset preset{4, GameModeType::Deathmatch, Scenes::SmallMap, {-250, -100, 500, 300}};
    session->SendCreateOrJoinRoom(RoomParameters::ForCreatingRoom("hall", 10, 2.5f, preset), {{0, 1}}, {});
    session->SendJoinRoom(RoomParameters::ForJoinRoom(12), {});
    world.Step(0.04f);

    // The preset's rectangle is given as corner and size but sent as limits: -250 and 500 wide
    // become -250 to 250, and -100 and 300 high become -100 to 200.
    const EventDictionary create{{18, uint8_t(0)},
                                 {21, "hall"},
                                 {13, uint8_t(10)},
                                 {23, 2.5f},
                                 {65, uint8_t(2)},
                                 {72, uint8_t(4)},
                                 {15, uint8_t(7)},
                                 {11, TaggedList{-250.f, 250.f, -100.f, 200.f}},
                                 {20, EventDictionary{{0, 1}}},
                                 {28, EventDictionary()}};
    const EventDictionary join{{18, 1}, {9, 12}, {28, EventDictionary()}};
    EXPECT_THAT(server->Received(Code::CreateOrJoinRoom), ElementsAre(create, join));
    const EventDictionary connect = server->Received(Code::Connect).at(0);
    EXPECT_EQ(connect[8], TaggedValue("3.3"));
    // The 55 that the fixture's Connect hands to InitializeSocket.
    EXPECT_EQ(connect[73], TaggedValue(55));
}

TEST_F(Session, TheJoinReplyBuildsTheRoom) {
    // A parameter that the room does not have reads as zero instead of failing.
    EXPECT_EQ(room->GetCustomParameter<uint8_t>(3), 0);
    size_t playersAtJoin = 0;
    Room::OnLocalPlayerJoined.Add(this, [&] { playersAtJoin = room->NetworkPlayers().size(); });
    Join();

    // The event comes while the room lists only one player, though it holds two after the join, so
    // a listener cannot count on the full list.
    EXPECT_EQ(playersAtJoin, 1u);
    EXPECT_TRUE(session->InRoom() && session->LocalPlayer()->IsMine() && !session->IsMasterClient());
    EXPECT_EQ(session->MasterClient()->Nickname(), "Ann");
    EXPECT_EQ(session->MasterClient()->GetCustomParameter<std::string>(0), "Ann");
    // The reply carries this value as a byte, and it can still be read as an int.
    EXPECT_EQ(room->GetCustomParameter<int>(3), 4);
    EXPECT_EQ(room->GetRoomInfo()->ToStringFull(), "id: 3, uid: 30, name: hall, build version: 1.0, map: SmallMap, "
                                                   "gameMode: Deathmatch, gameModePreset: 4, delay: 10, "
                                                   "max/cur players 11/2");

    // Ready and close are for the master client to send; from player 2 neither reaches the server.
    session->SendRoomIsReady();
    session->SendCloseRoom();
    // The master client is named twice, but the call goes out with each target once, as 1 and 2.
    const Shared<NetworkPlayer> twice[] = {session->MasterClient(), session->LocalPlayer(), session->MasterClient()};
    session->Rpc(1001, "RpcWave", twice, {});
    world.Step(0.04f);
    EXPECT_TRUE(server->Received(Code::StartGameForced).empty() && server->Received(Code::CloseRoom).empty());
    const auto call = NetworkBase::RpcData::FromNetData(server->Received(Code::Rpc).at(0));
    EXPECT_EQ(call.ownerNetId, 2);
    EXPECT_THAT(call.targetPlayerNetIds, ElementsAre(1, 2));
}

// The first fault names a preset that the fixture's finder does not know, the second has an empty
// key part. Each time the client asks to leave and is left without a local player or room info.
TEST_F(Session, AJoinReplyThatCannotBeUsedLeavesTheRoomAndChangesNothing) {
    ExpectError("unknown game-mode preset 9");
    ExpectError("A key part must not be empty");
    for (const EventDictionary& fault : {EventDictionary{{EventKey::GameModePresetId, uint8_t(9)}},
                                         EventDictionary{{EventKey::KeyPart, TaggedList{}}}}) {
        Join(fault);
        EXPECT_FALSE(session->InRoom() || session->LocalPlayer() || room->GetRoomInfo());
    }
    // Gives both leave requests time to arrive, and is longer than the 0.06 s between two records,
    // so a record sent by mistake would show.
    world.Step(0.1f);
    EXPECT_EQ(server->Received(Code::LeaveRoom).size(), 2u);
    EXPECT_THAT(server->Records(), testing::IsEmpty());
}

// The room's records may come right behind the join reply, and they are read before the reply has been handled.
TEST_F(Session, ReadsARecordThatFollowsTheJoinReplyClosely) {
    int heard = 0;
    session->OnRegularMessage.Add(this, [&](NetworkLib::PacketReader&) { ++heard; });
    // Sent without Say, whose step would let the client handle the reply before the record is on
    // its way. JoinReply has also given the server's session the key for that record.
    server->Session()->SendEventMessage(JoinReply(), Code::CreateOrJoinRoom);
    const auto record = NetworkLib::PooledPacket::FromDefaultPool();
    NetworkLib::PacketWriter writer(*record);
    writer.Write(uint16_t(1));
    writer.WriteDateTime(0);
    writer.Write(uint8_t(0));
    writer.Write(NetworkBase::NetworkPlayerRegularData::NoPositionView);
    writer.Write(NetworkLib::Point3{});
    server->Session()->SerializeAndSendRegularMessage(record);
    world.Step(0.04f);
    EXPECT_TRUE(session->InRoom());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0);
}

// A new name may overtake the news of the join: "Early" comes first for player 7, is kept, and
// wins over the "Late" of the join message.
TEST_F(Session, FollowsPlayersComingAndGoing) {
    Join();
    std::vector<std::string> leavers;
    Room::OnSomeoneLeaveRoom.Add(this, [&](Shared<NetworkPlayer> player) {
        // A player is out of the room before the listeners hear that he left.
        EXPECT_FALSE(room->GetNetworkPlayer(7));
        leavers.push_back(player->Nickname());
    });
    Say(Code::UpdatePlayerName, {{EventKey::PlayerId, 7}, {EventKey::PlayerName, "Early"}});
    Say(Code::SomeoneJoinTheRoom, Player(7, "Late", true));
    // His join message claims the role, but player 1 still holds it.
    EXPECT_FALSE(room->GetNetworkPlayer(7)->IsMasterClient());

    ExpectError("is already in the room");
    Say(Code::SomeoneJoinTheRoom, Player(7, "Twin", false));
    Say(Code::SomeoneLeaveRoom, {{EventKey::PlayerId, 8}});
    // The reply's 2 players and player 7 make 3; the refused twin adds none, and the unknown
    // player 8 takes none away.
    EXPECT_EQ(room->GetRoomInfo()->currentPlayers, 3);
    Say(Code::SomeoneLeaveRoom, {{EventKey::PlayerId, 7}});
    EXPECT_EQ(room->GetRoomInfo()->currentPlayers, 2);
    EXPECT_THAT(leavers, ElementsAre("Early"));
}

TEST_F(Session, TheStartIsLatchedUntilTheRoomIsLeft) {
    Join();
    ExpectError("is not a network time");
    // One digit short of the eighteen of a network time, so the start is refused and the game does
    // not count as started.
    Say(Code::RoomIsStartGame, {{EventKey::StartGameTime, "20300102030405678"}});
    EXPECT_FALSE(Room::IsGameStarted());
    Say(Code::RoomIsReady, {{EventKey::StartGameTime, "203001020304056789"}});
    Say(Code::RoomIsStartGame, {{EventKey::StartGameTime, "203001020304056789"}});

    std::string heard;
    // The event has already happened, so the callback runs within this call and no step is needed
    // before the check.
    Room::onReady.WaitEvent(this, [&](DateTime start) { heard = start.ToString(NetworkTime); });
    EXPECT_EQ(heard, "203001020304056789");
    EXPECT_TRUE(Room::IsGameStarted());
    Say(Code::LeaveRoom);
    // Leaving clears the start and the ready event, so that the next room does not begin as
    // already started.
    EXPECT_FALSE(Room::IsGameStarted() || Room::onReady.IsEventCaused() || session->LocalPlayer());
}

// Only the 3 s between join and leave bring records, about one per 0.06 s. Echoes go out in all of
// the roughly 5 s, in a room or not.
TEST_F(Session, SendsRegularDataOnlyInARoomAndEchoesOnceASecond) {
    world.Step(1);
    EXPECT_THAT(server->Records(), testing::IsEmpty());
    Join();
    world.Step(3);
    session->SendLeaveRoom();
    world.Step(1);
    // Every third fixed step.
    EXPECT_NEAR(server->Records().size(), 51, 1);
    // The length of a record without any views; its first byte is the player's net id, 2.
    EXPECT_EQ(server->Records()[0].size(), 24u);
    EXPECT_EQ(server->Records()[0][0], 2);
    EXPECT_EQ(server->Received(Code::Echo).size(), 5u);
    EXPECT_GT(session->Stats().outPackages, session->Stats().outAvgPackages);
}

// A failed join is only logged and keeps the connection. The two MaxCCUReached arrive within the
// same step, and the second must not announce another end.
TEST_F(Session, OnlyTwoErrorsEndItAndOnlyOnce) {
    ExpectError("error received: RoomJoinFail");
    ExpectError("error received: MaxCCUReached");
    server->Session()->SendErrorMessage(DataErrorCode::RoomJoinFail);
    world.Step(0.04f);
    EXPECT_TRUE(session->IsConnected());
    for (int i = 0; i < 2; ++i) server->Session()->SendErrorMessage(DataErrorCode::MaxCCUReached);
    world.Step(0.04f);
    EXPECT_THAT(disconnections, ElementsAre(DisconnectionReasonCode::Error));
}

// The session stops being connected at once, but listeners hear of it only when the server's
// answer brings the reason.
TEST_F(Session, AVoluntaryEndIsAnnouncedWithTheServersAnswer) {
    session->SendDisconnect();
    world.Step(0.1f);
    EXPECT_TRUE(!session->IsConnected() && disconnections.empty());
    Say(Code::Disconnect, {{EventKey::DisconnectionReason, 4}});
    EXPECT_THAT(disconnections, ElementsAre(DisconnectionReasonCode::ManualDisconnect));
}

// The server answers a record that crossed the goodbye as a stranger's: the end is ours, and no error.
TEST_F(Session, AStrangersAnswerAfterTheGoodbyeEndsItQuietly) {
    Join();
    session->SendDisconnect();
    server->Session()->SendErrorMessage(DataErrorCode::ClientIsNotExistOnServerSide);
    world.Step(0.04f);
    EXPECT_THAT(disconnections, ElementsAre(DisconnectionReasonCode::Error));
    EXPECT_EQ(CountLogged("error received after the goodbye: ClientIsNotExistOnServerSide"), 1);
}

// The goodbye is never answered here, so the new connection itself has to clear the old room;
// otherwise the players of both joins would add up.
TEST_F(Session, ConnectingAnewForgetsASessionThatNeverEnded) {
    Join();
    session->SendDisconnect();
    Connect();
    Join();
    EXPECT_EQ(room->NetworkPlayers().size(), 2u);
}

TEST_F(Session, EndsAfterThirtySilentSecondsAndCanStartAgain) {
    Join();
    Say(Code::StartApplicationPause);
    // Longer than the limit of thirty seconds: the answered echoes alone keep a paused session
    // alive.
    world.Step(40);
    answersEchoes = false;
    // Echoes go out once a second, so the last answer may be up to 1 s old when they fall silent.
    // After 28.9 s the silence is at most about 29.9 s; the 1.2 s more bring it to at least 30.1
    // s.
    world.Step(28.9f);
    EXPECT_TRUE(session->IsConnected() && session->IsPaused());
    world.Step(1.2f);
    EXPECT_THAT(disconnections, ElementsAre(DisconnectionReasonCode::IdleTimeOut));
    EXPECT_FALSE(session->InRoom() || session->IsPaused() || session->LocalPlayer() || room->GetRoomInfo());
    EXPECT_EQ(session->Ping(), -1);
    EXPECT_EQ(session->Stats().inBytes, 0);

    Connect();
    Join();
    // The echoes are still unanswered, but 5 s of silence is far below the limit.
    world.Step(5);
    EXPECT_TRUE(session->InRoom());
}

TEST_F(Session, SmoothsTheServersClockAndNeverRunsBackwards) {
    // Answers the next request after a delay, from a clock that is so far ahead.
    const auto answer = [&](double aheadSeconds) {
        const size_t asked = server->Received(Code::GetServerTime).size();
        // Waits for a request newer than those already counted, so that each answer belongs to a
        // request of its own.
        EXPECT_TRUE(world.StepUntil([&] { return server->Received(Code::GetServerTime).size() > asked; }));
        world.Step(0.02f);
        session->OnServerTime(
            {{EventKey::ServerTime, DateTime::UtcNow().AddSeconds(aheadSeconds).ToString(NetworkTime)}});
        return TimeConverter::ToSeconds(session->ServerTimestamp() - Clock::UtcTicks());
    };
    // Before the first answer the server's time is simply the local clock.
    EXPECT_EQ(session->ServerTimestamp(), Clock::UtcTicks());
    // The first answer is taken whole, with 0.04 s added for the wait. The next one moves the
    // offset by a tenth of the difference: 1.04 + (2.04 - 1.04) / 10 = 1.14.
    EXPECT_NEAR(answer(1), 1.04, 0.0011);
    EXPECT_NEAR(answer(2), 1.14, 0.0011);

    const int64_t before = session->ServerTimestamp();
    // Pulls the offset from 1.14 down by about 10.11 to -8.97. The timestamp does not follow it
    // back but holds its last value.
    answer(-100);
    EXPECT_GE(session->ServerTimestamp(), before);
    // Longer than the 10.11 s that the corrected clock needs to catch up with the held value,
    // after which the timestamp runs behind the local clock.
    world.Step(12);
    EXPECT_LT(session->ServerTimestamp(), Clock::UtcTicks());
}

// The cut-off is 0 until a ping is known; then a ping of 20, for example, gives (50 + 20) * 40,000
// = 2,800,000.
TEST_F(Session, PublishesThePingAndThenTheTimeSinceTheLastReply) {
    EXPECT_EQ(session->CulloffPing(), 0);
    ASSERT_TRUE(world.StepUntil([&] { return session->Ping() >= 0; }));
    EXPECT_EQ(session->CulloffPing(), (50 + session->Ping()) * 40'000);

    std::vector<int> pings;
    session->PingUpdated.Add(this, [&](int ping) { pings.push_back(ping); });
    // No more replies come from here on, so the published value grows with the silence: about 2000
    // ms first, then 1000 ms more each second.
    server->FinishReceiveDataLoop();
    ASSERT_TRUE(world.StepUntil([&] { return pings.size() == 2; }));
    EXPECT_NEAR(pings[0], 2000, 200);
    EXPECT_NEAR(pings[1] - pings[0], 1000, 50);
}

TEST_F(Session, RoomCountersAverageFromTheJoinOn) {
    const Ref<SceneObject> counters = world.Spawn(R"({"components": {"FpsCounter": {}, "RoomAvgFpsConter": {},
        "RoomAvgPingConter": {"pingThreshold": 500}}})");
    int slow = 0, laggy = 0;
    RoomAvgFpsConter::FpsThresholdExceeded.Add(this, [&] { ++slow; });
    RoomAvgPingConter::PingThresholdExceeded.Add(this, [&] { ++laggy; });
    // Frames of 0.05 s, or 20 per second, which the average must leave out as they come before the
    // join.
    world.Step(3, 0.05f);
    EXPECT_EQ(counters->FindComponent<RoomAvgFpsConter>()->AvgFps(), 0);

    Join();
    world.Step(4);
    // Only the 200 frames of these 4 s count. With the 60 slow ones before the join it would be
    // 260 frames in 7 s, about 37.
    EXPECT_NEAR(counters->FindComponent<RoomAvgFpsConter>()->AvgFps(), 50, 0.1);
    EXPECT_EQ(counters->FindComponent<RoomAvgPingConter>()->AvgPing(), session->Ping());
    EXPECT_EQ(slow + laggy, 0);

    server->FinishReceiveDataLoop();
    // Slow frames and a silent server together, so that both averages cross their thresholds.
    world.Step(5, 0.05f);
    EXPECT_GE(slow, 3);
    EXPECT_GE(laggy, 1);
}

} // namespace
} // namespace Torvane
