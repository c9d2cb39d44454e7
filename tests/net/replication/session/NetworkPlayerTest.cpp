/*
 * Checks the regular record that a player writes about himself and his views, and what his copy on
 * another peer does with it. PlainView plays a view with a set position and counts what it hears.
 * WrittenRecord has a temporary player write such views into a packet and reads the packet back at
 * once, so the tests can look at the result or pass it to a remote player's ReceiveRegularData.
 */
#include "net/replication/session/NetworkPlayer.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/serialization/PacketWriter.h"

#include <deque>
#include <gmock/gmock.h>

namespace Torvane {
namespace {

// A view at some distance along x, which writes no components and an empty transform, or nothing.
class PlainView : public Object, public IRegularDataView {
public:
    PlainView(int netId, std::optional<float> x, bool hasData = true) : netId(netId), x(x), hasData(hasData) {}

    int NetId() const override { return netId; }
    std::string ViewName() const override { return "view"; }
    // The three bytes are written even when the answer is false, so the player has to take them
    // back for the record to stay readable.
    bool GetRegularData(NetworkLib::PacketWriter& writer) override {
        return writer.Write(std::array<uint8_t, 3>{}) && hasData;
    }
    // Notes true for a record that holds this view and false for one that came without it.
    void SetNetworkViewRegularData(const NetworkBase::NetworkViewRegularData* data, int64_t) override {
        heard.push_back(data != nullptr);
    }
    std::optional<Vector3> GetNetworkTransformViewPosition() const override {
        return x ? std::optional(Vector3(*x, 0, 0)) : std::nullopt;
    }

    std::vector<bool> heard;

private:
    int netId;
    std::optional<float> x;
    bool hasData;
};

// One record of a player at (0, 0, 0) who owns these views.
struct WrittenRecord : NetworkBase::NetworkPlayerRegularData {
    // Takes the views by value, so the writing player deals with copies and the heard lists of a
    // test's own views stay untouched.
    explicit WrittenRecord(std::deque<PlainView> views, Vector3 position = {}) {
        NetworkPlayer player(1, 0, true, false);
        player.position = position;
        for (PlainView& view : views) player.AddListener(&view);
        NetworkLib::PacketWriter writer(packet);
        // Ten bytes come before the player's own part, and ReadFrom expects them.
        writer.Write(std::array<uint8_t, 10>{});
        player.SendRegularData(writer);
        NetworkLib::PacketReader reader(packet);
        EXPECT_TRUE(ReadFrom(reader));
        // Nothing may be left over: writer and reader have to agree on the length.
        EXPECT_THAT(reader.GetCurrentPtr(), testing::IsEmpty());
    }

    NetworkLib::Packet packet{4096};
};

// At 6.4 a view is near enough to name, at 6.5 too far, and one without a position does not count.
// In the last case 1001 and 1005 are nearest but write nothing; 1003 and 1004 are both 2 away, and
// the first one wins.
TEST(NetworkPlayer, NamesTheNearestWrittenViewAsItsPosition) {
    const struct {
        std::deque<PlainView> views;
        size_t written;
        int positionView;
    } cases[] = {
        {{}, 0, -1},
        {{{1001, 6.4f}}, 1, 1001},
        {{{1001, 6.5f}, {1002, std::nullopt}}, 2, -1},
        {{{1001, 0, false}, {1002, 5}, {1003, 2}, {1004, -2}, {1005, 0, false}}, 3, 1003},
    };
    for (const auto& [views, written, positionView] : cases) {
        const WrittenRecord record(views);
        EXPECT_EQ(record.NetworkViews().size(), written);
        EXPECT_EQ(record.PositionNetworkViewId, positionView);
    }
}

TEST(NetworkPlayer, WritesAtMost253Views) {
    std::deque<PlainView> views;
    for (int i = 0; i < 253; ++i) views.emplace_back(1001 + i, 0);
    EXPECT_EQ(WrittenRecord(views).NetworkViews().size(), 253u);
    views.emplace_back(2000, 0);
    // The 254th view. The braces are needed: as a statement, WrittenRecord(views); would declare a
    // variable named views.
    EXPECT_THROW(WrittenRecord{views}, NetworkBase::ProtocolError);
}

// The pet is added twice but hears once per record, and a removed view hears nothing even of a
// record that holds it.
TEST(NetworkPlayer, EveryViewHearsOfEveryRecordOfItsOwner) {
    NetworkPlayer remote(1, 0, false, false);
    PlainView body(1001, 3), pet(1002, 50), givenAway(1003, 0);
    for (PlainView* view : {&body, &pet, &pet, &givenAway}) remote.AddListener(view);
    remote.RemoveListener(&givenAway);

    remote.ReceiveRegularData(WrittenRecord({body, givenAway}, {3, 0, 0}));
    EXPECT_EQ(remote.position, Vector3(3, 0, 0));
    // The pet at x 50 is too far to be named, and the position arrives all the same.
    remote.ReceiveRegularData(WrittenRecord({pet}, {1, 2, 3}));
    EXPECT_EQ(remote.position, Vector3(1, 2, 3));
    EXPECT_THAT(body.heard, testing::ElementsAre(true, false));
    EXPECT_THAT(pet.heard, testing::ElementsAre(false, true));
    EXPECT_THAT(givenAway.heard, testing::IsEmpty());
}

} // namespace
} // namespace Torvane
