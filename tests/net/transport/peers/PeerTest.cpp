/*
 * Runs real servers and clients over the loopback address, plus direct clients that hand packets
 * to a server in the same process. The fixture starts one server and records who joins and leaves;
 * tests connect clients to it, send with Say and collect with NextPacket. Both ends work through
 * polling, so each wait has to keep calling Update on the peers whose progress it needs. Later
 * tests cover simulated loss and delay, places held by silent remotes, and sleeping until there is
 * work.
 */
#include "engine/core/Clock.h"
#include "net/transport/peers/ClientDirectPeer.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/peers/ServerPeer.h"
#include "support/FreePort.h"
#include "support/RawDatagrams.h"
#include "support/WaitUntil.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>
#include <unistd.h>

namespace Torvane::NetworkLib {
namespace {

using Bytes = std::vector<uint8_t>;
using enum PacketReliability;

class Peers : public testing::Test {
protected:
    void SetUp() override {
        server->OnClientConnected = [this](const PeerInfo& client) { joined.push_back(client); };
        server->OnClientDisconnected = [this](const PeerInfo& client) { left.push_back(client.Guid); };
        ASSERT_TRUE(server->Initialize("127.0.0.1", port, "", 4096));
    }

    void Connect(ClientPeer& client) {
        // Compares with the count from before, because a client that reconnects adds a second
        // entry and an old one must not end the wait.
        const size_t before = joined.size();
        ASSERT_TRUE(client.Initialize() && client.Connect("127.0.0.1", port, ""));
        WaitUntil([&] { return client.Update(), server->Update(), client.Connected() && joined.size() > before; });
    }

    static bool Say(IClientPeer& client, const Bytes& bytes, PacketReliability reliability, uint8_t id = 134) {
        const PooledPacket packet = PooledPacket::FromDefaultPool();
        packet->FromUserBytes(bytes);
        // FromUserBytes has already set the id byte, so another id can only be written after it.
        packet->DataPtr()[0] = id;
        return client.Send(packet, PacketPriority::Medium, reliability);
    }

    static PacketPoolItemRef NextPacket(IPeer& peer) {
        PacketPoolItemRef packet;
        // Each pass updates the peer, then takes one packet if there is one; the assignment inside
        // bool keeps it for the return.
        WaitUntil([&] { return peer.Update(), bool(packet = peer.ReceivePacket()); });
        return packet;
    }

    const uint16_t port = FreePort();
    std::vector<PeerInfo> joined;
    std::vector<uint64_t> left;
    // Declared last and so released first: the handlers capture the fixture and write to the two
    // lists above, which must still exist while the server does.
    const Shared<ServerPeer> server = MakeShared<ServerPeer>();
};

TEST_F(Peers, AClientsLastMessagesArriveBeforeItsLeaving) {
    ClientPeer client;
    Connect(client);
    const PeerInfo info = joined[0];
    EXPECT_EQ(server->GetGuidByEndpoint(info.Address, client.OwnPeerInfo().Port), info.Guid);

    // Far larger than an ordinary network frame, so the reliable message needs more than one to
    // get across before the client is gone.
    const Bytes large(60000, 9);
    Say(client, {1}, Unreliable);
    Say(client, large, Reliable);
    // No Update comes between sending and disposing, so Dispose itself has to let the waiting
    // messages out. A disposed client cannot be initialized again.
    client.Dispose();
    EXPECT_FALSE(client.Initialize());

    const PacketPoolItemRef first = NextPacket(*server), second = NextPacket(*server);
    WaitUntil([&] { return server->Update(), !left.empty(); });
    EXPECT_FALSE(server->ContainsGuid(info.Guid));
    EXPECT_FALSE(server->GetGuidByEndpoint(info.Address, info.Port));

    // The packets are read only after this, since they must outlive the server that received them.
    // Their order is left open because the two use different reliabilities.
    server->Dispose();
    EXPECT_THAT((std::vector{first->ToUserBytes(), second->ToUserBytes()}),
                testing::UnorderedElementsAre(Bytes{1}, large));
    EXPECT_EQ(first->Sender().Guid, info.Guid);
}

TEST_F(Peers, ARemoteCannotForgeANotice) {
    ClientPeer client;
    Connect(client);
    // None of these ids may reach the server's user or count as a notice. The plain message sent
    // after them must be the first packet handed out, and nobody may be listed as having left.
    for (const uint8_t id : {19, 21, 22, 0, 136}) Say(client, {}, Reliable, id);
    Say(client, {5}, Reliable);
    client.Update();
    EXPECT_EQ(NextPacket(*server)->ToUserBytes(), Bytes{5});
    EXPECT_THAT(left, testing::IsEmpty());
}

TEST_F(Peers, ADroppedClientNoticesAndComesBackUnderANewGuid) {
    ClientPeer client;
    Connect(client);
    server->DisconnectClient(joined[0].Guid);
    // Both ends are polled, since each learns of the break through its own Update.
    WaitUntil([&] { return server->Update(), client.Update(), !client.Connected() && !left.empty(); });
    EXPECT_FALSE(Say(client, {1}, Reliable));
    // Connect initializes the same client a second time, which must work as long as it was not
    // disposed.
    Connect(client);
    EXPECT_NE(joined[1].Guid, joined[0].Guid);
}

TEST_F(Peers, AServerThatIsNeverPolledStillAcceptsAndKeepsWhatArrives) {
    ClientPeer client;
    // The server gets no Update until NextPacket, so the client can only become connected if
    // accepting does not depend on polling.
    ASSERT_TRUE(client.Initialize() && client.Connect("127.0.0.1", port, "") && client.WaitForConnected(30000));
    Say(client, {3}, Reliable);
    EXPECT_EQ(NextPacket(*server)->ToUserBytes(), Bytes{3});
}

TEST_F(Peers, AServerTakesMoreClientsThanItsFirstSlots) {
    std::vector<ClientPeer> clients(140);
    // Earlier clients stay open but are no longer polled while the later ones join.
    for (ClientPeer& client : clients) Connect(client);
    EXPECT_EQ(joined.size(), clients.size());
}

// The fixture's server already holds this port; the failure is a false result, not an exception.
TEST_F(Peers, ATakenPortFailsToBind) { EXPECT_FALSE(ServerPeer().Initialize("127.0.0.1", port, "", 8)); }

TEST_F(Peers, TheSimulatorDropsAndDelaysDatagrams) {
    ClientPeer client;
    Connect(client);
    server->ApplyNetworkSimulator({.Packetloss = 0.5f, .MinExtraPing = 80});
    const double start = Clock::Seconds();
    for (int i = 0; i < 100; ++i) Say(client, {1}, Unreliable), client.Update(), server->Update();
    // Marks the end of the count. Being reliable, it is sent again if the simulator drops it, so
    // the loop below is sure to stop.
    Say(client, {2}, Reliable);

    int arrived = 0;
    while (NextPacket(*server)->ToUserBytes() == Bytes{1}) ++arrived;
    EXPECT_GE(Clock::Seconds() - start, 0.08);
    // With a loss of one half, about 50 of 100 arrive, with a standard deviation of 5; a margin of
    // 30 leaves chance almost no room to fail the test.
    EXPECT_NEAR(arrived, 50, 30);
}

// A flood overfills the socket, and the simulator's own reminders that a datagram is due are lost with the rest: the
// datagrams that they stood for still come, and a reliable message after the flood arrives in good time.
TEST_F(Peers, TheSimulatorLosesNoDelayedDatagramInAFlood) {
    ClientPeer client;
    Connect(client);
    server->ApplyNetworkSimulator({.MinExtraPing = 20});
    const Bytes filler(1200, 1);
    for (int i = 0; i < 20000; ++i) {
        Say(client, filler, Unreliable);
        // The client is polled every 50 messages and the server every 400, so datagrams pile up
        // faster than the server takes them.
        if (i % 50 == 0) client.Update();
        if (i % 400 == 0) server->Update();
    }
    Say(client, {2}, Reliable);
    WaitUntil(
        [&] {
            client.Update();
            server->Update();
            // Empties the whole queue on each pass; taking one packet at a time would leave the
            // marker waiting behind thousands of fillers.
            while (const PacketPoolItemRef packet = server->ReceivePacket())
                if (packet->ToUserBytes() == Bytes{2}) return true;
            return false;
        },
        10);
}

// A player's link goes dead for fourteen seconds, within the silence time-out. What the server sent meanwhile comes
// within a second or so of the link's return, not after waits that doubled with every lost try.
TEST_F(Peers, AReliableMessageSentInAnOutageArrivesSoonAfterTheLinkReturns) {
    ClientPeer client;
    Connect(client);
    // A loss of 1 drops everything, so the link is dead while both peers still believe in it.
    client.ApplyNetworkSimulator({.Packetloss = 1});
    const PooledPacket packet = PooledPacket::FromDefaultPool();
    packet->FromUserBytes(Bytes{7});
    packet->DataPtr()[0] = 134;
    ASSERT_TRUE(server->Send(joined[0].Guid, packet, PacketPriority::Medium, Reliable, false));
    for (const double back = Clock::Seconds() + 14; Clock::Seconds() < back;) {
        server->Update();
        client.Update();
        EXPECT_FALSE(client.ReceivePacket());
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    client.ApplyNetworkSimulator({});
    const double back = Clock::Seconds();
    EXPECT_EQ(NextPacket(client)->ToUserBytes(), Bytes{7});
    // Looser than the second or so expected, to allow for a slow machine, yet shorter than a long
    // doubled wait would be.
    EXPECT_LT(Clock::Seconds() - back, 5);
    EXPECT_TRUE(client.Connected());
}

// Remotes that open a connection and never answer fill every place of a small server. They go within seconds, not the
// half minute of a silent connection, and a real client then gets in.
TEST_F(Peers, OpeningsThatGoNoFurtherFreeTheirPlacesWithinSeconds) {
    const uint16_t smallPort = FreePort();
    ServerPeer small;
    ASSERT_TRUE(small.Initialize("127.0.0.1", smallPort, "", 4));
    const std::vector<uint8_t> opening = OpeningDatagram();
    std::vector<int> openers;
    // Twelve openings for four places, each from its own socket, so that the server sees twelve
    // different remotes.
    for (int i = 0; i < 12; ++i) openers.push_back(SendFromNewSocket(smallPort, opening));
    const double flooded = Clock::Seconds();
    ClientPeer client;
    ASSERT_TRUE(client.Initialize());
    // An attempt may fail while the places are taken, so the client keeps trying. The loop gives
    // up at 30 seconds, past the 20 allowed below, so a late success still counts as a failure.
    while (!client.Connected() && Clock::Seconds() - flooded < 30) {
        ASSERT_TRUE(client.Connect("127.0.0.1", smallPort, ""));
        client.WaitForConnected(2000);
        small.Update();
    }
    EXPECT_TRUE(client.Connected());
    EXPECT_LT(Clock::Seconds() - flooded, 20);
    // Closed only now: a closed port could make the system answer with an error, and the server
    // has to free the places on silence alone.
    for (const int opener : openers) close(opener);
}

TEST_F(Peers, OneDirectClientAtATimeExchangesPacketsUncopied) {
    const auto direct = MakeShared<ClientDirectPeer>(), second = MakeShared<ClientDirectPeer>();
    ASSERT_TRUE(direct->Connect(server));
    EXPECT_FALSE(second->Connect(server));

    Say(*direct, {4}, Reliable);
    const PacketPoolItemRef packet = NextPacket(*server);
    EXPECT_EQ(packet->Sender().EndPoint().ToString(), "0.0.0.0:0");
    // A direct client has no network address, so the server finds it under address 0 and port 0.
    server->Send(server->GetGuidByEndpoint(0, 0).value(), packet, PacketPriority::Medium, Reliable, false);
    // Compares addresses, not contents: the very same packet went to the server and back.
    EXPECT_EQ(&*NextPacket(*direct), &*packet);

    Say(*direct, {5}, Unreliable);
    direct->Shutdown();
    // What was sent before Shutdown still arrives, while later sends fail and the place becomes
    // free for the second client.
    EXPECT_EQ(NextPacket(*server)->ToUserBytes(), Bytes{5});
    EXPECT_FALSE(Say(*direct, {6}, Reliable));
    EXPECT_TRUE(second->Connect(server));
}

TEST_F(Peers, AnIdleConnectionSleepsUntilItsNextWorkRatherThanForTheTimeAsked) {
    using namespace std::chrono_literals;
    ClientPeer client;
    Connect(client);
    int wakes = 0;
    for (const auto end = std::chrono::steady_clock::now() + 300ms; std::chrono::steady_clock::now() < end; ++wakes) {
        client.AwaitTraffic(20ms);
        client.Update();
        while (client.ReceivePacket()) {
        }
    }
    // Sleeping only for the 20 ms asked would give about 15 wakes in 300 ms.
    EXPECT_LT(wakes, 8) << "its next ping is half a second away, and nothing came";

    Say(client, {9}, Reliable);
    EXPECT_EQ(NextPacket(*server)->ToUserBytes(), Bytes{9});
}

TEST_F(Peers, ADirectClientSleepsUntilAPacketComesOrItIsInterrupted) {
    using namespace std::chrono_literals;
    const auto direct = MakeShared<ClientDirectPeer>();
    ASSERT_TRUE(direct->Connect(server));
    std::atomic<bool> woken = false;
    std::thread sleeper([&] {
        // The time asked is 1 ms, yet the sleep must last beyond the 30 ms below, until the packet
        // comes.
        direct->AwaitTraffic(1ms);
        woken = true;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(woken) << "no packet came, so there was nothing to wake for";
    const PooledPacket packet = PooledPacket::FromDefaultPool();
    packet->FromUserBytes(Bytes{7});
    server->Send(server->GetGuidByEndpoint(0, 0).value(), packet, PacketPriority::Medium, Reliable, false);
    sleeper.join();
    EXPECT_EQ(&*direct->ReceivePacket(), &*packet);

    std::thread interrupted([&] { direct->AwaitTraffic(1ms); });
    // Gives the thread time to fall asleep first. If Interrupt did not wake it, the join would
    // never return.
    std::this_thread::sleep_for(10ms);
    direct->Interrupt();
    interrupted.join();
}

} // namespace
} // namespace Torvane::NetworkLib
