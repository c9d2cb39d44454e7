#include "net/replication/objects/RpcOperationsHandler.h"

#include "net/replication/objects/ObjectsFixture.h"
#include "net/transport/records/RpcData.h"
#include "support/CallProbe.h"
#include "support/LogGuard.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Player 2's held calls, with the server relaying whatever a test has the master client 1 send.
struct HeldCalls : Objects {
    // Sent together, and waited for until each has arrived.
    void Calls(int netId, const std::vector<std::string>& texts, size_t padding = 0) {
        const int64_t before = Arrived();
        for (const std::string& text : texts)
            server->Session()->SendEventMessage(NetworkBase::RpcData{.ownerNetId = 1,
                                                                     .targetNetworkObjectNetId = netId,
                                                                     .methodName = "RpcNote",
                                                                     .parameters = {text + std::string(padding, '.')}}
                                                    .ToNetData(),
                                                Code::Rpc);
        EXPECT_TRUE(world.StepUntil([&] { return Arrived() == before + int64_t(texts.size()); }, 30));
    }
    void Call(int netId, const std::string& text) { Calls(netId, {text}); }

    std::vector<std::string> Heard(int netId) const {
        std::vector<std::string> texts;
        if (const Ref<NetworkView> view = room->GetNetworkView(netId))
            for (const CallProbe::Call& call : view->FindComponent<CallProbe>()->calls) texts.push_back(call.text);
        return texts;
    }

    void Destroy(int netId) { Say(Code::DestroyNetworkObject, {{EventKey::NetworkObjectId, netId}}); }

    // Every call that has come, whatever became of it.
    int64_t Arrived() const {
        const auto& record = calls.Record();
        int64_t heard = 0;
        for (const auto& [netId, view] : room->networkViews)
            if (view) heard += int64_t(view->FindComponent<CallProbe>()->calls.size());
        return heard + int64_t(calls.HeldCalls()) + record.droppedAsDestroyed + record.droppedPastBound +
               record.expired;
    }

    static std::vector<std::string> Numbered(int from, int to) {
        std::vector<std::string> texts;
        for (int i = from; i < to; ++i) texts.push_back(std::to_string(i));
        return texts;
    }

    RpcOperationsHandler& calls = *session->FindComponent<RpcOperationsHandler>();
};

TEST_F(HeldCalls, RunThoseThatComeBeforeTheirObjectInTheirOrderRightAfterItsInitialisation) {
    Calls(1003, {"first", "second"});
    Call(1004, "another's");
    EXPECT_EQ(calls.HeldCalls(), 3u);
    world.Step(1);
    Answer(1003, 1, 0);
    const auto& probe = room->GetNetworkView(1003)->FindComponent<CallProbe>()->calls;
    EXPECT_THAT(probe, testing::ElementsAre(CallProbe::Call{"first", 1, true}, CallProbe::Call{"second", 1, true}));
    EXPECT_EQ(calls.HeldCalls(), 1u);
    EXPECT_GE(calls.Record().longestWait, 1.0);
    // Past the bound of one object the oldest go, and the sender hears of it once.
    Calls(1005, Numbered(0, calls.maxHeldCallsPerObject + 6));
    Answer(1005, 1, 1);
    EXPECT_EQ(Heard(1005), Numbered(6, calls.maxHeldCallsPerObject + 6));
    EXPECT_EQ(CountLogged("Remote calls from player [id:1]"), 1);
}

TEST_F(HeldCalls, DropCallsForAnObjectThatHasGoneAndThoseHeldForIt) {
    Answer(1003, 1, 0);
    Destroy(1003);
    Call(1003, "after its end");
    // One that waited for an owner who never came.
    Answer(1006, 9, 0);
    Call(1006, "while it waits");
    Destroy(1006);
    Call(1006, "after its end");
    EXPECT_EQ(calls.HeldCalls(), 0u);
    EXPECT_EQ(calls.Record().droppedAsDestroyed, 3);
    // Anybody may name an id in a destroy: one that this peer never had is not barred from coming.
    Destroy(1007);
    Call(1007, "before it comes");
    Answer(1007, 1, 1);
    EXPECT_EQ(Heard(1007), std::vector<std::string>{"before it comes"});
    EXPECT_EQ(CountLogged("Remote calls from player"), 0);
}

// What one member can make every other peer hold: a flood of long calls on an id that nobody has, round after round,
// and on many such ids. It stays within the bounds, the sender is told of it once, and it all goes in time.
TEST_F(HeldCalls, HoldAFloodOnIdsThatNobodyHasWithinTheBoundsAndLetItGoInTime) {
    for (int round = 0; round < 3; ++round) {
        Calls(60000, Numbered(0, 1000), 1000);
        EXPECT_EQ(calls.HeldCalls(), size_t(calls.maxHeldCallsPerObject)) << round;
    }
    for (int netId = 40000; netId < 40600; ++netId) {
        server->Session()->SendEventMessage(NetworkBase::RpcData{.ownerNetId = 1,
                                                                 .targetNetworkObjectNetId = netId,
                                                                 .methodName = "RpcNote",
                                                                 .parameters = {std::string(1000, '.')}}
                                                .ToNetData(),
                                            Code::Rpc);
    }
    EXPECT_TRUE(world.StepUntil([&] { return Arrived() == 3600; }, 30));
    EXPECT_LE(calls.HeldBytes(), size_t(calls.maxHeldBytes));
    EXPECT_LE(calls.HeldCalls(), size_t(calls.maxHeldCalls));
    EXPECT_GT(calls.HeldCalls(), 100u);
    EXPECT_LE(calls.Record().mostBytes, size_t(calls.maxHeldBytes));
    EXPECT_EQ(CountLogged("Remote calls from player [id:1]"), 1);
    EXPECT_EQ(CountLogged("pass the bound"), 1);

    world.Step(calls.heldCallsLifetime + 1);
    EXPECT_EQ(calls.HeldCalls(), 0u);
    EXPECT_EQ(calls.HeldBytes(), 0u);
    EXPECT_EQ(CountLogged("waited for an object that never came"), 1);
    // An object that comes after its calls' time runs none of them.
    Answer(40001, 1, 0);
    EXPECT_THAT(Heard(40001), testing::IsEmpty());
}

} // namespace
} // namespace Torvane
