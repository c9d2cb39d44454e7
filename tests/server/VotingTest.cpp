/*
 * Checks how a room's voting system turns votes on speed hacks and weapon hits into events for its
 * clients. The fixture fills a room over real client connections, then votes are cast directly on
 * the server's voting object, and the outcome is read from what the master client receives.
 */
#include "server/InstanceRig.h"

namespace Torvane::InstanceServer::Testing {
namespace {

class Votes : public InstanceRig {
protected:
    // A room of the master client and some others.
    void Fill(int others) {
        players.clear();
        master = std::make_unique<Player>();
        master->Greet(port);
        master->Create(10);
        for (int i = 0; i < others; ++i) {
            auto& player = *players.emplace_back(std::make_unique<Player>());
            player.Greet(port);
            player.Join();
        }
    }

    // Looked up on each call, because Fill creates a new room.
    VotingSystem& System() { return Room()->Votes(); }

    std::unique_ptr<Player> master;
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(Votes, NeedHalfTheRoomAndCountEachPlayerOnce) {
    // Half is rounded down: two votes suffice in a room of five, one does not. In a room of four,
    // the vote that player 1 repeats still counts as one, short of two.
    const struct {
        int roomSize;
        std::vector<int> voters;
        bool confirmed;
    } cases[] = {{2, {1, 2}, true}, {5, {1, 2}, true}, {5, {1}, false}, {1, {1, 1}, true}, {4, {1, 1}, false}};
    for (const auto& [roomSize, voters, confirmed] : cases) {
        Start({});
        Fill(roomSize - 1);
        for (const int voter : voters) System().TakePartInSpeedHackVoting(voter, 9);
        Pass(0.2, {master.get()});
        EXPECT_EQ(master->Count(Code::SpeedHackReport), confirmed ? 1u : 0u) << roomSize << " " << voters.size();
    }
}

TEST_F(Votes, RejectAWeaponHitThatNobodyConfirmsWithinASecond) {
    Fill(3);
    System().TakePartInWeaponVoting(1, 1, 3, 4, 2);
    // Only the bullet differs: another vote, which this one confirms.
    System().TakePartInWeaponVoting(2, 1, 3, 5, 2);
    System().TakePartInWeaponVoting(3, 1, 3, 5, 2);
    const EventDictionary hit = master->Await(Code::WeaponHit);
    EXPECT_EQ(hit.Get<int>(Key::ProjectileId), 5);
    EXPECT_EQ(hit.Get<int>(Key::PlayerId), 2);
    // Still within the second that the unconfirmed vote on bullet 4 is given, so no rejection may
    // have come yet.
    Pass(0.6, {master.get()});
    EXPECT_EQ(master->Count(Code::RejectWeaponHit), 0u);
    const EventDictionary rejected = master->Await(Code::RejectWeaponHit);
    EXPECT_EQ(rejected.Get<int>(Key::ProjectileId), 4);
    EXPECT_EQ(rejected.Get<int>(Key::OwnerId), 1);
    EXPECT_EQ(rejected.Get<int>(Key::WeaponId), 3);
}

} // namespace
} // namespace Torvane::InstanceServer::Testing
