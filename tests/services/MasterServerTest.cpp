/*
 * Drives a MasterServer through real connections on loopback and checks what its clients are told
 * as they log in, match, leave, and lose their instance or the master. Players and instances are
 * both of the type Player, whose waits step the master and the client in turn, so nothing moves
 * unless a test waits or settles. No instance is started: FakeLauncher notes each order and
 * answers with a ticket that can be foretold, and the tests call OnInstanceReady and
 * OnInstanceGone in the manager's place. Settings that differ from the fixture's are mostly set
 * before Open.
 */
#include "services/MasterServer.h"
#include "engine/core/Clock.h"
#include "engine/core/Data.h"
#include "engine/platform/Files.h"
#include "engine/platform/Setting.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/packets/PacketPoolItemRef.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/protocol/DataConst.h"
#include "support/FreePort.h"
#include "support/RecordingClient.h"
#include "support/TestFolder.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>

namespace Torvane::Services {
namespace {

using Code = NetworkBase::MessageContentCode;
using NetworkBase::DataErrorCode;
using NetworkBase::EventKey;
using testing::ElementsAre;

// Launches nothing, but numbers its tickets from 1, since the order is stored before it is
// counted. The first order gets guid-1, password-1 and port 40001, the second guid-2, password-2
// and 40002, and the tests rely on these values.
struct FakeLauncher : InstanceLauncher {
    std::optional<InstanceTicket> Launch(const InstanceOrder& order) override {
        orders.push_back(order);
        const std::string number = std::to_string(orders.size());
        return InstanceTicket{"guid-" + number, "password-" + number, "127.0.0.1", 40000 + int(orders.size())};
    }
    std::vector<InstanceOrder> orders;
};

// A client of the master, stepped by the test.
class Player {
public:
    // Returns only once the master has greeted the client, so a test can send requests straight
    // away. A client that is to be refused at login cannot be a Player, since this wait would not
    // be met.
    Player(MasterServer& master, std::string name, std::string password = "") : master(master) {
        client.InitializeSocket(client, "127.0.0.1", master.Port());
        EventDictionary connect{
            {EventKey::PlayerName, name}, {EventKey::BuildVersion, "1.0"}, {EventKey::NetworkApiVersion, "3.3"}};
        // Without a password the key is left out altogether, rather than sent with an empty value.
        if (!password.empty()) connect.Add(EventKey::AccessPassword, password);
        client.SendEvent(connect, Code::Connect);
        Until([&] { return client.greeted; });
    }

    void Send(Code code, const EventDictionary& data = {}) { client.SendEvent(data, code); }
    // The master steps before each look at the condition. The default argument is evaluated at the
    // call, so where names the test's line, and the helpers below pass their own on to keep it so.
    void Until(const std::function<bool()>& condition, std::source_location where = std::source_location::current()) {
        client.ProceedUntil([&] { return master.Step(), condition(); }, where);
    }
    // Waits for the next event of this code, and gives it.
    EventDictionary Await(Code code, std::source_location where = std::source_location::current()) {
        // Events can be awaited in another order than they came. If JoinRoom, SomeoneJoinTheRoom
        // and JoinRoom have arrived, awaiting SomeoneJoinTheRoom takes index 1, then awaiting
        // JoinRoom takes 0, and once more takes 2. The index outlives each poll, so a poll goes on
        // where the last one ended, and on success it rests on the event found. This needs events
        // and eventCodes to run in parallel and only to grow.
        size_t seen = 0;
        Until(
            [&] {
                for (; seen < client.eventCodes.size(); ++seen)
                    if (client.eventCodes[seen] == code && !taken.contains(seen)) return true;
                return false;
            },
            where);
        taken.insert(seen);
        return client.events[seen];
    }
    // Errors are handed out strictly in the order of their arrival, so a test has to take each one
    // before it can see the next.
    DataErrorCode AwaitError(std::source_location where = std::source_location::current()) {
        Until([&] { return client.errors.size() > errorsTaken; }, where);
        return client.errors[errorsTaken++].Get<DataErrorCode>(EventKey::ErrorCode);
    }
    int Count(Code code) const { return int(std::ranges::count(client.eventCodes, code)); }
    // Lets the master work a while.
    void Settle() {
        // For what must not happen there is no condition to wait for, so this gives it time
        // instead: 50 rounds of at least 2 ms, 100 ms or more in all. Only this player's client
        // proceeds meanwhile.
        for (int i = 0; i < 50; ++i) {
            master.Step();
            client.Proceed();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    RecordingClient client;

private:
    MasterServer& master;
    std::set<size_t> taken;
    size_t errorsTaken = 0;
};

const EventDictionary Preset{
    {EventKey::Map, uint8_t(7)}, {EventKey::GameModeType, uint8_t(1)}, {EventKey::GameModePresetId, uint8_t(100)}};

// Asks the matchmaker for a room of the preset, and gives the room that it joins.
EventDictionary Matchmake(Player& player, std::source_location where = std::source_location::current()) {
    player.Send(Code::FindAndJoinToMatchMakingRoom, Preset);
    return player.Await(Code::JoinRoom, where);
}

class MasterServerTest : public testing::Test {
protected:
    MasterServerTest() {
        // The master already exists when this body runs, as members are constructed first, so
        // these settings reach it only because it reads them in Open or later. Open is left to
        // each test, which can then change a setting beforehand. The sizes 100=2 give the rooms of
        // preset 100 two places.
        Settings::Set("master.port", std::to_string(FreePort()));
        Settings::Set("master.statistics_file", (TestFolder() / "statistics.jsonl").string());
        Settings::Set("master.room_sizes", "100=2");
    }

    void Open() { ASSERT_TRUE(master.Open()); }
    // A connected instance for the room, as its launch command line makes it.
    std::unique_ptr<Player> InstanceOf(int room, const std::string& password) {
        auto instance = std::make_unique<Player>(master, "[InstanceServer] guid", password);
        instance->Send(Code::JoinInstanceServerPeerToRoom, {{EventKey::RoomId, room}});
        return instance;
    }

    // The master is given a reference to the launcher, so the launcher is declared first: it is
    // constructed before the master and destroyed after it.
    FakeLauncher launcher;
    MasterServer master{launcher};
};

TEST_F(MasterServerTest, AnswersConnectWithItsKeysAndEchoesTheName) {
    Open();
    Player player(master, "Brave Otter");
    const EventDictionary& greeting = player.client.greeting;
    EXPECT_EQ(greeting.Get<std::string>(EventKey::NetworkApiVersion), "3.3");
    EXPECT_EQ(greeting.Get<uint32_t>(EventKey::SessionId), 1u);
    EXPECT_EQ(greeting.Get<std::string>(EventKey::PlayerName), "Brave Otter");
    EXPECT_FALSE(greeting.Get<bool>(EventKey::IsTester));
    // Answers under the new key show that both sides took it.
    for (const Code code : {Code::Echo, Code::StartApplicationPause, Code::EndApplicationPause}) {
        player.Send(code);
        player.Await(code);
    }
    player.Send(Code::Disconnect);
    // The reason tells the cases apart: 4 answers the client's own Disconnect, while a version too
    // old gets 6 and a master that shuts down gives 0.
    EXPECT_EQ(player.Await(Code::Disconnect).Get<int>(EventKey::DisconnectionReason), 4);
    player.Until([&] { return master.SessionsCount() == 0; });
}

// Its messages still name the ended session, and whatever their codes, none counts as a first Connect.
TEST_F(MasterServerTest, NeverTakesALateMessageOfAnEndedSessionForANewClient) {
    Open();
    Player player(master, "Brave Otter");
    player.Send(Code::Disconnect);
    player.Await(Code::Disconnect);
    // The sweep covers every value of a byte, Connect among them. Each message must be answered by
    // one error, which makes 256, and none may open a session.
    for (int code = 0; code < 256; ++code) player.Send(Code(code));
    player.Until([&] { return player.client.errors.size() == 256; });
    EXPECT_EQ(master.SessionsCount(), 0);
}

TEST_F(MasterServerTest, TellsAnOldClientThatItsVersionIsTooOld) {
    Open();
    // A bare client, because a Player would wait for a greeting that a refused login does not get.
    RecordingClient old;
    old.InitializeSocket(old, "127.0.0.1", master.Port());
    old.SendEvent({{EventKey::NetworkApiVersion, "3.2"}, {EventKey::PlayerName, "Old"}}, Code::Connect);
    old.ProceedUntil([&] { return master.Step(), !old.events.empty(); });
    EXPECT_EQ(old.eventCodes[0], Code::Disconnect);
    EXPECT_EQ(old.events[0].Get<int>(EventKey::DisconnectionReason), 6);
    EXPECT_EQ(master.SessionsCount(), 0);
}

TEST_F(MasterServerTest, MakesTestersOfLoopbackClientsOnlyWhenSoSet) {
    Open();
    for (const bool testers : {false, true}) {
        // The setting changes while the master is open, so it has to be read anew at each login.
        Settings::Set("master.loopback_testers", testers ? "true" : "false");
        Player player(master, "Tester");
        EXPECT_EQ(player.client.greeting.Get<bool>(EventKey::IsTester), testers);
    }
}

TEST_F(MasterServerTest, MatchesPlayersIntoOneRoomAndTellsEachOfTheInstanceOnceItReports) {
    Open();
    Player first(master, "First"), second(master, "Second");
    const EventDictionary joined = Matchmake(first);
    EXPECT_EQ(joined.Get<int>(EventKey::PlayerId), 1);
    EXPECT_EQ(joined.Get<int>(EventKey::MaxPlayers), 2);
    EXPECT_EQ(Matchmake(second).Get<int>(EventKey::RoomId), joined.Get<int>(EventKey::RoomId));
    EXPECT_EQ(first.Await(Code::SomeoneJoinTheRoom).Get<int>(EventKey::PlayersCount), 2);
    // The order belongs to the room and not to the player: two have joined, but the instance was
    // ordered once.
    ASSERT_EQ(launcher.orders.size(), 1u);
    EXPECT_EQ(launcher.orders[0].presetId, 100);

    // Only the manager's first record makes the instance worth connecting to.
    auto instance = InstanceOf(joined.Get<int>(EventKey::RoomId), "password-1");
    instance->Await(Code::JoinInstanceServerPeerToRoom);
    first.Settle();
    EXPECT_EQ(first.Count(Code::InstanceIsLaunched), 0);
    // The second call must tell nobody anything. The sum of 2 below is one message for each
    // player, and the instance in the same room gets none.
    master.OnInstanceReady("guid-1");
    master.OnInstanceReady("guid-1");
    const EventDictionary launched = first.Await(Code::InstanceIsLaunched);
    EXPECT_EQ(launched.Get<std::string>(EventKey::InstanceGuid), "guid-1");
    EXPECT_EQ(launched.Get<int>(EventKey::InstancePort), 40001);
    second.Await(Code::InstanceIsLaunched);
    second.Settle();
    EXPECT_EQ(first.Count(Code::InstanceIsLaunched) + second.Count(Code::InstanceIsLaunched), 2);
    EXPECT_EQ(instance->Count(Code::InstanceIsLaunched), 0);

    // The room is full, so a third player gets a room of its own.
    Player third(master, "Third");
    EXPECT_NE(Matchmake(third).Get<int>(EventKey::RoomId), joined.Get<int>(EventKey::RoomId));
    EXPECT_EQ(launcher.orders.size(), 2u);
}

TEST_F(MasterServerTest, AStartedRoomIsPassedByButAJoinByIdGetsIn) {
    // With four places and one player the room is far from full, so that only its start can take
    // it off the list of free rooms.
    Settings::Set("master.room_sizes", "100=4");
    Open();
    Player host(master, "Host"), seeker(master, "Seeker");
    const int room = Matchmake(host).Get<int>(EventKey::RoomId);
    seeker.Send(Code::FindFreeRooms);
    EXPECT_EQ(seeker.Await(Code::FindFreeRooms).Get<std::vector<EventDictionary>>(EventKey::FreeRooms).size(), 1u);

    // Only the room's instance speaks for it.
    seeker.Send(Code::RoomIsReady);
    auto instance = InstanceOf(room, "password-1");
    instance->Await(Code::JoinInstanceServerPeerToRoom);
    // The seeker is not the room's instance, so its RoomIsReady must have changed nothing and the
    // room is still listed.
    seeker.Send(Code::FindFreeRooms);
    EXPECT_EQ(seeker.Await(Code::FindFreeRooms).Get<std::vector<EventDictionary>>(EventKey::FreeRooms).size(), 1u);
    instance->Send(Code::RoomIsReady);
    instance->Settle();
    seeker.Send(Code::FindFreeRooms);
    EXPECT_TRUE(seeker.Await(Code::FindFreeRooms).Get<std::vector<EventDictionary>>(EventKey::FreeRooms).empty());

    // Creation type 1 joins the room with the given id, while type 0, used in the tests below,
    // makes a new one. The join must not order another instance.
    seeker.Send(Code::CreateOrJoinRoom, {{EventKey::RoomCreationType, uint8_t(1)}, {EventKey::RoomId, room}});
    EXPECT_EQ(seeker.Await(Code::JoinRoom).Get<int>(EventKey::RoomId), room);
    EXPECT_EQ(launcher.orders.size(), 1u);
}

TEST_F(MasterServerTest, LetsOnlyTheHolderOfTheRoomsPasswordServeIt) {
    Open();
    Player host(master, "Host");
    const int room = Matchmake(host).Get<int>(EventKey::RoomId);
    // The first comes with no password at all, the second with one of the right form that is not
    // this room's: the only order so far was given password-1.
    for (const std::string password : {"", "password-2"}) {
        Player impostor(master, "Impostor", password);
        impostor.Send(Code::JoinInstanceServerPeerToRoom, {{EventKey::RoomId, room}});
        EXPECT_EQ(impostor.AwaitError(), DataErrorCode::NotEnoughAccessRights);
    }
    auto instance = InstanceOf(room, "password-1");
    EXPECT_EQ(instance->Await(Code::JoinInstanceServerPeerToRoom).Get<int>(EventKey::RoomId), room);
}

// The players of a room whose instance goes hear why: one that never came up failed to launch, one that was up has
// gone from under their match. Either way they are back in the lobby, free to match again.
TEST_F(MasterServerTest, AGoneInstanceSendsItsPlayersBackWithTheCauseAbleToMatchAgain) {
    Open();
    Player player(master, "Player");
    for (const bool wasUp : {false, true}) {
        Matchmake(player);
        // Each round makes a new room and so a new order: the first round has guid-1, the second
        // guid-2. The match after the loop is then the third order.
        const std::string guid = "guid-" + std::to_string(launcher.orders.size());
        if (wasUp) master.OnInstanceReady(guid);
        master.OnInstanceGone(guid);
        EXPECT_EQ(player.AwaitError(),
                  wasUp ? DataErrorCode::RoomIsNotExistOrWasDisposed : DataErrorCode::RoomInstanceLaunchFailed);
        player.Await(Code::LeaveRoom);
        EXPECT_TRUE(master.Rooms().empty());
    }
    Matchmake(player);
    EXPECT_EQ(launcher.orders.size(), 3u);
}

// A master that shuts down says so to every client, in the room or not, and ends their sessions; the instances hear
// nothing of it, since their manager ends them.
TEST_F(MasterServerTest, ShuttingDownTellsEveryClientWhy) {
    Open();
    Player playing(master, "Playing"), idle(master, "Idle");
    const int room = Matchmake(playing).Get<int>(EventKey::RoomId);
    auto instance = InstanceOf(room, "password-1");
    instance->Await(Code::JoinInstanceServerPeerToRoom);
    // A game echoes every second, so each has spoken since its login.
    idle.Send(Code::FindFreeRooms);
    idle.Await(Code::FindFreeRooms);
    master.Close();
    // Of the three sessions the two players' are ended at once, within Close, and the instance's
    // is the one that remains.
    EXPECT_EQ(master.SessionsCount(), 1);
    for (Player* player : {&playing, &idle}) {
        // These waits go on stepping the master after Close, so it still has to deliver what it
        // has queued: first the error is taken, then the Disconnect with reason 0.
        EXPECT_EQ(player->AwaitError(), DataErrorCode::ServerWasShutDown);
        EXPECT_EQ(player->Await(Code::Disconnect).Get<int>(EventKey::DisconnectionReason), 0);
    }
    // The services then end the instances, and close the master once more as they go.
    master.OnInstanceGone("guid-1");
    master.Close();
    EXPECT_EQ(master.SessionsCount(), 1);
    instance->Settle();
    EXPECT_EQ(instance->Count(Code::Disconnect), 0);
}

TEST_F(MasterServerTest, LeavingTellsTheOthersAndARoomIsHeldAtATime) {
    Settings::Set("master.room_sizes", "100=4");
    Open();
    Player stayer(master, "Stayer"), leaver(master, "Leaver");
    Matchmake(stayer);
    Matchmake(leaver);
    // The leaver still holds a place in the first room, so even a request for a new room fails
    // with the error of a join. No instance may be ordered for it, as the count at the end shows.
    leaver.Send(Code::CreateOrJoinRoom, {{EventKey::RoomCreationType, uint8_t(0)},
                                         {EventKey::RoomName, "Second"},
                                         {EventKey::MaxPlayers, uint8_t(4)},
                                         {EventKey::GameModePresetId, uint8_t(100)}});
    EXPECT_EQ(leaver.AwaitError(), DataErrorCode::RoomJoinFail);
    leaver.Send(Code::LeaveRoom);
    leaver.Await(Code::LeaveRoom);
    EXPECT_EQ(stayer.Await(Code::SomeoneLeaveRoom).Get<int>(EventKey::PlayersCount), 1);
    EXPECT_EQ(launcher.orders.size(), 1u);
}

TEST_F(MasterServerTest, ARoomThatItsPlayersHaveAllLeftIsNotOfferedAgain) {
    Open();
    Player player(master, "Player");
    const int first = Matchmake(player).Get<int>(EventKey::RoomId);
    // Its instance may have closed the room without a word; it goes when its time-out runs out.
    player.Send(Code::LeaveRoom);
    player.Await(Code::LeaveRoom);
    EXPECT_NE(Matchmake(player).Get<int>(EventKey::RoomId), first);
    EXPECT_EQ(launcher.orders.size(), 2u);
}

TEST_F(MasterServerTest, CapsTheNumberOfRooms) {
    Settings::Set("master.max_rooms", "1");
    Open();
    Player first(master, "First"), second(master, "Second");
    const EventDictionary create{{EventKey::RoomCreationType, uint8_t(0)},
                                 {EventKey::RoomName, "Mine"},
                                 {EventKey::MaxPlayers, uint8_t(4)},
                                 {EventKey::GameModePresetId, uint8_t(100)}};
    first.Send(Code::CreateOrJoinRoom, create);
    first.Await(Code::JoinRoom);
    second.Send(Code::CreateOrJoinRoom, create);
    EXPECT_EQ(second.AwaitError(), DataErrorCode::RoomCreateFail);
}

TEST_F(MasterServerTest, AppendsTheStatisticsOfItsInstanceOnly) {
    Open();
    Player player(master, "Player");
    const int room = Matchmake(player).Get<int>(EventKey::RoomId);
    // Players and records pair up by position: player 1 has the JSON record, player 2 the text
    // that does not parse. Only the first becomes a line, with the player, the room's id and the
    // record in it. The player sends the same statistics before the instance does, and had they
    // been taken too, there would be more than one line.
    const EventDictionary statistics{{EventKey::Players, std::vector<int>{1, 2}},
                                     {EventKey::Statistics, std::vector<std::string>{R"({"room_uid":5})", "not json"}}};
    player.Send(Code::Statistic, statistics);
    auto instance = InstanceOf(room, "password-1");
    instance->Await(Code::JoinInstanceServerPeerToRoom);
    instance->Send(Code::Statistic, statistics);
    const auto file = TestFolder() / "statistics.jsonl";
    instance->Until([&] { return Files::Read(file).has_value(); });
    const std::string text = *Files::Read(file);
    ASSERT_EQ(std::ranges::count(text, '\n'), 1);
    const Data line = Data::Parse(text);
    EXPECT_EQ(line.At("player").AsInteger(), 1);
    EXPECT_EQ(line.At("room_id").AsInteger(), room);
    EXPECT_EQ(line.At("record").At("room_uid").AsInteger(), 5);
}

// A connection that never logs in would hold a place of the transport for good; one that has logged in keeps it.
TEST_F(MasterServerTest, DropsAConnectionThatDoesNotLogInInTime) {
    Settings::Set("master.login_timeout", "1");
    Open();
    NetworkLib::ClientPeer silent;
    ASSERT_TRUE(silent.Initialize() && silent.Connect("127.0.0.1", uint16_t(master.Port()), ""));
    // The link is up, yet the master has had no Connect over it, and that is what the time-out of
    // 1 looks for.
    WaitUntil([&] { return master.Step(), silent.Update(), silent.Connected(); });
    Player player(master, "Player");
    WaitUntil([&] { return master.Step(), silent.Update(), player.client.Proceed(), !silent.Connected(); }, 10);
    player.Send(Code::FindFreeRooms);
    player.Await(Code::FindFreeRooms);
}

// A client pings over a connection of its own that never logs in: the master keeps it while that client is in,
// and drops it in time once nobody from its address is.
TEST_F(MasterServerTest, KeepsAPingConnectionOfALoggedInClientOnly) {
    Settings::Set("master.login_timeout", "1");
    Open();
    const Shared<NetworkLib::OutgoingPacketPool> pool = MakeShared<NetworkLib::OutgoingPacketPool>(4);
    const auto pingFor = [&](NetworkLib::ClientPeer& pinger, double seconds) {
        ASSERT_TRUE(pinger.Initialize() && pinger.Connect("127.0.0.1", uint16_t(master.Port()), ""));
        WaitUntil([&] { return master.Step(), pinger.Update(), pinger.Connected(); });
        const double until = Clock::Seconds() + seconds;
        // Pings every 0.3 seconds until the time is up or the link is gone. With next at 0 the
        // first ping leaves at once. The continue still runs the loop's last expression, so master
        // and pinger are stepped on every pass and not only when a ping is due.
        for (double next = 0; pinger.Connected() && Clock::Seconds() < until; master.Step(), pinger.Update()) {
            if (Clock::Seconds() < next) continue;
            const NetworkLib::PooledPacket packet(pool);
            packet->FromUserBytes(NetworkBase::DataSender::EncodeEvent("", Code::Ping));
            pinger.Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Unreliable);
            next = Clock::Seconds() + 0.3;
        }
    };
    {
        Player player(master, "Player");
        NetworkLib::ClientPeer pinger;
        // At 2.5 seconds the pings run well past the login time-out of 1, so the link must have
        // been kept for the sake of the logged in player.
        pingFor(pinger, 2.5);
        EXPECT_TRUE(pinger.Connected());
    }
    // The player's session has to be gone first, since it comes from the same address and would
    // keep the next connection too. The 10 seconds below are only an upper bound, as pingFor
    // returns once the link drops.
    WaitUntil([&] { return master.Step(), master.SessionsCount() == 0; });
    NetworkLib::ClientPeer alone;
    pingFor(alone, 10);
    EXPECT_FALSE(alone.Connected());
}

TEST_F(MasterServerTest, AnswersAPingAndRefusesAStrangersRequest) {
    Open();
    // This client never sends a Connect. Its request is therefore refused with an error, while its
    // ping is answered all the same.
    RecordingClient stranger;
    stranger.InitializeSocket(stranger, "127.0.0.1", master.Port());
    stranger.SendEvent({}, Code::FindFreeRooms);
    stranger.ProceedUntil([&] { return master.Step(), !stranger.errors.empty(); });
    EXPECT_EQ(stranger.errors[0].Get<DataErrorCode>(EventKey::ErrorCode), DataErrorCode::ClientIsNotExistOnServerSide);

    std::optional<double> ping;
    stranger.Ping("127.0.0.1", master.Port(), [&](double reply) { ping = reply; });
    stranger.ProceedUntil([&] { return master.Step(), ping.has_value(); });
    EXPECT_GE(*ping, 0);
}

} // namespace
} // namespace Torvane::Services
