#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/peers/ClientPeer.h"
#include "server/InstanceRig.h"
#include "support/LogGuard.h"

namespace Torvane::InstanceServer::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Rooms : public InstanceRig {
protected:
    // The master client, in a room with places for a given number of others.
    void Open(int maxPlayers = 10) {
        master.Greet(port);
        master.Create(maxPlayers);
    }

    void Enter(Player& player) {
        player.Greet(port);
        player.Join();
    }

    // A call in the master's name on that object, kept for later joiners unless `targets` says otherwise.
    static void SendIgnite(Player& sender, int target, RpcTargets targets = RpcTargets::AllBuffered) {
        sender.SendEvent(
            RpcData{.ownerNetId = 1, .targetNetworkObjectNetId = target, .methodName = "RpcIgnite", .targets = targets}
                .ToNetData(),
            Code::Rpc);
    }

    Player master;
};

TEST_F(Rooms, MadeForTenTakeElevenAndAnswerTheTwelfthWithTwoErrors) {
    Open(10);
    EXPECT_EQ(master.netId, 1);
    EXPECT_TRUE(Server().clients.FindUserBySessionID(master.sessionId)->IsMasterClient());
    std::vector<std::unique_ptr<Player>> players;
    for (int i = 0; i < 10; ++i) {
        Enter(*players.emplace_back(std::make_unique<Player>()));
        EXPECT_EQ(players.back()->netId, i + 2);
    }
    Player late;
    late.Greet(port);
    late.SendJoin();
    WaitUntil([&] { return late.Proceed(), late.errors.size() == 2; });
    EXPECT_EQ(late.errors[0].Get<int>(Key::ErrorCode), int(DataErrorCode::RoomJoinFail));
    EXPECT_EQ(late.errors[1].Get<int>(Key::ErrorCode), int(DataErrorCode::RoomIsNotExistOrWasDisposed));
    EXPECT_EQ(Room()->Players()->size(), 11u);
}

TEST_F(Rooms, SaturateTheirLimitAndRefuseASecondCreateOrJoin) {
    Open(255);
    EXPECT_EQ(Room()->Config().maxPlayers, 255);
    master.SendCreate(4);
    master.SendJoin();
    WaitUntil([&] { return master.Proceed(), master.errors.size() == 2; });
    EXPECT_EQ(master.errors[0].Get<int>(Key::ErrorCode), int(DataErrorCode::RoomCreateFail));
    EXPECT_EQ(master.errors[1].Get<int>(Key::ErrorCode), int(DataErrorCode::RoomJoinFail));
    EXPECT_EQ(master.Count(Code::CreateOrJoinRoom), 1u);
    EXPECT_EQ(Room()->Players()->size(), 1u);
    EXPECT_EQ(Room()->Config().maxPlayers, 255);
}

TEST_F(Rooms, TellALateJoinerTheReplyThenTheObjectsThenItsBufferedCalls) {
    Open();
    EXPECT_EQ(master.Instantiate({1, 2, 3}), 1001);
    EXPECT_EQ(master.Instantiate({4, 5, 6}), 1002);
    SendIgnite(master, 1001, RpcTargets::AllBuffered);
    SendIgnite(master, 1001, RpcTargets::MeBuffered); // the master's own
    SendIgnite(master, 1001, RpcTargets::OthersBuffered);
    master.Await(Code::Rpc);

    Player late;
    Enter(late);
    late.Await(Code::Rpc);
    Pass(0.2, {&late, &master});
    EXPECT_THAT(late.Codes(), ElementsAre(Code::Connect, Code::CreateOrJoinRoom, Code::InitializeCachedNetworkObject,
                                          Code::InitializeCachedNetworkObject, Code::Rpc, Code::Rpc));
    EXPECT_EQ(late.events[2].data.Get<int>(Key::NetworkObjectId), 1001);
    EXPECT_EQ(late.events[4].data.Get<int>(Key::RpcTargets), int(RpcTargets::AllBuffered));
    EXPECT_EQ(late.events[5].data.Get<int>(Key::RpcTargets), int(RpcTargets::OthersBuffered));
    EXPECT_EQ(master.Await(Code::SomeoneJoinTheRoom).Get<int>(Key::PlayerId), 2);
}

// Whatever a member asks, he is welcomed once: a second welcome would tell the others again that he came.
TEST_F(Rooms, RefuseAMemberWhoAsksToJoinAgainAndAnnounceNothing) {
    Open();
    Player member;
    Enter(member);
    master.Await(Code::SomeoneJoinTheRoom);
    const int types[] = {int(RoomCreationType::Join), 2, 255};
    for (const int type : types)
        member.SendEvent(
            {{Key::RoomCreationType, type}, {Key::RoomId, 1}, {Key::PlayerCustomParameters, EventDictionary{{3, 4}}}},
            Code::CreateOrJoinRoom);
    WaitUntil([&] { return member.Proceed(), member.errors.size() == std::size(types); });
    for (const EventDictionary& error : member.errors)
        EXPECT_EQ(error.Get<int>(Key::ErrorCode), int(DataErrorCode::RoomJoinFail));
    Pass(0.2, {&master, &member});
    EXPECT_EQ(member.Count(Code::CreateOrJoinRoom), 1u);
    EXPECT_EQ(master.Count(Code::SomeoneJoinTheRoom), 1u);
    EXPECT_EQ(CountLogged("is in the room [id:1] already and cannot join it again"), 3);
    EXPECT_EQ(Server().clients.FindUserBySessionID(member.sessionId)->CustomParameters(),
              TaggedValue(EventDictionary()));

    // Outside a room such a request joins nothing and is not answered.
    Player stranger;
    stranger.Greet(port);
    stranger.SendEvent({{Key::RoomCreationType, 2}, {Key::PlayerCustomParameters, EventDictionary()}},
                       Code::CreateOrJoinRoom);
    EXPECT_TRUE(stranger.Request(Code::Echo).IsEmpty());
    EXPECT_EQ(stranger.Count(Code::CreateOrJoinRoom), 0u);
    EXPECT_TRUE(stranger.errors.empty());
}

// A call kept for an object that is gone would be replayed to every later joiner for as long as the room lasts; one on
// an object that the room never had can run nowhere, yet every receiver would hold it.
TEST_F(Rooms, KeepNoBufferedCallOnAnObjectThatTheyDoNotHoldAndPassNoneOnOneThatTheyNeverHeld) {
    Open();
    Player witness;
    Enter(witness);
    const int owned = master.Instantiate({}), gone = master.Instantiate({});
    master.Request(Code::DestroyNetworkObject, {{Key::NetworkObjectId, gone}, {Key::DestroyParameters, 1}});
    // The last is made before it has its id.
    for (const int target : {owned, gone, 4000, 60000, -1}) SendIgnite(master, target);
    SendIgnite(master, 4000, RpcTargets::Others);
    SendIgnite(master, owned, RpcTargets::Others);
    WaitUntil([&] { return witness.Proceed(), witness.Count(Code::Rpc) == 3; });
    Pass(0.2, {&witness});
    std::vector<int> heard;
    for (const Player::Event& event : witness.events)
        if (event.code == Code::Rpc) heard.push_back(event.data.Get<int>(Key::NetworkObjectId));
    EXPECT_THAT(heard, ElementsAre(owned, gone, owned));
    EXPECT_EQ(Room()->Calls().Count(), 1u);
    EXPECT_EQ(
        CountLogged(fmt::format("buffered call on NetworkObject [netId: {}], which the room does not hold", gone)), 1);
    EXPECT_EQ(Room()->GetPlayer(1)->SentCalls().onNoObject, 4);
    // None warns of a call made before its object had an id.
    EXPECT_EQ(CountLogged("[netId: -1], which the room has never held"), 0);
    Player late;
    Enter(late);
    late.Await(Code::Rpc);
    Pass(0.2, {&late});
    ASSERT_EQ(late.Count(Code::Rpc), 1u);
    EXPECT_EQ(late.Find(Code::Rpc)->data.Get<int>(Key::NetworkObjectId), owned);
}

// A member who sends faster than any honest one is held back to the bound in every second, by count and by bytes, and
// is told so in a few lines; the others hear what he sends within it, and the room plays on.
TEST_F(Rooms, HoldBackAMemberWhoSendsCallsFasterThanTheBound) {
    const struct {
        size_t bytes;
        size_t passed;
    } cases[] = {{10, 20}, {1000, 5}};
    for (const auto& [bytes, passed] : cases) {
        // For ten places.
        Start({.MaxCallsPerSecondPerPlace = 2, .MaxCallBytesPerSecondPerPlace = 600});
        Player host, flooder, witness;
        host.Greet(port);
        host.Create(9);
        Enter(flooder);
        Enter(witness);
        const int own = flooder.Instantiate({});
        const EventDictionary call = RpcData{
            .ownerNetId = flooder.netId,
            .targetNetworkObjectNetId = own,
            .methodName = "RpcIgnite",
            .targets = RpcTargets::Others,
            .parameters = TaggedList{
                std::string(bytes, 'x')}}.ToNetData();
        for (int i = 0; i < 200; ++i) flooder.SendEvent(call, Code::Rpc);
        const auto& sent = [] { return Room()->GetPlayer(2)->SentCalls(); };
        WaitUntil([&] { return sent().heldBack + int64_t(passed) == 200; });
        Pass(0.2, {&witness, &flooder});
        EXPECT_EQ(witness.Count(Code::Rpc), passed) << bytes;
        EXPECT_EQ(sent().mostCalls, int64_t(passed)) << bytes;
        EXPECT_LE(sent().mostBytes, 6000) << bytes;
        EXPECT_LE(CountLogged("sends remote calls faster than 20 or 6000 bytes a second"), 6) << bytes;
        // A second later he is heard again, and so is everybody else meanwhile.
        SendIgnite(host, own, RpcTargets::Others);
        Pass(1, {&witness, &flooder});
        flooder.SendEvent(call, Code::Rpc);
        WaitUntil([&] { return witness.Proceed(), witness.Count(Code::Rpc) == passed + 2; });
        EXPECT_TRUE(flooder.Request(Code::Echo).IsEmpty());
    }
}

// Past their bound, so much for each place of the room, its calls go on reaching those present, but are no longer kept
// for those who come later.
TEST_F(Rooms, KeepBufferedCallsUpToTheirBoundAndWarnEachSenderOnceWhenHeReachesIt) {
    Start({.MaxBufferedCallsBytesPerPlayer = 1000});
    Open(4);
    Player other;
    Enter(other);
    const int masters = master.Instantiate({}), others = other.Instantiate({});
    const auto call = [](int owner, int target) {
        return RpcData{.ownerNetId = owner,
                       .targetNetworkObjectNetId = target,
                       .methodName = "RpcIgnite",
                       .targets = RpcTargets::AllBuffered,
                       .parameters = TaggedList{std::string(1000, 'x')}}
            .ToNetData();
    };
    for (int i = 0; i < 8; ++i) master.SendEvent(call(1, masters), Code::Rpc);
    WaitUntil([&] { return master.Proceed(), master.Count(Code::Rpc) == 8; });
    for (int i = 0; i < 3; ++i) other.SendEvent(call(2, others), Code::Rpc);
    WaitUntil([&] { return other.Proceed(), other.Count(Code::Rpc) == 11; });
    EXPECT_EQ(Room()->Calls().Count(), 4u);
    EXPECT_LE(Room()->Calls().Bytes(), 5000u);
    EXPECT_EQ(CountLogged("reached the room's bound of 5000 bytes of buffered calls"), 2) << "once for each sender";

    // Destroying an object frees what its calls took.
    master.Request(Code::DestroyNetworkObject, {{Key::NetworkObjectId, masters}, {Key::DestroyParameters, 1}});
    EXPECT_EQ(Room()->Calls().Count(), 0u);
    EXPECT_EQ(Room()->Calls().Bytes(), 0u);
    other.SendEvent(call(2, others), Code::Rpc);
    WaitUntil([] { return Room()->Calls().Count() == 1; });
}

TEST_F(Rooms, TellWhoJoinedBeforeTheMasterRegisteredTheScenesObjectsOfEachOnceAndWhoJoinsLaterInHisWelcome) {
    Open();
    Player early;
    Enter(early);
    const auto entry = [](int netId) {
        return EventDictionary{
            {Key::NetworkObjectName, "projectiles"},
            {Key::NetworkObjectId, netId},
            {Key::AlwaysUpdate, false},
            {Key::TransformData, TaggedList{std::vector<float>{1, 2, 3}, std::vector<float>{0, 0, 0}}},
            {Key::NetworkObjectParameters, EventDictionary()}};
    };
    master.Request(Code::InitializeStaticNetworkObjects, {{Key::StaticObjects, TaggedList{entry(30), entry(31)}}});
    // The same id again is refused, and nobody hears of it twice.
    master.Request(Code::InitializeStaticNetworkObjects, {{Key::StaticObjects, TaggedList{entry(30)}}});
    Player late;
    Enter(late);
    Pass(0.2, {&early, &late, &master});
    for (Player* player : {&early, &late}) {
        std::vector<int> told;
        for (const Player::Event& event : player->events)
            if (event.code == Code::InitializeCachedNetworkObject) {
                EXPECT_TRUE(event.data.Get<bool>(Key::IsStatic));
                told.push_back(event.data.Get<int>(Key::NetworkObjectId));
            }
        EXPECT_THAT(told, ElementsAre(30, 31)) << player->netId;
    }
    EXPECT_EQ(master.Count(Code::InitializeCachedNetworkObject), 0u);
}

TEST_F(Rooms, HandALeaversObjectsToTheMasterClient) {
    Open();
    Player leaver, witness;
    Enter(leaver);
    Enter(witness);
    const std::vector<int> ids{leaver.Instantiate({}), leaver.Instantiate({}), leaver.Instantiate({})};
    leaver.Request(Code::LeaveRoom);
    WaitUntil([&] { return witness.Proceed(), witness.Count(Code::ChangeNetworkObjectOwner) == 3; });
    Pass(0.2, {&witness, &master});
    EXPECT_EQ(master.Count(Code::ChangeNetworkObjectOwner), 3u);
    for (const NetworkObject& object : Room()->Objects().NetworkObjects()) EXPECT_EQ(object.ownerNetId, 1);
    EXPECT_EQ(witness.Find(Code::SomeoneLeaveRoom)->data.Get<int>(Key::PlayerId), leaver.netId);
}

TEST_F(Rooms, SkipIdsThatAreStillInUseWhenTheCounterWraps) {
    // So many connections take minutes of the stepped clock, for which the master client stays silent.
    Start({.IdlePlayerDisconnectionTimeout = 3600, .EmptyRoomLifetime = 3600});
    Open();
    Player stayer;
    Enter(stayer);
    // 254 joins and leaves bring the counter round to the ids of the two who stayed.
    for (int i = 0; i < 254; ++i) {
        Player visitor;
        Enter(visitor);
        visitor.Request(Code::LeaveRoom);
    }
    Player newcomer;
    Enter(newcomer);
    EXPECT_EQ(newcomer.netId, 3);
}

TEST_F(Rooms, IgnoreCallsAndDestructionsThatAreNotTheSendersToMake) {
    Open();
    Player intruder, witness;
    Enter(intruder);
    Enter(witness);
    const int owned = master.Instantiate({});
    // A call in the master's name, a destruction and a take-over of its object, and a registration of statics.
    SendIgnite(intruder, owned);
    intruder.SendEvent({{Key::NetworkObjectId, owned}, {Key::DestroyParameters, EventDictionary()}},
                       Code::DestroyNetworkObject);
    intruder.SendEvent({{Key::NetworkObjectId, owned}, {Key::OwnerId, intruder.netId}}, Code::ChangeNetworkObjectOwner);
    intruder.SendEvent({{Key::StaticObjects, TaggedList{}}}, Code::InitializeStaticNetworkObjects);
    // Its own object, which it may destroy.
    const int own = intruder.Instantiate({});
    intruder.Request(Code::DestroyNetworkObject, {{Key::NetworkObjectId, own}, {Key::DestroyParameters, 1}});
    Pass(0.2, {&witness, &intruder});
    EXPECT_EQ(witness.Count(Code::Rpc), 0u);
    EXPECT_EQ(witness.Count(Code::ChangeNetworkObjectOwner), 0u);
    EXPECT_EQ(witness.Count(Code::DestroyNetworkObject), 1u);
    EXPECT_EQ(intruder.Count(Code::InitializeStaticNetworkObjects), 0u);
    const auto objects = Room()->Objects().NetworkObjects();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].ownerNetId, 1);
    EXPECT_EQ(Room()->Calls().GetBufferedRpcForTargetPlayer(5, false).size(), 0u);
}

TEST_F(Rooms, IgnoreARecordInAnotherSessionsNameFromAnotherEndPoint) {
    Open();
    Player forger, witness;
    Enter(forger);
    Enter(witness);
    const int body = master.Instantiate({10, 0, 10}, true);
    Pass(0.6, {&master});
    master.SendRecord({{body, {10, 0, 10}}}, {10, 0, 10});
    WaitUntil([&] { return witness.Proceed(), !witness.records.empty(); });

    // The forger knows the room's key, and frames a record as the master's session.
    NetworkBase::KeyController keys;
    keys.InitializeRegularDataEncryptionKey(
        forger.Find(Code::CreateOrJoinRoom)->data.Get<std::vector<uint8_t>>(Key::KeyPart));
    NetworkLib::ClientPeer transport;
    ASSERT_TRUE(transport.Initialize() && transport.Connect("127.0.0.1", uint16_t(port), ""));
    ASSERT_TRUE(transport.WaitForConnected(5000));
    auto packet = NetworkLib::PooledPacket::FromDefaultPool();
    Player::WriteRecord(*packet, 1, {{body, {900, 0, 900}}}, {900, 0, 900});
    NetworkBase::DataHandler::SerializePacket(*packet, MessageTypeCode::RegularData, Code::RegularMessage,
                                              master.sessionId, *keys.RegularDataEncryptionKey());
    NetworkBase::EncryptionHandler::Encrypt(packet->UserData(), NetworkBase::KeyController::CommonEncryptionKey());
    ASSERT_TRUE(transport.Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Reliable));
    // The transport puts what was sent on the wire when it is next polled.
    WaitUntil([&] {
        transport.Update();
        witness.Proceed();
        return CountLogged("used the session id 1 of another client") > 0 || witness.records.size() > 1;
    });
    Pass(0.3, {&witness});
    transport.Dispose();

    EXPECT_EQ(witness.records.size(), 1u);
    EXPECT_EQ(Room()->Objects().NetworkObjects()[0].position, (NetworkLib::Point3{10, 0, 10}));
    EXPECT_EQ(CountLogged("used the session id 1 of another client"), 1);
}

// A density of nothing asks for cells of no size: the grid takes as many cells as a byte counts, and the room plays
// with them, passing on what is near and keeping back what is far.
TEST_F(Rooms, MadeWithAZoneDensityOfNothingTakeTheFinestGrid) {
    Start({.InterestsZoneDensity = 0});
    Open();
    Player other;
    Enter(other);
    ASSERT_EQ(Room()->Players()->size(), 2u);
    master.SendRecord({}, {100, 0, 100});
    const int nearBody = other.Instantiate({150, 0, 150});
    const int farBody = other.Instantiate({1850, 0, 1850});
    Pass(0.6, {&master, &other});
    master.records.clear();
    other.SendRecord({{nearBody, {150, 0, 150}}, {farBody, {1850, 0, 1850}}}, {1000, 0, 1000});
    WaitUntil([&] { return master.Proceed(), !master.records.empty(); });
    EXPECT_THAT(master.records.back().second, ElementsAre(nearBody));
}

TEST_F(Rooms, StartTheGameAtTheTimeThatTheMasterClientAnnounced) {
    Start({.EmptyRoomLifetime = 60});
    Open();
    Player other;
    Enter(other);
    other.SendEvent({}, Code::StartGameForced);
    Pass(0.2, {&master});
    EXPECT_EQ(master.Count(Code::RoomIsReady), 0u);

    master.SendEvent({}, Code::StartGameForced);
    const std::string start = other.Await(Code::RoomIsReady).Get<std::string>(Key::StartGameTime);
    EXPECT_EQ(start.size(), 18u);
    Pass(9.6, {&other});
    EXPECT_EQ(other.Count(Code::RoomIsStartGame), 0u);
    EXPECT_EQ(other.Await(Code::RoomIsStartGame).Get<std::string>(Key::StartGameTime), start);
}

TEST_F(Rooms, GoAfterFiveSecondsWithoutActivityAndTakeTheirVotesOffTheTimer) {
    Open();
    Player other;
    Enter(other);
    const std::weak_ptr<Logic::Room> room = Room();
    Pass(4.8);
    EXPECT_TRUE(Room());
    room.lock()->Votes().TakePartInWeaponVoting(1, 1, 3, 4, 2);
    Pass(0.8, {&master, &other});
    EXPECT_FALSE(Room());
    // The vote that was still open is never answered.
    EXPECT_EQ(other.Count(Code::RejectWeaponHit), 0u);
    Pass(1.5, {&other});
    EXPECT_EQ(other.Count(Code::RejectWeaponHit), 0u);
    // Those who are still in it keep it alive, but a newcomer cannot join it.
    EXPECT_FALSE(room.expired());
    Player late;
    late.Greet(port);
    late.SendJoin();
    WaitUntil([&] { return late.Proceed(), !late.errors.empty(); });
    EXPECT_EQ(late.errors[0].Get<int>(Key::ErrorCode), int(DataErrorCode::RoomIsNotExistOrWasDisposed));
}

} // namespace
} // namespace Torvane::InstanceServer::Testing
