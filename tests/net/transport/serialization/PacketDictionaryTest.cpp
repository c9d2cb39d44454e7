/*
 * Checks the writer and readers of keyed items in a packet. The counted form writes a count and
 * then key, length and bytes for each item, while the masked form writes a bit mask of keys and
 * then bare values whose sizes the format knows. Containers can nest, with 255 in the place of a
 * length for a dictionary and 254 for a list. Input that is short or nested too deeply makes
 * ReadAll return false, whereas a repeated key throws.
 */
#include "net/transport/serialization/PacketDictionary.h"

#include "net/transport/protocol/ProtocolError.h"

#include <gmock/gmock.h>

namespace Torvane::NetworkLib {
namespace {

using ItemBytes = std::vector<uint8_t>;
using NetworkBase::ProtocolError;
using testing::ElementsAre;

// Two mask bytes give keys 0 to 15, and each item is one byte long.
constexpr PacketDictionaryFormat MaskOfSingleBytes{2, [](uint8_t) -> uint8_t { return 1; }};

TEST(PacketWriter, AppendsAfterEarlierBytesAndRefusesWhatDoesNotFit) {
    Packet packet(8);
    packet.FromUserBytes(ItemBytes{1, 2, 3, 4, 5, 6});
    // Writing starts after the first two user bytes, so the other four are dropped.
    PacketWriter writer(packet, 2);
    EXPECT_TRUE(writer.Write(uint16_t(0x0809)));
    // The id and four user bytes fill five of eight places; four more would need nine. The refused
    // write changes nothing, and an empty one still succeeds.
    EXPECT_FALSE(writer.Write(uint32_t(1)));
    EXPECT_TRUE(writer.Write(std::string_view()));
    EXPECT_THAT(packet.ToUserBytes(), ElementsAre(1, 2, 9, 8));
}

TEST(PacketDictionary, BothFormsFollowEachOtherAndReadBack) {
    Packet packet(64);
    PacketWriter writer(packet);
    PacketDictionaryWriter counted(writer);
    counted.Add(3, ItemBytes{1, 2});
    counted.Add(7, ItemBytes{5});
    ASSERT_TRUE(counted.Finish());
    PacketDictionaryWriter dropped(writer);
    dropped.Add(1, ItemBytes{1});
    // Takes back everything this dictionary wrote, so the masked one follows directly after the
    // counted one.
    dropped.Rollback();
    PacketDictionaryWriter masked(writer, MaskOfSingleBytes);
    for (const uint8_t key : {0, 1, 2, 9}) masked.Add(key, ItemBytes{uint8_t(key + 10)});
    ASSERT_TRUE(masked.Finish());
    // The counted part is 2 items: key 3 with 2 bytes, key 7 with 1. In the mask, 0x07 stands for
    // keys 0, 1 and 2, and 0x02 in the second byte for key 9; the four values follow without keys
    // or lengths.
    EXPECT_THAT(packet.ToUserBytes(), ElementsAre(2, 3, 2, 1, 2, 7, 1, 5, 0x07, 0x02, 10, 11, 12, 19));

    PacketReader reader(packet);
    PacketDictionaryReader dictionary;
    ASSERT_TRUE(dictionary.ReadAll(reader));
    EXPECT_TRUE(FastSerializer::BytesEqual(dictionary.GetItem(3), ItemBytes{1, 2}));
    // Item 3 has two bytes, too few for a float.
    EXPECT_FALSE(dictionary.TryGetFloat4(3));
    EXPECT_THAT(dictionary.GetEntryKeys(), ElementsAre(3, 7));
    EXPECT_THAT(*dictionary.GetByteArray(3), ElementsAre(1, 2));
    // The second argument is the length wanted: a longer item is cut to it, a shorter one gives
    // nothing.
    EXPECT_THAT(*dictionary.GetByteArray(3, 1), ElementsAre(1));
    EXPECT_FALSE(dictionary.GetByteArray(7, 2));
    EXPECT_FALSE(dictionary.GetByteArray(4));
    // The reader carries on where the first dictionary ended, and the second read forgets the keys
    // of the first, as key 3 shows below.
    ASSERT_TRUE(dictionary.ReadAll(reader, MaskOfSingleBytes));
    EXPECT_THAT(dictionary.GetEntryKeys(), ElementsAre(0, 1, 2, 9));
    EXPECT_EQ(FastSerializer::ReadByte(dictionary.GetItem(9)), 19);
    EXPECT_TRUE(dictionary.GetItem(3).empty());
}

TEST(PacketDictionary, RefusesItemsThatTheFormatCannotHold) {
    Packet packet(2048);
    PacketWriter writer(packet);
    PacketDictionaryWriter counted(writer);
    // An item may have at most 250 bytes, which keeps its length clear of the container marks 254
    // and 255. The refused call does not use up key 0, so the next one succeeds.
    EXPECT_THROW(counted.Add(0, ItemBytes(251)), ProtocolError);
    EXPECT_TRUE(counted.Add(0, ItemBytes(250)));
    EXPECT_THROW(counted.Add(0, {}), ProtocolError);
    // The counter is an int because a byte would wrap at 255 and loop forever. With key 0 this
    // makes 256 items, one more than the count byte can hold.
    for (int key = 1; key < 256; ++key) counted.Add(uint8_t(key), {});
    EXPECT_THROW(counted.Finish(), ProtocolError);

    PacketDictionaryWriter masked(writer, MaskOfSingleBytes);
    // Refused in turn for a size other than the format's, for a key beyond the 16 mask bits and,
    // after key 5, for a lower key: values carry no keys, so they must be written in the order in
    // which the mask is read.
    EXPECT_THROW(masked.Add(5, ItemBytes(2)), ProtocolError);
    EXPECT_THROW(masked.Add(16, ItemBytes(1)), ProtocolError);
    EXPECT_TRUE(masked.Add(5, ItemBytes(1)));
    EXPECT_THROW(masked.Add(4, ItemBytes(1)), ProtocolError);
}

TEST(PacketDictionary, ReadsNestedContainersAndFailsOnShortOrEndlessOnes) {
    ItemBytes endless;
    for (int i = 0; i < 300; ++i) endless.insert(endless.end(), {1, 0, 255});
    // The closing 0 is the count of the innermost dictionary, so all 300 levels are complete and
    // only their depth is at fault.
    endless.push_back(0);
    const struct {
        ItemBytes bytes;
        bool readable;
    } cases[] = {{{2, 1, 255, 1, 4, 1, 99, 2, 1, 1}, true},
                 {{2, 1, 254, 2, 1, 99, 0, 2, 1, 1}, true},
                 {{1, 2, 3, 1, 1}, false},
                 {endless, false}};
    for (const auto& [bytes, readable] : cases) {
        Packet packet(1024);
        packet.FromUserBytes(bytes);
        PacketReader reader(packet);
        PacketDictionaryReader dictionary;
        EXPECT_EQ(dictionary.ReadAll(reader), readable) << testing::PrintToString(bytes);
        EXPECT_EQ(dictionary.GetBool(2), readable);
    }
}

TEST(PacketDictionary, NestedContainersKeepTheirItems) {
    // Key 1 holds a dictionary {4: 99, 5: a list [7 8, {}]}; key 2 holds 1.
    Packet packet(64);
    packet.FromUserBytes(ItemBytes{2, 1, 255, 2, 4, 1, 99, 5, 254, 2, 2, 7, 8, 255, 0, 2, 1, 1});
    PacketReader reader(packet);
    PacketDictionaryReader outer;
    ASSERT_TRUE(outer.ReadAll(reader));
    EXPECT_THAT(outer.GetEntryKeys(), ElementsAre(1, 2));
    // A key holds either bytes or a container; asking for the wrong kind gives an empty block or a
    // null pointer.
    EXPECT_TRUE(outer.GetItem(1).empty());
    EXPECT_EQ(outer.GetSubContainer(2), nullptr);

    const auto* inner = dynamic_cast<const PacketDictionaryReader*>(outer.GetSubContainer(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(FastSerializer::ReadByte(inner->GetItem(4)), 99);
    const auto* list = dynamic_cast<const PacketListReader*>(inner->GetSubContainer(5));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Entries().size(), 2u);
    EXPECT_TRUE(FastSerializer::BytesEqual(list->Entries()[0].Item, ItemBytes{7, 8}));
    // An empty nested dictionary is still present as a container, not as a null pointer.
    const auto* empty = dynamic_cast<const PacketDictionaryReader*>(list->Entries()[1].SubContainer.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->Entries().empty());
}

TEST(PacketDictionary, RefusesAKeyRepeatedAtAnyDepth) {
    const ItemBytes cases[] = {
        {2, 3, 1, 1, 3, 1, 2},              // at the top
        {1, 1, 255, 2, 4, 1, 99, 4, 1, 98}, // in a nested dictionary
        {1, 1, 254, 1, 255, 2, 6, 0, 6, 0}, // in a dictionary inside a nested list
    };
    for (const ItemBytes& bytes : cases) {
        Packet packet(64);
        packet.FromUserBytes(bytes);
        PacketReader reader(packet);
        PacketDictionaryReader dictionary;
        EXPECT_THROW(dictionary.ReadAll(reader), ProtocolError) << testing::PrintToString(bytes);
    }
}

} // namespace
} // namespace Torvane::NetworkLib
