#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include "server/InstanceRig.h"
#include "support/LogGuard.h"
#include "support/LongMessageClient.h"

#include <random>

namespace Torvane::InstanceServer::Testing {
namespace {

using testing::ElementsAre;

using Sessions = InstanceRig;

TEST_F(Sessions, AcceptOnlyClientsOfASupportedApiWithABuild) {
    const struct {
        std::string api, build;
        int reason; // 0: accepted
    } cases[] = {{"3.2", "1.0", 6}, {"", "1.0", 6}, {"3.3.0", "1.0", 0}, {"3.4", "1.0", 0}, {"3.3", "", 7}};
    for (const auto& [api, build, reason] : cases) {
        Player player;
        player.Connect(port, api, build);
        const Code answer = reason ? Code::Disconnect : Code::Connect;
        const EventDictionary reply = player.Await(answer);
        if (reason) {
            EXPECT_EQ(reply.Get<int>(Key::DisconnectionReason), reason) << api << " " << build;
            EXPECT_EQ(Server().clients.ClientsCount(), 0) << api << " " << build;
        } else {
            EXPECT_EQ(reply.Get<std::string>(Key::NetworkApiVersion), "3.3");
            EXPECT_EQ(Server().clients.FindUserBySessionID(player.sessionId)->BuildVersion(), build);
        }
    }
}

TEST_F(Sessions, GetIdsInTurnAndTheConnectReplyInItsOrder) {
    Player first, second;
    first.Greet(port);
    second.Greet(port);
    EXPECT_EQ(first.sessionId, 1u);
    EXPECT_EQ(second.sessionId, 2u);
    std::vector<int> keys;
    for (const auto& [key, value] : first.events[0].data) keys.push_back(key.value);
    EXPECT_THAT(keys, ElementsAre(8, 4, 0));
    EXPECT_THAT(Server().clients.ClientsData(), ElementsAre("1", "2"));
}

TEST_F(Sessions, AreRefusedPastTheLimitOfClients) {
    Start({.MaxCCU = 1});
    Player first, second;
    first.Greet(port);
    second.Connect(port);
    WaitUntil([&] { return second.Proceed(), !second.errors.empty(); });
    EXPECT_EQ(second.errors[0].Get<int>(Key::ErrorCode), int(DataErrorCode::MaxCCUReached));
    EXPECT_EQ(Server().clients.ClientsCount(), 1);
}

TEST_F(Sessions, AnswerTheSimpleRequestsWithEmptyRepliesOfTheirOwnCode) {
    Player player;
    player.Greet(port);
    for (const Code code :
         {Code::Echo, Code::StartApplicationPause, Code::EndApplicationPause, Code::Login, Code::LeaveRoom})
        EXPECT_TRUE(player.Request(code, {{Key::PlayerName, "Ada"}, {Key::PlayerCustomParameters, 5}}).IsEmpty())
            << int(code);
    EXPECT_EQ(player.Request(Code::GetServerTime).Get<std::string>(Key::ServerTime).size(), 18u);
    EXPECT_EQ(Server().clients.FindUserBySessionID(player.sessionId)->PlayerName(), "Ada");
}

TEST_F(Sessions, EndAfterAMinuteOfSilenceUnlessPaused) {
    Player idle, paused;
    idle.Greet(port);
    paused.Greet(port);
    paused.Request(Code::StartApplicationPause);
    const double silentSince = Clock::Seconds();
    Pass(59.9);
    EXPECT_EQ(Server().clients.ClientsCount(), 2);
    const EventDictionary farewell = idle.Await(Code::Disconnect);
    EXPECT_EQ(farewell.Get<int>(Key::DisconnectionReason), int(DisconnectionReasonCode::IdleTimeOut));
    EXPECT_LE(Clock::Seconds() - silentSince, 60.6);
    EXPECT_EQ(Server().clients.ClientsCount(), 1);
    EXPECT_TRUE(Server().clients.FindUserBySessionID(paused.sessionId));
}

TEST_F(Sessions, ForgetAClientThatSaysGoodbyeAndAnswerItAsAStranger) {
    Player player;
    player.Greet(port);
    player.SendEvent({}, Code::Disconnect);
    EXPECT_EQ(player.Await(Code::Disconnect).Get<int>(Key::DisconnectionReason),
              int(DisconnectionReasonCode::ManualDisconnect));
    // Regular data, whose content code is not under the session's key, so the server reads it as sent.
    player.SendRecord({}, {});
    WaitUntil([&] { return player.Proceed(), !player.errors.empty(); });
    EXPECT_EQ(player.errors[0].Get<int>(Key::ErrorCode), int(DataErrorCode::ClientIsNotExistOnServerSide));
}

// Its messages still name the ended session, and whatever their codes, none counts as a first Connect.
TEST_F(Sessions, NeverTakeALateMessageOfAnEndedSessionForANewClient) {
    Player player;
    player.Greet(port);
    player.SendEvent({}, Code::Disconnect);
    player.Await(Code::Disconnect);
    for (int code = 0; code < 256; ++code) player.SendEvent({}, Code(code));
    WaitUntil([&] { return player.Proceed(), player.errors.size() == 256; });
    EXPECT_EQ(Server().clients.ClientsCount(), 0);
}

TEST_F(Sessions, LogAMalformedRequestAndChangeNothing) {
    Player player;
    player.Greet(port);
    ExpectError("Key 11 is not in the dictionary");
    ExpectError("cannot have a delay or extent of nan");
    // A create request without its play area, then one whose area is not finite.
    player.SendEvent({{Key::RoomCreationType, 0}, {Key::MaxPlayers, uint8_t(4)}, {Key::PlayerCustomParameters, 1}},
                     Code::CreateOrJoinRoom);
    player.SendEvent({{Key::RoomCreationType, 0},
                      {Key::RoomName, "arena"},
                      {Key::MaxPlayers, uint8_t(4)},
                      {Key::Map, uint8_t(1)},
                      {Key::GameModeType, uint8_t(1)},
                      {Key::GameModePresetId, uint8_t(1)},
                      {Key::StartGameDelay, 1.f},
                      {Key::PlayArea, std::vector<float>{0, NAN, 0, 1}},
                      {Key::PlayerCustomParameters, 1}},
                     Code::CreateOrJoinRoom);
    Pass(0.2, {&player});
    EXPECT_FALSE(Room());
    EXPECT_TRUE(player.Request(Code::Echo).IsEmpty());
}

TEST_F(Sessions, AreNeverOpenedOrAnsweredByRandomBytes) {
    NetworkLib::ClientPeer transport;
    ASSERT_TRUE(transport.Initialize() && transport.Connect("127.0.0.1", uint16_t(port), ""));
    ASSERT_TRUE(transport.WaitForConnected(5000));
    std::mt19937 random(7);
    int sent = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> message(1 + random() % 40);
        for (uint8_t& byte : message) byte = uint8_t(random());
        // Half of them look like a Connect or a Ping of a stranger, all but the hash.
        if (i % 2 && message.size() >= NetworkBase::MessageTrailer::Size) {
            uint8_t* trailer = message.data() + message.size() - NetworkBase::MessageTrailer::Size;
            trailer[0] = uint8_t(MessageTypeCode::Event);
            trailer[1] = uint8_t(i % 4 == 1 ? Code::Connect : Code::Ping);
            std::fill_n(trailer + 2, 4, 0);
        }
        NetworkBase::EncryptionHandler::Encrypt(message, NetworkBase::KeyController::CommonEncryptionKey());
        auto packet = NetworkLib::PooledPacket::FromDefaultPool();
        packet->FromUserBytes(message);
        sent += transport.Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Reliable);
    }
    ASSERT_EQ(sent, 2000);
    // Then a true stranger's ping, which is answered once all before it on the ordered channel have been read.
    const std::vector<uint8_t> ping = NetworkBase::DataSender::EncodeEvent("", Code::Ping);
    auto packet = NetworkLib::PooledPacket::FromDefaultPool();
    packet->FromUserBytes(ping);
    ASSERT_TRUE(transport.Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Reliable));
    NetworkLib::PacketPoolItemRef answer;
    WaitUntil([&] {
        transport.Update();
        return bool(answer = transport.ReceivePacket());
    });
    NetworkBase::DataSender::RemoveCommonLayer(*answer);
    EXPECT_EQ(NetworkBase::DataHandler::GetSessionId(answer->UserData()), 0u);
    Pass(0.2);
    transport.Update();
    EXPECT_FALSE(transport.ReceivePacket());
    EXPECT_EQ(Server().clients.ClientsCount(), 0);
    // Each broken message was refused, but only a few of them were written down.
    EXPECT_THAT(CountLogged("sent a message whose hash does not match"),
                testing::AllOf(testing::Ge(1), testing::Le(5)));
    transport.Dispose();
}

// The transport refuses such a message, and all that the client sends reliably after it would wait behind it until the
// connection timed out; the session ends at once instead, with a word to the client and a line in the log.
TEST_F(Sessions, EndAtOnceWhenTheClientSendsMoreThanTheTransportCarries) {
    LongMessageClient client(port);
    client.Greet();
    ASSERT_EQ(Server().clients.ClientsCount(), 1);

    client.Send(std::vector<uint8_t>(100'000, 7));
    // Far sooner than the idle time-out.
    WaitUntil([&] { return client.Service(), Server().clients.ClientsCount() == 0; }, 5);
    WaitUntil([&] { return client.Service(), client.closed; });
    ASSERT_EQ(client.received.size(), 2u);
    EXPECT_EQ(client.Read(1).Get<int>(Key::DisconnectionReason), int(DisconnectionReasonCode::Error));
    Pass(0.5);
    EXPECT_EQ(CountLogged("sent a message longer than the 65535 bytes that a packet holds"), 1);
}

// A message of the most that the transport carries reaches the server, and what comes behind it follows.
TEST_F(Sessions, TakeTheLongestMessageThatTheTransportCarriesAndWhatFollowsIt) {
    LongMessageClient client(port);
    WaitUntil([&] { return client.Service(), client.connected; });
    client.Send(std::vector<uint8_t>(NetworkLib::OutgoingPacketPool::PacketDataMaxLength - 1, 7));
    client.Greet();
    EXPECT_EQ(Server().clients.ClientsCount(), 1);
    EXPECT_EQ(CountLogged("a packet holds"), 0);
    EXPECT_FALSE(client.closed);
}

} // namespace
} // namespace Torvane::InstanceServer::Testing
