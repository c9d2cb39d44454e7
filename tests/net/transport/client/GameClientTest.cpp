/*
 * Runs GameClient against a scripted server that returns each event's data to its sender, and
 * checks connecting, ordering, encryption, size limits, pings and the merging of small messages.
 * Most tests replace real time with a SteppedClock, so timeouts of several seconds can be measured
 * exactly. Sending only queues the work: a test then waits with ProceedUntil, WaitUntil or by
 * advancing the clock until the result can be seen. Large or undecodable input shows up as log
 * lines, which the tests expect or count.
 */
#include "engine/core/Clock.h"
#include "net/transport/peers/ClientDirectPeer.h"
#include "net/transport/peers/ServerPeer.h"
#include "net/transport/protocol/EventKey.h"
#include "support/FreePort.h"
#include "support/LogGuard.h"
#include "support/RecordingClient.h"
#include "support/ScriptedServer.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

using Code = MessageContentCode;
using testing::ElementsAre;

Shared<ScriptedServer> MirrorServer(int port) {
    const auto server = MakeShared<ScriptedServer>();
    server->onEvent = [](RequestMessage& request) { request.SendResponse(request.data); };
    server->Bind("127.0.0.1", port);
    return server;
}

// Every byte is the same, so a record that arrives can be told by its first byte alone.
NetworkLib::PooledPacket Record(uint8_t firstByte, size_t size) {
    auto packet = NetworkLib::PooledPacket::FromDefaultPool();
    packet->FromUserBytes(std::vector<uint8_t>(size, firstByte));
    return packet;
}

TEST(GameClient, ExchangesOrderedEventsOnRealThreadsOverBothKindsOfPeer) {
    const int port = FreePort();
    const auto server = MirrorServer(port);
    // The direct pass hands over the server's peer object and the second goes through the loopback
    // address. Both use the same server.
    for (const bool direct : {true, false}) {
        RecordingClient client;
        direct ? client.InitializeSocketDirect(client, server->NetServerPeer())
               : client.InitializeSocket(client, "127.0.0.1", port);
        client.Greet();
        for (int i = 0; i < 300; ++i) client.SendEvent({{1, i}}, Code::ChatMessage);
        client.ProceedUntil([&] { return client.events.size() == 300; });
        for (int i = 0; i < 300; ++i) ASSERT_EQ(client.events[i].Get<int>(1), i);

        client.Disconnect();
        // The server's record runs on across both passes, so the second client's goodbye is number
        // two.
        WaitUntil([&] { return server->Received(Code::Disconnect).size() == (direct ? 1u : 2u); });
    }
}

class SteppedClient : public testing::Test {
protected:
    void Connect() {
        client.InitializeSocket(client, "127.0.0.1", port);
        client.Greet();
    }

    // Declared first, so it is in place before the server and client are built and outlives them
    // both.
    SteppedClock clock;
    // Must stay above the server, whose initializer reads it.
    const int port = FreePort();
    Shared<ScriptedServer> server = MirrorServer(port);
    RecordingClient client;
};

TEST_F(SteppedClient, GivesUpOnADeadPortAfterFiveSeconds) {
    const double start = Clock::Seconds();
    client.InitializeSocket(client, "127.0.0.1", FreePort());
    EXPECT_NEAR(Clock::Seconds() - start, 5, 0.01);
    // With no connection made, sending must still be harmless.
    client.SendEvent({}, Code::Connect);
    EXPECT_THROW(client.InitializeSocket(client, "nowhere", port), std::invalid_argument);
}

TEST_F(SteppedClient, ASecondConnectionEndsTheFirst) {
    Connect();
    // Held weakly, as a strong reference here would itself keep the first socket alive.
    const std::weak_ptr<SocketBase> first = ApplicationBase::GetClientSocket();
    Connect();
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(server->Received(Code::Disconnect).size(), 1u);
}

TEST_F(SteppedClient, ReadsMergedRecordsOnlyOnceItHasTheRoomKey) {
    const std::vector<uint8_t> keyPart{1, 2, 3};
    Connect();
    // The server side gets the key first, and the client goes without until later in the test.
    server->Session()->ApplyRegularDataKey(keyPart);
    const auto relay = [&](uint8_t firstByte) {
        const auto packet = Record(firstByte, 30);
        server->Session()->ReEncryptRegularMessage(packet);
        server->Session()->SendRegularMessage(packet, *server->Session(), true);
    };
    // Arrives while the client has no room key. It is logged and dropped, not kept for later,
    // which is why the final list starts with 2.
    relay(1);
    client.ProceedUntil([] { return CountLogged("regularDataEncryptionKey not initialized yet") == 1; });

    client.ApplyRegularDataKey(keyPart);
    for (const uint8_t firstByte : {2, 3, 4}) relay(firstByte);
    // They wait for the main thread long after the socket has let their datagram go.
    for (int i = 0; i < 50; ++i) SteppedClock::Advance(0.01);
    client.ProceedUntil([&] { return client.firstBytesOfRecords.size() == 3; });
    EXPECT_THAT(client.firstBytesOfRecords, ElementsAre(2, 3, 4));
}

TEST_F(SteppedClient, HearsErrorsWhateverItsKey) {
    Connect();
    // The client has connected but was given no room key, and the error must reach it all the
    // same.
    server->Session()->SendErrorMessage(DataErrorCode::RoomJoinFail);
    client.ProceedUntil([&] { return !client.errors.empty(); });
    EXPECT_EQ(client.errors[0], (EventDictionary{{EventKey::ErrorCode, uint8_t(9)}}));
}

TEST_F(SteppedClient, LogsLargeEventsAndSendsThoseThatFit) {
    Connect();
    // The expected text stops after two digits, so the few bytes that framing adds to 40000 or
    // 70000 do not matter.
    ExpectError("Buffer limit exceeded! [limit: 32768/ data: 40");
    ExpectError("Buffer limit exceeded! [limit: 32768/ data: 70");
    for (const int size : {70000, 40000, 30000}) {
        // Rounded up, so the three strings together just pass the size: 40000 gives 3 * 13334 =
        // 40002.
        const std::string third(size / 3 + 1, 'x');
        client.SendEvent({{1, third}, {2, third}, {3, third}}, Code::ChatMessage);
    }
    // An empty event closes the series; once it is back, whatever was going to return before it
    // has done so.
    client.SendEvent({}, Code::ChatMessage);
    client.ProceedUntil([&] { return !client.events.empty() && client.events.back().IsEmpty(); });
    // Four events went out and three came back. Two of them were over 32768, so passing that limit
    // logs an error but does not by itself stop an event.
    EXPECT_EQ(client.events.size(), 3u);
    EXPECT_EQ(CountLogged("Event size near max buffer limit!"), 2);
}

TEST_F(SteppedClient, PingsOneAtATimeAndReportsSilenceAsMinusOne) {
    std::vector<double> results;
    const auto ping = [&](int target) { client.Ping("127.0.0.1", target, [&](double ms) { results.push_back(ms); }); };
    ping(port);
    // Asked for while the first ping is still under way, it gets no result of its own: the list
    // ends with two entries after three calls.
    ping(port);
    WaitUntil([&] { return !results.empty(); });
    ping(FreePort());
    const double start = Clock::Seconds();
    WaitUntil([&] { return results.size() == 2; });
    EXPECT_THAT(results, ElementsAre(testing::Gt(0), -1));
    EXPECT_NEAR(Clock::Seconds() - start, 5, 0.01);
}

// The ping connection is kept only while it is up: a server that went away is heard again once it is back.
TEST(Pinger, ReachesAServerThatCameBackOnTheSamePort) {
    SteppedClock clock;
    GameClient client;
    std::vector<double> results;
    const int port = FreePort();
    const auto ping = [&] {
        // Counted before the ping, so the wait is for this ping's result and not an earlier one.
        const size_t before = results.size();
        client.Ping("127.0.0.1", port, [&](double ms) { results.push_back(ms); });
        WaitUntil([&] { return results.size() == before + 1; });
    };
    auto server = MirrorServer(port);
    ping();
    // Drops the test's hold on the server, so the next ping goes unanswered and gives -1.
    server = nullptr;
    ping();
    server = MirrorServer(port);
    ping();
    EXPECT_THAT(results, ElementsAre(testing::Gt(0), -1, testing::Gt(0)));
}

TEST(SocketBase, MergesSmallMessagesIntoDatagramsOfAtMost400Bytes) {
    // Framing counts towards the 400 bytes: 197 + 197 = 394 still shares a datagram and 198 + 197
    // = 395 does not, so two messages need 6 bytes on top. Four of 100 therefore split 3 and 1. A
    // message of 500 is not refused but travels alone.
    const struct {
        std::vector<size_t> sizes;
        double wait;
        std::vector<size_t> messagesPerDatagram;
        // The time the first message waited, in milliseconds. It stops at 255, so a wait of 0.3
        // seconds reads 255 and not 300.
        int delay;
    } cases[] = {{{100, 100, 100, 100}, 0.01, {3, 1}, 10},
                 {{197, 197}, 0.3, {2}, 255},
                 {{198, 197}, 0.02, {1, 1}, 20},
                 {{500, 10}, 0.02, {1, 1}, 20}};
    SteppedClock clock;
    const auto server = MirrorServer(FreePort());
    const auto remote = MakeShared<NetworkLib::ClientDirectPeer>();
    remote->Connect(server->NetServerPeer());

    for (const auto& [sizes, wait, expected, delay] : cases) {
        for (const size_t size : sizes) server->SendData(Record(1, size), ComparableEndPoint(), false, true);
        // Nothing leaves until the clock moves, which is what gives small messages time to gather.
        EXPECT_FALSE(remote->ReceivePacket());
        SteppedClock::Advance(wait);
        std::vector<size_t> messagesPerDatagram;
        while (const PacketPoolItemRef datagram = remote->ReceivePacket()) {
            std::vector<Packet*> messages;
            ASSERT_TRUE(datagram->SplitMergedPacket(messages));
            messagesPerDatagram.push_back(messages.size());
            EXPECT_EQ(messages[0]->UserDelayMiliseconds, delay);
        }
        EXPECT_EQ(messagesPerDatagram, expected);
    }

    // The last part is about ownership: a message still waiting when its receiver shuts down must
    // go back to the pool, leaving as many free packets as the pool can hold.
    const Shared<NetworkLib::PacketPool> pool = NetworkLib::PooledPacket::DefaultPacketPool();
    server->SendData(Record(1, 10), ComparableEndPoint(), false, true);
    remote->Shutdown();
    SteppedClock::Advance(0.01);
    EXPECT_EQ(pool->FreeElements(), pool->MaxElements());
}

} // namespace
} // namespace Torvane::NetworkBase
