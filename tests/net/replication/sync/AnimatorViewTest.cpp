/*
 * Checks how an AnimatorView turns its Animator's parameters into keyed items and applies them to
 * another copy. A test changes the owner's Animator, Tick gathers what the owner has to send, and
 * wire.Of hands those items to the remote's SetRegularData. A key below 128 is a parameter's
 * position in the graph, counted from zero, while the first five floats share one item whose key
 * is 128 plus a bit for each float present. Every tick is measured against what earlier ticks
 * sent, so the order of ticks within a test matters.
 */
#include "net/replication/sync/AnimatorView.h"

#include "engine/animation/Animator.h"
#include "net/replication/Wire.h"
#include "net/replication/session/Room.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/serialization/FastSerializer.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using NetworkBase::ProtocolError;

// Two copies of one character's animator: the owner's, which writes, and a remote one, which applies.
class AnimatorViews : public testing::Test {
protected:
    AnimatorViews() {
        // The order here fixes the keys expected below: horizontal to acceleration take bits 1, 2,
        // 4, 8 and 16, then aim is 5, spell 6, crouched 7 and cast 8. Inserting a parameter shifts
        // those after it.
        world.GetContent().AddText("graph", R"({"$type": "AnimationGraph", "layers": [], "parameters": {
            "horizontal": "Float", "vertical": "Float", "moveForward": "Float", "moveSide": "Float",
            "acceleration": "Float", "aim": "Float", "spell": "Int", "crouched": "Bool", "cast": "Trigger"}})");
        for (Ref<AnimatorView>* view : {&owner, &remote}) {
            *view = world.Spawn(R"({"components": {"Animator": {"graph": "@graph"}, "AnimatorView": {}}})")
                        ->FindComponent<AnimatorView>();
            (*view)->OnNetworkObjectInitialize();
        }
        // Uses up the first, full tick, so that a test sees just the changes it makes itself.
        Tick();
    }

    Animator& Of(const Ref<AnimatorView>& view) { return *view->FindComponent<Animator>(); }
    Items Tick() {
        return wire.Write([&](auto& writer) { return owner->GetRegularData(writer); });
    }

    TestWorld world;
    Ref<AnimatorView> owner, remote;
    Wire wire;
};

TEST_F(AnimatorViews, SendsEveryParameterFirstAndThenOnlyWhatChanged) {
    Of(owner).SetFloat("aim", 2);
    Of(owner).SetInt("spell", 7);
    // 2.0f is 0x40000000 and the low byte goes first, hence 0x40 at the end.
    EXPECT_EQ(Tick(), (Items{{5, {0, 0, 0, 0x40}}, {6, {7, 0, 0, 0}}}));
    EXPECT_EQ(Tick(), Items());
    Of(owner).SetBool("crouched", true);
    Of(owner).SetBool("crouched", false);
    EXPECT_EQ(Tick(), Items()) << "a bool that changed back";
}

TEST_F(AnimatorViews, PacksTheMovementFloatsTwoBytesEach) {
    Of(owner).SetFloat("vertical", 0.5f);
    const Items vertical = Tick();
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical.begin()->first, 128 + 2);
    EXPECT_EQ(vertical.begin()->second.size(), 2u);

    Of(owner).SetFloat("horizontal", -1);
    Of(owner).SetFloat("acceleration", 0.25f);
    const Items both = Tick();
    ASSERT_EQ(both.size(), 1u);
    // Two changed floats make one item: bit 1 for horizontal plus bit 16 for acceleration, so the
    // key is 145.
    EXPECT_EQ(both.begin()->first, 128 + 1 + 16);
    const auto horizontal = FastSerializer::WriteFloatAsFixed4f11(-1);
    EXPECT_TRUE(std::equal(horizontal.begin(), horizontal.end(), both.begin()->second.begin())) << "first";

    remote->SetRegularData(&wire.Of(both));
    EXPECT_FLOAT_EQ(Of(remote).GetFloat("horizontal"), -1);
    EXPECT_FLOAT_EQ(Of(remote).GetFloat("acceleration"), 0.25f);
    // The 0.5 went out in the earlier tick, which was never handed to the remote, so this shows
    // that the second item carries no unchanged float.
    EXPECT_FLOAT_EQ(Of(remote).GetFloat("vertical"), 0);
}

TEST_F(AnimatorViews, ADedicatedInstanceAppliesNothingItReceives) {
    Of(owner).SetFloat("vertical", 0.5f);
    Of(owner).SetBool("crouched", true);
    const Items changed = Tick();
    // The switch is static and so covers the owner too, which is why the test ends by checking
    // that the owner still sends.
    AnimatorView::SetAppliesReceivedValues(false);
    remote->SetRegularData(&wire.Of(changed));
    EXPECT_FLOAT_EQ(Of(remote).GetFloat("vertical"), 0);
    EXPECT_FALSE(Of(remote).GetBool("crouched"));
    // Its own bots' parameters still go out.
    Of(owner).SetInt("spell", 3);
    EXPECT_EQ(Tick().size(), 1u);
}

TEST_F(AnimatorViews, SendsACachedTriggerOnceAndSetsItOnTheOtherSide) {
    Of(owner).SetTrigger("cast");
    EXPECT_EQ(Tick(), Items()) << "without CacheTriggers";
    owner->CacheTriggers();
    const Items set = Tick();
    EXPECT_EQ(set, (Items{{8, {1}}}));
    // The trigger goes back to zero in the tick after it was sent, with no further call from the
    // test.
    EXPECT_EQ(Tick(), (Items{{8, {0}}}));
    remote->SetRegularData(&wire.Of(set));
    EXPECT_TRUE(Of(remote).GetBool("cast"));
}

TEST_F(AnimatorViews, ACopyHookedUpLateLearnsTheFlagsAsTheyStandWhenSomebodyJoinsAndWithinAFewSeconds) {
    Of(owner).SetBool("crouched", true);
    Of(owner).SetInt("spell", 3);
    Tick();
    // Nothing is pending from here on, so whatever the later ticks carry is a repeat of the full
    // state.
    ASSERT_EQ(Tick(), Items());
    // Spawns a fresh copy on each call, so it can know only what these items tell it. An idle cast
    // must not arrive as a set trigger.
    const auto caughtUp = [&](const Items& items) {
        const Ref<AnimatorView> late = world
                                           .Spawn(R"({"components": {"Animator": {"graph": "@graph"},
            "AnimatorView": {}}})")
                                           ->FindComponent<AnimatorView>();
        late->OnNetworkObjectInitialize();
        late->SetRegularData(&wire.Of(items));
        return Of(late).GetBool("crouched") && Of(late).GetInt("spell") == 3 && !Of(late).GetBool("cast");
    };
    OperationsHandlers::Room::OnSomeoneJoinTheRoom(MakeShared<NetworkPlayer>(7, 7, false, false));
    EXPECT_TRUE(caughtUp(Tick()));
    EXPECT_EQ(Tick(), Items()) << "once";
    world.Step(AnimatorView::FullStatePeriod);
    EXPECT_TRUE(caughtUp(Tick()));
    EXPECT_EQ(Tick(), Items());
}

TEST_F(AnimatorViews, RefusesARecordThatDoesNotFitTheAnimator) {
    // In turn: a position past the last one, 8; two bytes for a four-byte float; three bytes where
    // one packed float takes two; and a bit that stands for none of the five movement floats.
    const Items misfits[] = {{{9, {1}}}, {{5, {1, 2}}}, {{128 + 2, {1, 2, 3}}}, {{128 + 64, {1, 2}}}};
    for (const Items& misfit : misfits)
        EXPECT_THROW(remote->SetRegularData(&wire.Of(misfit)), ProtocolError) << misfit.begin()->first;
}

} // namespace
} // namespace Torvane
