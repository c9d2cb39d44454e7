/*
 * Checks packets, the pools that lend them, and the merging of several messages into one datagram.
 * A packet holds one id byte and then the user bytes, so its capacity must be one more than the
 * message. A pooled packet goes back when its last handle lets go, even if the pool was disposed
 * before. Merging puts a length and a delay ahead of each message, and splitting has to survive
 * lengths that the datagram does not back up.
 */
#include "net/transport/packets/PacketPools.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkLib {
namespace {

using Bytes = std::vector<uint8_t>;

// Includes the id byte, which ToUserBytes leaves out.
Bytes DatagramOf(const Packet& packet) { return {packet.DataPtr(), packet.DataPtr() + packet.DataLength()}; }

PacketPoolItemRef Message(const Bytes& bytes, int64_t delay) {
    PooledPacket packet = PooledPacket::FromDefaultPool();
    packet->FromUserBytes(bytes);
    packet->UserDelayMiliseconds = delay;
    return packet;
}

TEST(PacketPool, DoublesWhenEmptyAndTakesAPacketBackWithItsLastHandle) {
    const auto pool = MakeShared<OutgoingForMergingPacketPool>(0);
    std::vector<PacketPoolItemRef> held;
    // The pool grows only when nothing is free: 0 to 1, 2 and 4, then the fourth handle takes a
    // spare and the fifth forces 8.
    for (const int made : {1, 2, 4, 4, 8}) {
        held.emplace_back(pool);
        EXPECT_EQ(pool->MaxElements(), made);
    }
    PacketPoolItemRef copy = held[0];
    held.clear();
    // Three were never lent and four came back; the fifth is still held by the copy.
    EXPECT_EQ(pool->FreeElements(), 7);
    copy.Dispose();
    // A second Dispose must not return the packet twice, or the free count would pass 8.
    copy.Dispose();
    EXPECT_EQ(pool->FreeElements(), 8);
    EXPECT_THROW(copy.GetPacket(), std::logic_error);
}

TEST(PacketPool, APacketOutlivesItsDisposedPoolAndStillGivesItsBufferBack) {
    Bytes received{134, 7};
    std::vector<void*> deallocated;
    auto pool = MakeShared<IncomingPacketPool>([&](void* native) { deallocated.push_back(native); }, 2);
    PacketPoolItemRef packet = pool->PickAndSetupPacketFromNativeData(&received, received.data(), 2, {});
    pool->Dispose();
    EXPECT_FALSE(pool->PickAndSetupPacketFromNativeData(&received, received.data(), 2, {}));
    pool.reset();

    EXPECT_EQ(packet->ToUserBytes(), Bytes{7});
    // A packet that wraps received memory cannot be refilled.
    EXPECT_FALSE(packet->FromUserBytes({}));
    packet.Dispose();
    // One entry only: the pick that the disposed pool refused did not release the caller's buffer.
    EXPECT_THAT(deallocated, testing::ElementsAre(&received));
}

TEST(Packet, HoldsAMessageOnlyIfItFits) {
    Packet packet(4);
    EXPECT_EQ(packet.ID(), MessageID::ID_COUNT);
    EXPECT_TRUE(packet.FromUserBytes(Bytes{1, 2, 3}));
    // Four bytes and the id need five places; the refused call leaves the earlier message intact.
    EXPECT_FALSE(packet.FromUserBytes(Bytes{5, 6, 7, 8}));
    EXPECT_EQ(DatagramOf(packet), (Bytes{134, 1, 2, 3}));
}

TEST(Packet, MergesMessagesWithTheirLengthsAndDelays) {
    const PacketPoolItemRef messages[] = {Message({1, 2, 3, 4, 5}, 300), Message({}, 7)};
    Packet merged(12), tooSmall(11);
    ASSERT_TRUE(merged.FromPacketsForMerging(messages));
    // After id 135, each message has two length bytes, low first, one delay byte and its data
    // without its own id. The delay of 300 is capped at 255. The total is 1 + (3 + 5) + 3 = 12, so
    // 11 is too small.
    EXPECT_EQ(DatagramOf(merged), (Bytes{135, 5, 0, 255, 1, 2, 3, 4, 5, 0, 0, 7}));
    EXPECT_FALSE(tooSmall.FromPacketsForMerging(messages));
    EXPECT_FALSE(tooSmall.IsMergedPacket());
}

TEST(Packet, SplitsAMergedDatagramWithoutReadingPastItsEnd) {
    const struct {
        Bytes datagram;
        std::vector<Bytes> messages;
    } cases[] = {
        {{135}, {}},
        {{135, 9}, {{}}},
        {{135, 9, 0}, {{}}},
        {{135, 2, 0, 40, 8, 9, 1, 0, 0, 7}, {{8, 9}, {7}}},
        {{135, 1, 0, 0, 7, 255, 255, 0, 1, 2}, {{7}, {1, 2}}},
    };
    for (auto [datagram, expected] : cases) {
        Packet packet;
        packet.FromNativeData(nullptr, datagram.data(), datagram.size(), {.Guid = 5});
        std::vector<Packet*> subPackets;
        ASSERT_TRUE(packet.SplitMergedPacket(subPackets));
        std::vector<Bytes> messages;
        for (const Packet* subPacket : subPackets) {
            messages.push_back(subPacket->ToUserBytes());
            EXPECT_EQ(subPacket->Sender().Guid, 5u);
        }
        EXPECT_EQ(messages, expected);
    }
}

} // namespace
} // namespace Torvane::NetworkLib
