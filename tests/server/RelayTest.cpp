#include "server/InstanceRig.h"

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

TEST_F(Relay, MovesOnlyTheSendersOwnObjectsAndStillRelaysViewsItDoesNotKnow) {
    const int othersBody = far.Instantiate({1900, 0, 1900});
    Settle();
    sender.SendRecord({{othersBody, {100, 0, 100}}, {4000, {100, 0, 100}}}, {100, 0, 100});
    // The other player's object keeps its place, so the near player does not see it.
    EXPECT_THAT(HeardBy(near), ElementsAre(4000));
    EXPECT_EQ(Room()->Objects().NetworkObjects()[0].position, (NetworkLib::Point3{1900, 0, 1900}));
}

TEST_F(Relay, GivesReceiversWhoSeeTheSameViewsTheSameRecord) {
    const int beacon = sender.Instantiate({1000, 0, 1000}, true);
    Settle();
    for (int tick = 0; tick < 3; ++tick)
        sender.SendRecord({{beacon, {1000, 0, 1000}}, {4000, {0, 0, 0}}}, {1000, 0, 1000});
    for (Player* receiver : {&near, &far}) {
        WaitUntil([&] { return receiver->Proceed(), receiver->records.size() == 3; });
        for (const auto& [player, views] : receiver->records) {
            EXPECT_EQ(player, sender.netId);
            EXPECT_THAT(views, ElementsAre(beacon, 4000));
        }
    }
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
