/*
 * Covers how squads take, move and lose members, and who counts as an ally. Squads come from the
 * battle's manager, directly, through the balancer or from a network update, and both sides of the
 * membership are checked: the squad's list and the member's own squad. Ids start at 0 in each
 * test, which is why squads are looked up by plain numbers.
 */
#include "match/MatchFixture.h"
#include "match/squads/SquadBalancing.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "support/LogGuard.h"
#include "ui/hud/squads/SquadPanels.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

struct Squads : MatchFixture, testing::Test {
    Ref<SquadManager> Manager() const { return BattleManager::instance->squadManager; }
    // Colours are given in the order of the member list, so a comparison checks the order of
    // joining as well.
    std::vector<int> Colours(const Ref<Squad>& squad) const {
        std::vector<int> colours;
        for (const Ref<SquadMember>& member : squad->membersList) colours.push_back(member->PlayerColorId());
        return colours;
    }
};

TEST_F(Squads, MembersTakeTheLowestFreeColourAndAnEmptiedRequestedSquadGoes) {
    for (int i = 0; i < 5; ++i) AddPlayer();
    const Ref<Squad> squad = Manager()->InternalCreateSquad(true);
    for (int i = 0; i < 4; ++i) squad->AddMember(players[i]->squadMember);
    EXPECT_EQ(Colours(squad), (std::vector<int>{1, 2, 3, 4}));
    // Player 1 had colour 2. The others keep 1, 3 and 4, and the newcomer, last in the list, takes
    // the freed 2.
    squad->RemoveMember(players[1]->squadMember);
    squad->AddMember(players[4]->squadMember);
    EXPECT_EQ(Colours(squad), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_TRUE(players[0]->squadMember->IsInSquad());
    // The squad goes when its last member leaves, and after that its id finds nothing.
    for (const Ref<PlayerController>& player : {players[0], players[2], players[3], players[4]})
        squad->RemoveMember(player->squadMember);
    EXPECT_FALSE(Manager()->FindSquad(0));
    EXPECT_FALSE(players[0]->squadMember->IsInSquad());
}

// The join button of the squad that the player is in alone, pressed again before it hides, keeps him in it.
TEST_F(Squads, JoiningTheSquadThatOneIsInAloneKeepsItAndOneIsMemberStill) {
    const Ref<PlayerController> local = AddPlayer();
    MakeLocal(local);
    const Ref<Squad> own = Manager()->InternalCreateSquad(true), other = Manager()->InternalCreateSquad(true);
    own->AddMember(local->squadMember);
    const Ref<SquadCoreHudContainer> entry =
        game.Spawn(R"({"components": {"SquadCoreHudContainer": {}}})")->FindComponent<SquadCoreHudContainer>();
    entry->Init(own);
    // Leaving before joining again would empty the squad, and an emptied squad of this kind is
    // removed. The reference below must therefore still be set.
    entry->PressButtonJoin();
    ASSERT_TRUE(own);
    EXPECT_EQ(local->squadMember->GetSquad(), own);
    // Another squad's button moves him there.
    entry->Init(other);
    entry->PressButtonJoin();
    EXPECT_EQ(local->squadMember->GetSquad(), other);
}

TEST_F(Squads, OnlyRegisteredPlayersOfOneSquadAreAllies) {
    const Ref<PlayerController> a = AddPlayer(), b = AddPlayer(), c = AddPlayer();
    const Ref<Squad> first = Manager()->InternalCreateSquad(true), second = Manager()->InternalCreateSquad(true);
    first->AddMember(a->squadMember);
    first->AddMember(b->squadMember);
    second->AddMember(c->squadMember);
    EXPECT_TRUE(SquadUtility::IsAlly(*a, *b));
    // A player is not his own ally, although he shares a squad with himself.
    EXPECT_FALSE(SquadUtility::IsAlly(*a, *a));
    EXPECT_FALSE(SquadUtility::IsAlly(*a, *c));
    EXPECT_FALSE(SquadUtility::IsAlly(*a, 9999));
}

TEST_F(Squads, SixSquadlessPlayersEndThreeAndThreeAndALateSeventhJoinsTheFirstSquad) {
    for (int i = 0; i < 7; ++i) AddPlayer();
    const Ref<AutoSquadBalancer> balancer =
        game.Spawn(R"({"components": {"AutoSquadBalancer": {}}})")->FindComponent<AutoSquadBalancer>();
    balancer->CreateMinSquadCount();
    // Players are dealt in turn to the smaller squad, so player 0 goes to squad 0, player 1 to
    // squad 1, and six end at three each.
    for (int i = 0; i < 6; ++i) balancer->AddSquadlessMemberToSquad(players[i]);
    EXPECT_EQ(Manager()->FindSquad(0)->Members().size(), 3u);
    EXPECT_EQ(Manager()->FindSquad(1)->Members().size(), 3u);
    EXPECT_EQ(players[0]->squadMember->GetSquad()->Id(), 0);
    EXPECT_EQ(players[1]->squadMember->GetSquad()->Id(), 1);
    // At three against three the tie goes to the squad with the lowest id.
    balancer->AddSquadlessMemberToSquad(players[6]);
    EXPECT_EQ(players[6]->squadMember->GetSquad()->Id(), 0);
}

// A full-state message keeps the squads that the peer has, by id, and moves members between them.
TEST_F(Squads, AnUpdateKeepsEachSquadByIdAndDropsAMalformedRecord) {
    const Ref<PlayerController> a = AddPlayer(), b = AddPlayer(), c = AddPlayer();
    const Ref<Squad> kept = Manager()->InternalCreateSquad(false);
    kept->AddMember(a->squadMember);
    kept->AddMember(b->squadMember);
    // A record holds the squad's id, its members' net ids, one colour for each member and a flag.
    const auto record = [](int id, std::vector<int> members, std::vector<uint8_t> colours) {
        return PackList(uint8_t(id), members, colours, false);
    };
    // The first record puts c in the place of b, and the second moves b to a squad that this peer
    // did not have yet. The third lists two members but one colour, and no player here was added
    // under those ids, so no squad 2 appears.
    Manager()->UpdateSquad(TaggedList{record(0, {a->NetId(), c->NetId()}, {1, 2}), record(1, {b->NetId()}, {1}),
                                      record(2, {9999, 1234}, {1})});
    // The squad must be the same object as before, so that references held elsewhere stay good.
    EXPECT_EQ(Manager()->FindSquad(0), kept);
    EXPECT_TRUE(kept->IsSquadMember(c->squadMember));
    EXPECT_FALSE(kept->IsSquadMember(b->squadMember));
    EXPECT_EQ(b->squadMember->GetSquad(), Manager()->FindSquad(1));
    // The colour comes from the record, where c stands second with colour 2.
    EXPECT_EQ(c->squadMember->PlayerColorId(), 2);
    EXPECT_FALSE(Manager()->FindSquad(2));
    EXPECT_EQ(Manager()->Squads().size(), 2u);
}

} // namespace
} // namespace Torvane
