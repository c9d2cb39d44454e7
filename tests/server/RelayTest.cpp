#include "server/InstanceRig.h"
#include "support/LogGuard.h"

namespace Torvane::InstanceServer::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Three players on a map of 2000 by 2000: one near the origin, one in the far corner, and a sender between them.
class Relay : public InstanceRig {
protected:
    void SetUp() override {
        InstanceRig::SetUp();
        near.Greet(port);
        near.Create(10);
        far.Greet(port);
        far.Join();
        sender.Greet(port);
        sender.Join();
        near.SendRecord({}, {100, 0, 100});
        far.SendRecord({}, {1900, 0, 1900});
        Pass(0.1, {&near, &far, &sender});
    }

    // Lets the grid file the objects, then clears what the players heard so far.
    void Settle() {
        Pass(0.6, {&near, &far, &sender});
        for (Player* player : {&near, &far, &sender}) player->records.clear();
    }

    std::vector<int> HeardBy(Player& player) {
        WaitUntil([&] { return player.Proceed(), !player.records.empty(); });
        return player.records.back().second;
    }

    Player near, far, sender;
};

TEST_F(Relay, PassesOnOnlyTheViewsNearEachReceiverAndThoseAlwaysUpdated) {
    const int farBody = sender.Instantiate({1850, 0, 1850});
    const int beacon = sender.Instantiate({1850, 0, 1850}, true);
    const int nearBody = sender.Instantiate({150, 0, 150});
    Settle();
    sender.SendRecord({{farBody, {1850, 0, 1850}}, {beacon, {1850, 0, 1850}}, {nearBody, {150, 0, 150}}},
                      {1000, 0, 1000});
    EXPECT_THAT(HeardBy(near), ElementsAre(beacon, nearBody));
    EXPECT_THAT(HeardBy(far), ElementsAre(farBody, beacon));
}

TEST_F(Relay, SendsNothingToAReceiverThatSeesNoView) {
    const int farBody = sender.Instantiate({1850, 0, 1850});
    Settle();
    sender.SendRecord({{farBody, {1850, 0, 1850}}}, {1850, 0, 1850});
    EXPECT_THAT(HeardBy(far), ElementsAre(farBody));
    Pass(0.2, {&near});
    EXPECT_THAT(near.records, IsEmpty());
}

// A view of another's object, or of one that the room does not hold, goes to nobody; the rest of the record goes. Only
// the first is a fault: an object's owner may send a record of it just after it was destroyed.
TEST_F(Relay, PassesOnOnlyTheSendersOwnViewsAndCountsAndWarnsOfTheOthers) {
    const int othersBody = far.Instantiate({1900, 0, 1900});
    const int ownBody = sender.Instantiate({150, 0, 150});
    Settle();
    sender.SendRecord({{othersBody, {100, 0, 100}}, {4000, {100, 0, 100}}, {ownBody, {100, 0, 100}}}, {100, 0, 100});
    EXPECT_THAT(HeardBy(near), ElementsAre(ownBody));
    Pass(0.2, {&far});
    EXPECT_THAT(far.records, IsEmpty());
    const auto objects = Room()->Objects().NetworkObjects();
    EXPECT_EQ(objects[0].position, (NetworkLib::Point3{1900, 0, 1900})) << "the other player's object stays";
    EXPECT_EQ(objects[1].position, (NetworkLib::Point3{100, 0, 100}));
    EXPECT_EQ(Room()->DroppedStrayViews(), 1);
    EXPECT_EQ(CountLogged("for 1 NetworkObject(s) that he does not own, [netId: " + std::to_string(othersBody)), 1);

    // Nothing of a record that holds only others' views goes out, and a flood of them writes a few lines.
    for (int i = 0; i < 50; ++i) sender.SendRecord({{othersBody, {100, 0, 100}}}, {100, 0, 100});
    WaitUntil([] { return Room()->DroppedStrayViews() == 51; });
    Pass(0.2, {&near, &far});
    EXPECT_EQ(near.records.size(), 1u);
    EXPECT_THAT(far.records, IsEmpty());
    EXPECT_LE(CountLogged("NetworkObject(s) that he does not own"), 5);
}

// Its owner sends a record or two of an object that he has just destroyed before he learns that it has gone.
TEST_F(Relay, DropsARecordOfAnObjectJustDestroyedWithoutAWord) {
    const int spark = sender.Instantiate({150, 0, 150});
    Settle();
    sender.Request(Code::DestroyNetworkObject, {{Key::NetworkObjectId, spark}, {Key::DestroyParameters, 1}});
    sender.SendRecord({{spark, {100, 0, 100}}}, {100, 0, 100});
    Pass(0.3, {&near, &far});
    EXPECT_THAT(near.records, IsEmpty());
    EXPECT_EQ(Room()->DroppedStrayViews(), 0);
    EXPECT_EQ(CountLogged("that he does not own"), 0);
}

// The master client moves a leaver's objects from then on, as it moves the bots.
TEST_F(Relay, PassesOnTheMasterClientsRecordsOfALeaversObjects) {
    const int body = sender.Instantiate({150, 0, 150});
    sender.Request(Code::LeaveRoom);
    WaitUntil([&] { return near.Proceed(), near.Count(Code::ChangeNetworkObjectOwner) == 1; });
    Settle();
    near.SendRecord({{body, {160, 0, 160}}}, {100, 0, 100});
    Pass(0.3, {&far});
    EXPECT_EQ(Room()->Objects().NetworkObjects()[0].position, (NetworkLib::Point3{160, 0, 160}));
    EXPECT_EQ(Room()->DroppedStrayViews(), 0);
}

// Records are relayed beside the events, so one that a leaver sent just before he went can be read after his objects
// went to the master client. It moves nothing and goes to nobody, and it is no fault of his.
TEST_F(Relay, DropsWithoutAWordARecordThatALeaverSentBeforeHeWent) {
    const int body = sender.Instantiate({150, 0, 150});
    Settle();
    const Session leaver = Server().clients.FindUserBySessionID(sender.sessionId);
    const Shared<Logic::Room> room = Room();
    sender.Request(Code::LeaveRoom);
    WaitUntil([&] { return near.Proceed(), near.Count(Code::ChangeNetworkObjectOwner) == 1; });
    auto packet = NetworkLib::PooledPacket::FromDefaultPool();
    Player::WriteRecord(*packet, sender.netId, {{body, {100, 0, 100}}}, {100, 0, 100});
    NetworkBase::RequestMessage late{.owner = *leaver, .Reader = NetworkLib::PacketReader(*packet)};
    room->HandleRegularMessage(*leaver, late);
    Pass(0.3, {&near, &far});
    EXPECT_THAT(near.records, IsEmpty());
    EXPECT_EQ(room->Objects().NetworkObjects()[0].position, (NetworkLib::Point3{150, 0, 150}));
    EXPECT_EQ(room->DroppedStrayViews(), 0);
    EXPECT_EQ(CountLogged("that he does not own"), 0);
}

TEST_F(Relay, GivesReceiversWhoSeeTheSameViewsTheSameRecord) {
    const int beacon = sender.Instantiate({1000, 0, 1000}, true);
    const int lamp = sender.Instantiate({1000, 0, 1000}, true);
    Settle();
    for (int tick = 0; tick < 3; ++tick)
        sender.SendRecord({{beacon, {1000, 0, 1000}}, {lamp, {1000, 0, 1000}}}, {1000, 0, 1000});
    for (Player* receiver : {&near, &far}) {
        WaitUntil([&] { return receiver->Proceed(), receiver->records.size() == 3; });
        for (const auto& [player, views] : receiver->records) {
            EXPECT_EQ(player, sender.netId);
            EXPECT_THAT(views, ElementsAre(beacon, lamp));
        }
    }
}

// Between a joiner's entry in the room and his join reply the relay could reach him, and he could read nothing.
TEST_F(Relay, SendsAJoinerNothingBeforeHisJoinReply) {
    const int beacon = sender.Instantiate({1000, 0, 1000}, true);
    Settle();
    Player late;
    late.Greet(port);
    const Session session = Server().clients.FindUserBySessionID(late.sessionId);
    {
        const std::scoped_lock lock(Server().eventsLocker);
        Room()->JoinPlayer(session);
    }
    for (int tick = 0; tick < 3; ++tick) sender.SendRecord({{beacon, {1000, 0, 1000}}}, {1000, 0, 1000});
    WaitUntil([&] { return near.Proceed(), near.records.size() == 3; });
    Pass(0.2, {&late});
    EXPECT_THAT(late.records, IsEmpty());
    EXPECT_EQ(CountLogged("regularDataEncryptionKey not initialized"), 0);

    // Once he has had it, he hears the room as everybody does.
    {
        const std::scoped_lock lock(Server().eventsLocker);
        session->LeaveRoom();
    }
    late.Join();
    sender.SendRecord({{beacon, {1000, 0, 1000}}}, {1000, 0, 1000});
    EXPECT_THAT(HeardBy(late), ElementsAre(beacon));
}

TEST_F(Relay, DropsARecordInAnotherPlayersName) {
    Settle();
    sender.SendRecord({{4000, {100, 0, 100}}}, {100, 0, 100}, near.netId);
    Pass(0.3, {&near, &far});
    EXPECT_THAT(near.records, IsEmpty());
    EXPECT_THAT(far.records, IsEmpty());
}

} // namespace
} // namespace Torvane::InstanceServer::Testing
