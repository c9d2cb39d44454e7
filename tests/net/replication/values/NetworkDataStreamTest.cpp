/*
 * Checks when a NetworkDataStream sends a value and what it accepts on receipt. Values are put in
 * under an id during a tick, GetData then writes those that are due, and the clock moves on by one
 * tick. A value is due in its first two ticks, whenever it changes, and once a second otherwise,
 * so tests that expect silence first run two ticks with the same value. On the receiving side
 * SetData stores the bytes and Receive checks them against the type asked for.
 */
#include "net/replication/values/NetworkDataStream.h"
#include "net/replication/Wire.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "support/AllocationCount.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

using testing::ElementsAre;

constexpr float TickSeconds = 0.05f;

// Regular-data ticks of one stream, on the stepped clock.
class StreamTicks : public testing::Test {
protected:
    // The items of the next tick, after `send` has had its say.
    Items Tick(const std::function<void()>& send) {
        send();
        // Written before the clock moves, so tick n is gathered at n * 0.05 seconds.
        const Items items = wire.Write([&](auto& writer) { return stream.GetData(writer); });
        world.Step(TickSeconds, TickSeconds);
        return items;
    }

    TestWorld world;
    Ref<InstanceServerClient> session = Instantiate(Load<InstanceServerClient>("network/session"));
    NetworkDataStream stream;
    Wire wire;
};

TEST_F(StreamTicks, SendsAnUnchangedValueInTheFirstTwoTicksAndThenOnceASecond) {
    std::vector<int> sent;
    for (int tick = 0; tick < 60; ++tick)
        if (!Tick([&] { stream.Send(0, 1.5f); }).empty()) sent.push_back(tick);
    // After tick 1 the value rests for a second, which is 20 ticks of 0.05, giving 21 and 41. The
    // next would be 61, past the end of the loop.
    EXPECT_THAT(sent, ElementsAre(0, 1, 21, 41));
}

TEST_F(StreamTicks, SendsAChangedValueAtOnceAndOnlyTheLastOfATick) {
    Tick([&] { stream.Send(0, 1.f); });
    Tick([&] { stream.Send(0, 1.f); });
    EXPECT_EQ(Tick([&] { stream.Send(0, 1.f); }), Items());
    const Items changed = Tick([&] {
        stream.Send(0, 2.f);
        stream.Send(0, 3.f);
    });
    EXPECT_EQ(CountLogged("Value with key [id: 0] was already sended! Value will be overwritten!"), 1);
    // 3.0f is 0x40400000 with the low byte first. The 2 sent before it in the same tick leaves no
    // trace but the warning.
    EXPECT_EQ(changed, (Items{{0, {0, 0, 0x40, 0x40}}}));
}

// Longer than the few bytes that a value keeps in place.
TEST_F(StreamTicks, SendsALongValueWholeAndAgainOnlyWhenItChanges) {
    std::vector<uint8_t> bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i);
    const auto send = [&] {
        stream.Send(0, 1.f);
        stream.Send(1, NetworkDataStream::Block(bytes));
    };
    EXPECT_EQ(Tick(send), (Items{{0, {0, 0, 0x80, 0x3f}}, {1, bytes}}));
    Tick(send);
    EXPECT_EQ(Tick(send), Items());
    bytes.back() = 99;
    EXPECT_EQ(Tick(send), (Items{{1, bytes}}));
    // What remains is 0, 1, 2, the same bytes the longer value began with, so the length has to
    // count as part of the comparison.
    bytes.resize(3);
    EXPECT_EQ(Tick(send), (Items{{1, bytes}}));
}

TEST_F(StreamTicks, KeepsTheLastValueOfEachIdAndRefusesOnesOfAnotherSizeOrNotFinite) {
    // Id 0 holds 1.0f, id 1 is too short for a float, and id 2 is a NaN (0x7fc00000).
    stream.SetData(&wire.Of({{0, {0, 0, 0x80, 0x3f}}, {1, {1}}, {2, {0, 0, 0xc0, 0x7f}}}));
    stream.SetData(&wire.Of({{3, {5}}}));
    float value = 9;
    EXPECT_TRUE(stream.Receive(0, value) && value == 1);
    // Id 4 never arrived. A refused Receive must leave the variable as it was, which the next
    // check relies on.
    EXPECT_FALSE(stream.Receive(1, value) || stream.Receive(2, value) || stream.Receive(4, value));
    EXPECT_EQ(value, 1);
    stream.SetData(nullptr);
    EXPECT_EQ(stream.LastPacketDelayMiliseconds(), 0);
}

#if TORVANE_COUNTS_ALLOCATIONS
TEST_F(StreamTicks, GatheringAMovingObjectsValuesAllocatesNothingOnceItRuns) {
    const Ref<NetworkView> view = Instantiate(Load<NetworkView>("net/objects/mover"));
    NetworkLib::Packet packet(1024);
    size_t allocations = 0;
    for (int tick = 0; tick < 80; ++tick) {
        // Position and rotation differ in every tick, so there is always something new to gather.
        view->GetTransform()->SetPosition({tick * 0.1f, 0, tick * 0.05f});
        view->GetTransform()->SetRotation(Euler({0, tick * 4.f, 0}));
        NetworkLib::PacketWriter writer(packet);
        const size_t before = AllocationsSoFar();
        EXPECT_TRUE(view->GetRegularData(writer));
        // The first 40 ticks may allocate while buffers grow to size; the other 40 may not.
        if (tick >= 40) allocations += AllocationsSoFar() - before;
        world.Step(TickSeconds, TickSeconds);
    }
    EXPECT_EQ(allocations, 0u);
}
#endif

} // namespace
} // namespace Torvane
