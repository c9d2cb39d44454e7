/*
 * Checks the records carried inside messages, both the compact binary player record and those
 * built from keyed dictionaries. The player record is read from a hand-laid byte block, whole, cut
 * short and with a bad index; the others are written to a dictionary and read back. Binary reading
 * reports bad input by returning false, while dictionary and version parsing throw ProtocolError.
 */
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/records/NetworkObjectData.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/records/RpcData.h"
#include "net/transport/records/TransformViewData.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkBase {
namespace {

// Two bytes of player, eight of time and the view count come first. A view is its id, a component
// count, the components, a two-byte mask of keys with the low byte first, and the values of those
// keys. Mask 0, 0x20 sets bit 13; mask 1, 1 sets bits 0 and 8, for x and yaw. The last byte is the
// index of the view that gives the position.
const std::vector<uint8_t> TwoViewRecord{7,    0,    5,    0, 0,    0, 0, 0, 0, 0, 2, // player 7, time 5, two views
                                         0xE9, 3,    0,    0, 0x20, // view 1001, whose key 13 has no bytes
                                         0xEA, 3,    1,    4, 1,    9, 1, 1, 1, 1, 0,
                                         0,    0x80, 0x3F, 0, 0xB4, // view 1002: component 4, x and yaw
                                         1};

class RegularRecord : public testing::Test {
protected:
    bool Read(std::span<const uint8_t> bytes) {
        packet.FromUserBytes(bytes);
        NetworkLib::PacketReader reader(packet);
        return record.ReadFrom(reader);
    }

    NetworkLib::Packet packet{256};
    NetworkPlayerRegularData record;
};

TEST_F(RegularRecord, ReadsViewsAndForgetsThemAtTheNextRead) {
    ASSERT_TRUE(Read(TwoViewRecord));
    EXPECT_EQ(record.PlayerNetId, 7);
    EXPECT_EQ(record.ServerTime, 5);
    EXPECT_EQ(record.PositionNetworkViewId, 1002);
    ASSERT_EQ(record.FindNetworkViewIndex(1002), 1);
    const NetworkViewRegularData& view = record.NetworkViews()[1];
    // The second view starts at byte 16 and runs for 16 bytes, up to the closing index.
    EXPECT_TRUE(FastSerializer::BytesEqual(view.RawMemBlock, std::span(TwoViewRecord).subspan(16, 16)));
    ASSERT_EQ(view.FindNetworkComponentIndex(4), 0);
    EXPECT_TRUE(view.NetworkComponents()[0].DictReader.GetBool(9));
    EXPECT_EQ(view.TransformViewDictReader.GetFloat4(TransformViewDataKeys::PositionX), 1);
    EXPECT_EQ(
        FastSerializer::ReadFloatAsFixedU9f7(view.TransformViewDictReader.GetItem(TransformViewDataKeys::RotationY)),
        360);

    // No views: ten zero bytes, a zero count, the mark that no view gives the position, then the
    // position itself as three floats, 24 bytes in all.
    std::vector<uint8_t> positionOnly(24);
    positionOnly[11] = NetworkPlayerRegularData::NoPositionView;
    FastSerializer::Store(&positionOnly[12], NetworkLib::Point3{1, 2, 3});
    ASSERT_TRUE(Read(positionOnly));
    EXPECT_EQ(record.Position, (NetworkLib::Point3{1, 2, 3}));
    EXPECT_EQ(record.PositionNetworkViewId, -1);
    // The same record was filled with view 1002 before, so a read must clear what the last one
    // left.
    EXPECT_EQ(record.FindNetworkViewIndex(1002), -1);
}

TEST_F(RegularRecord, IsRefusedWhenCutShortOrPointingPastItsViews) {
    for (size_t length = 0; length < TwoViewRecord.size(); ++length)
        EXPECT_FALSE(Read(std::span(TwoViewRecord).first(length))) << length;
    std::vector<uint8_t> bytes = TwoViewRecord;
    // With two views the valid indexes are 0 and 1.
    bytes.back() = 2;
    EXPECT_FALSE(Read(bytes));
}

TEST(RpcData, NamesItsPlayersOnlyForCustomTargets) {
    RpcData call{3, 1001, "RpcHit", RpcTargets::OthersBuffered, {4, 5}, {1.5f}};
    // Players 4 and 5 are set but not written, since these targets do not name players.
    EXPECT_EQ(call.ToNetData().ToString(), R"({33: 3, 38: 1001, 52: "RpcHit", 50: 102b, 49: [1.5f]})");
    EXPECT_TRUE(RpcData::FromNetData(call.ToNetData()).IsBuffered());

    call.targets = RpcTargets::CustomBuffered;
    const RpcData read = RpcData::FromNetData(call.ToNetData());
    // The buffered form of custom targets comes back as plain Custom, unlike OthersBuffered above,
    // which stays buffered.
    EXPECT_EQ(read.targets, RpcTargets::Custom);
    EXPECT_THAT(read.targetPlayerNetIds, testing::ElementsAre(4, 5));
}

TEST(NetworkObjectData, NeedsEveryKey) {
    EventDictionary data = NetworkObjectData{"chest", 12, 1, true, false, TaggedList{}, {{2, 5}}}.ToNetData();
    EXPECT_EQ(data.ToString(), R"({37: "chest", 38: 12, 33: 1, 41: True, 42: False, 32: [], 35: {2: 5}})");
    EXPECT_EQ(NetworkObjectData::FromNetData(data).ToNetData(), data);
    // Even an empty list is written under its key, so a missing key can only mean a malformed
    // record.
    data.Remove(35);
    EXPECT_THROW(NetworkObjectData::FromNetData(data), ProtocolError);
}

TEST(ApiVersion, ComparesByNumberAndRefusesOtherText) {
    // As text "3.10" would sort before "3.3.9"; by number 10 is greater than 3.
    EXPECT_GT(ApiVersion::Parse("3.10"), ApiVersion::Parse("3.3.9"));
    for (const char* text : {"", "3", "3.", "3.x", "3.-3", "1.2.3.4.5"})
        EXPECT_THROW(ApiVersion::Parse(text), ProtocolError) << text;
}

} // namespace
} // namespace Torvane::NetworkBase
