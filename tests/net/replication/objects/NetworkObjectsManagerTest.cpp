/*
 * Checks how network objects are matched, held, made and destroyed as the server's messages come
 * in. Spawn makes a local copy at once, which has no net id until Answer plays the server's reply;
 * the reply is matched by owner and instantiation id together. Answer also announces other
 * players' objects, which are made at once or held until their owner joins. Each test then looks
 * the object up in the room by net id, or reads what the server has received.
 */
#include "net/replication/objects/NetworkObjectsManager.h"

#include "net/replication/objects/ObjectsFixture.h"
#include "net/replication/session/NetworkPlayer.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// The answers come in the reverse order of the spawns, so a match by arrival would give 1002 to
// the wrong copy.
TEST_F(Objects, CountInstantiationsFromZeroAndGiveTheAnswersNetIdToTheWaitingCopy) {
    const Ref<NetworkView> first = Spawn(), second = Spawn();
    EXPECT_EQ(first->instantiationId, 0);
    EXPECT_EQ(second->instantiationId, 1);
    Answer(1002, 2, 1);
    // Instantiation id 0 of player 1, not of this player 2: a new object is made, and the first
    // copy goes on waiting.
    Answer(1003, 1, 0);
    EXPECT_EQ(second->NetId(), 1002);
    EXPECT_EQ(first->NetId(), -1) << "the master client's object 0 is another";
    EXPECT_EQ(room->GetNetworkView(1003)->OwnerNetId(), 1);
    EXPECT_EQ(room->GetNetworkView(1003)->GetTransform()->Position(), Vector3(1, 2, 3));
    // Two requests for the two spawns; making the other player's object sends none.
    EXPECT_THAT(server->Received(Code::InstantiateNetworkObject), testing::SizeIs(2));
}

// An object handed to a player who is not in the room falls to the master client; once that one has left too, only
// the message fails.
TEST_F(Objects, RefuseAnOwnerWhenNeitherItNorTheMasterClientIsInTheRoom) {
    Answer(1003, 1, 0);
    const Ref<NetworkView> view = room->GetNetworkView(1003);
    ASSERT_TRUE(view);
    // With player 1 gone there is no master client to fall back on when the owner 9 is not found.
    Say(Code::SomeoneLeaveRoom, {{EventKey::PlayerId, 1}});
    ExpectError("is not in the room, nor is its master client");
    Say(Code::ChangeNetworkObjectOwner, {{EventKey::NetworkObjectId, 1003}, {EventKey::OwnerId, 9}});
    EXPECT_EQ(CountLogged("The owner 9 of"), 1);
    EXPECT_FALSE(view->IsMine());
    EXPECT_TRUE(session->InRoom());
}

// Without a net id the server cannot be told which object to destroy, so the destroy and its
// parameters are kept until the answer brings 1001.
TEST_F(Objects, SendTheDestroyOfACopyThatWentBeforeItsAnswer) {
    const Ref<NetworkView> copy = Spawn();
    copy->SetDestroyParameter(3, 7);
    copy->Host()->Destroy();
    world.Step(0.04f);
    EXPECT_THAT(server->Received(Code::DestroyNetworkObject), testing::IsEmpty());
    Answer(1001, 2, 0);
    EXPECT_EQ(room->GetNetworkView(1001), nullptr);
    world.Step(0.04f);
    const EventDictionary destroy{{EventKey::NetworkObjectId, 1001},
                                  {EventKey::DestroyParameters, EventDictionary{{3, 7}}}};
    EXPECT_THAT(server->Received(Code::DestroyNetworkObject), testing::ElementsAre(destroy));
}

TEST_F(Objects, HoldAnObjectUntilItsOwnerJoins) {
    Answer(1005, 9, 0);
    // The same object again while it is already held: it is logged, and the first one stays.
    Answer(1005, 9, 0);
    EXPECT_EQ(CountLogged("already waiting for owner spawn!"), 1);
    EXPECT_EQ(room->GetNetworkView(1005), nullptr);
    Say(Code::SomeoneJoinTheRoom, Player(9, "Late", false));
    ASSERT_NE(room->GetNetworkView(1005), nullptr);
    EXPECT_TRUE(room->GetNetworkView(1005)->IsNetworkObjectInitialized());
    Say(Code::DestroyNetworkObject, {{EventKey::NetworkObjectId, 4444}});
}

// Another player can make the server announce a template that no game has; it makes nothing, for an owner who is
// here or one still to come, and harms nothing else.
TEST_F(Objects, MakeNothingOfATemplateThatTheGameDoesNotHaveAndGoOnAsBefore) {
    ExpectError("Prefab with name unheard not found!");
    Answer(1004, 1, 0, "unheard");
    Answer(1005, 9, 0, "unheard");
    Answer(1006, 9, 0);
    EXPECT_EQ(room->GetNetworkView(1004), nullptr);
    std::vector<int> joined;
    // Proves that the join event still reaches its listeners although one of the player's held
    // objects cannot be made.
    Room::OnSomeoneJoinTheRoom.Add(this,
                                   [&](Shared<NetworkPlayer> player) { joined.push_back(player->PlayerNetId()); });
    Say(Code::SomeoneJoinTheRoom, Player(9, "Late", false));
    EXPECT_THAT(joined, testing::ElementsAre(9));
    EXPECT_EQ(room->GetNetworkView(1005), nullptr);
    ASSERT_NE(room->GetNetworkView(1006), nullptr) << "the owner's other object is made";
    EXPECT_EQ(room->GetNetworkView(1006)->OwnerNetId(), 9);
    Answer(1007, 1, 0);
    EXPECT_NE(room->GetNetworkView(1007), nullptr);
    // 1006 and 1007; neither of the two failed objects leaves an entry behind.
    EXPECT_EQ(room->networkViews.size(), 2u);
    EXPECT_EQ(CountLogged("Prefab with name unheard not found!"), 2);
}

} // namespace
} // namespace Torvane
