/*
 * Writes and reads small dictionaries of byte keys inside a packet. The writer leaves room for the
 * count or mask at its start offset, appends items as they come, and fills that room in at the
 * end, so the number of items need not be known beforehand. The reader walks the same layout and
 * keeps views into the packet's bytes, so its entries hold good only while those bytes do. A size
 * code of 254 or 255 opens a container inside an item; the readers then recurse through ReadItem,
 * which passes a depth along to bound the nesting.
 */
#include "net/transport/serialization/PacketDictionary.h"

#include "net/transport/protocol/ProtocolError.h"

namespace Torvane::NetworkLib {
namespace {

using NetworkBase::ProtocolError;

// Size codes that stand for a container in place of the item's bytes. Peers may send them; we never write them.
constexpr uint8_t NestedListCode = 254;
// Deep enough for anything a peer means; a deeper one is refused before it can exhaust the stack.
constexpr int MaxContainerDepth = 16;

} // namespace

PacketDictionaryWriter::PacketDictionaryWriter(PacketWriter& parent, PacketDictionaryFormat format)
    : parent(parent), format(format), beginOffset(parent.CurrentOffset()) {
    // The mask is gathered in 64 bits, so eight bytes are the widest it can be.
    if (format.itemsCountAsMaskBytes > 8)
        throw ProtocolError("PacketDictionaryWriter. itemsCountAsMaskBytes too big: {0}", format.itemsCountAsMaskBytes);
    // With two mask bytes at offset 10 the first item starts at 12; the count form keeps one byte.
    fits = parent.MoveOffset(std::max(format.itemsCountAsMaskBytes, 1));
}

// Runs before Add changes anything, so an item refused by an exception leaves the dictionary as it
// was.
void PacketDictionaryWriter::CheckItem(uint8_t key, size_t size) const {
    if (writtenKeys[key]) throw ProtocolError("PacketDictionaryWriter. WriteKey: key {0} already exists", key);
    // The range test comes first and keeps the shift below 64. The shift then finds any key at or
    // above this one: after key 5 the mask is 0x20, and for key 3 it gives 0x20 >> 3 = 4, a
    // refusal. The reader hands out items by ascending bit, so another order would put them under
    // the wrong keys.
    if (format.itemsCountAsMaskBytes > 0 && (key >= 8 * format.itemsCountAsMaskBytes || itemsMask >> key != 0))
        throw ProtocolError("PacketDictionaryWriter. WriteKey: key {0} is out of order or outside the mask", key);
    // The limit keeps a written size clear of 254 and 255, which a reader takes for containers.
    if (!format.itemSizeResolver && size > MaxItemSize)
        throw ProtocolError(
            "PacketContainerWriter.WriteByteSizeChecked check failed: attempt to write byte size with value {0}", size);
    // No size goes on the wire here, so a wrong length would shift everything the reader finds
    // after it.
    if (format.itemSizeResolver && size != format.itemSizeResolver(key))
        throw ProtocolError("AssertItemSize: mismatch for key {0}: expected = {1} actual = {2}", key,
                            format.itemSizeResolver(key), size);
}

bool PacketDictionaryWriter::Add(uint8_t key, FastSerializer::Block bytes) {
    CheckItem(key, bytes.size());
    writtenKeys.set(key);
    if (format.itemsCountAsMaskBytes > 0)
        itemsMask |= uint64_t(1) << key;
    else
        fits = fits && parent.Write(key);
    // Once false, fits stays false and the short circuits skip all later writes. Otherwise a
    // smaller item could still land behind a key whose own item is missing.
    fits = fits && (format.itemSizeResolver || parent.Write(uint8_t(bytes.size()))) && parent.Write(bytes);
    itemsCount += fits;
    return fits;
}

bool PacketDictionaryWriter::Finish() {
    if (!fits) return false;
    // The count form accepts all 256 keys, and a count of 256 would be stored as 0.
    if (itemsCount > UINT8_MAX)
        throw ProtocolError("PacketContainerWriter.WriteCountEnding check failed: attempt to write itemsCount {0}",
                            itemsCount);
    const std::span<uint8_t> placeholder = parent.GetPtr(beginOffset);
    placeholder[0] = uint8_t(itemsCount);
    // In mask form this overwrites the count just stored. The lowest byte goes first: keys 0 and 9
    // in two bytes make 0x0201, written as 01 02.
    for (int i = 0; i < format.itemsCountAsMaskBytes; ++i) placeholder[i] = uint8_t(itemsMask >> 8 * i);
    return true;
}

std::unique_ptr<PacketContainerReader> PacketContainerReader::CreatePacketContainerReader(uint8_t sizeCode) {
    if (sizeCode == NestedListCode) return std::make_unique<PacketListReader>();
    if (IsPacketContainer(sizeCode)) return std::make_unique<PacketDictionaryReader>();
    return nullptr;
}

bool PacketContainerReader::ReadItem(PacketReader& parent, int depth, std::optional<uint8_t> fixedSize,
                                     FastSerializer::Block& item,
                                     std::shared_ptr<const PacketContainerReader>& subContainer) {
    uint8_t sizeCode;
    if (fixedSize)
        sizeCode = *fixedSize;
    else if (!parent.ReadByte(sizeCode))
        return false;
    std::unique_ptr<PacketContainerReader> nested = CreatePacketContainerReader(sizeCode);
    if (!nested) {
        // The view is cut to what is left because first() must not reach past the span. A
        // shortened view is not kept: MoveOffset then returns false and the callers drop the
        // entry.
        item = parent.GetCurrentPtr().first(std::min<size_t>(sizeCode, parent.GetCurrentPtr().size()));
        return parent.MoveOffset(sizeCode);
    }
    // The outermost container is read at depth 0, so sixteen more can be nested in it. To the
    // caller, too deep looks the same as data that ends too soon.
    if (depth >= MaxContainerDepth || !nested->ReadNested(parent, depth + 1)) return false;
    item = {};
    subContainer = std::move(nested);
    return true;
}

bool PacketDictionaryReader::ReadAll(PacketReader& parent, PacketDictionaryFormat format) {
    return Read(parent, format, 0);
}

bool PacketDictionaryReader::Read(PacketReader& parent, PacketDictionaryFormat format, int depth) {
    packet = parent.GetPacket();
    // Clearing keeps the vector's capacity for the next record. When a read fails, the entries
    // found before the failure remain.
    entries.clear();
    if (format.itemsCountAsMaskBytes > 0) {
        // Taken before the offset moves past the mask, but indexed only once that move has
        // succeeded.
        const FastSerializer::Block mask = parent.GetCurrentPtr();
        if (!parent.MoveOffset(format.itemsCountAsMaskBytes)) return false;
        // Key 9 is bit 1 of byte 1. One bit for each key means that this form cannot repeat a key.
        for (int key = 0; key < 8 * format.itemsCountAsMaskBytes; ++key)
            if ((mask[key / 8] >> key % 8 & 1) && !AddEntry(parent, uint8_t(key), format.itemSizeResolver, depth))
                return false;
        return true;
    }

    uint8_t count;
    if (!parent.ReadByte(count)) return false;
    // Local to this call, so a nested dictionary may use the same keys as the one around it.
    std::bitset<256> readKeys;
    for (uint8_t key; count > 0; --count) {
        if (!parent.ReadByte(key)) return false;
        if (readKeys[key]) throw ProtocolError("PacketDictionaryReader. Key {0} comes twice", key);
        readKeys.set(key);
        if (!AddEntry(parent, key, format.itemSizeResolver, depth)) return false;
    }
    return true;
}

bool PacketDictionaryReader::AddEntry(PacketReader& parent, uint8_t key, ItemSizeResolver itemSizeResolver, int depth) {
    Entry entry{key, {}, nullptr};
    const std::optional<uint8_t> fixedSize = itemSizeResolver ? std::optional(itemSizeResolver(key)) : std::nullopt;
    if (!ReadItem(parent, depth, fixedSize, entry.Item, entry.SubContainer)) return false;
    entries.push_back(std::move(entry));
    return true;
}

// Items have no keys, only their position: 02 01 AA 00 is a list of the single byte AA and an
// empty item.
bool PacketListReader::ReadNested(PacketReader& parent, int depth) {
    entries.clear();
    uint8_t count;
    if (!parent.ReadByte(count)) return false;
    for (; count > 0; --count) {
        Entry entry;
        if (!ReadItem(parent, depth, std::nullopt, entry.Item, entry.SubContainer)) return false;
        entries.push_back(std::move(entry));
    }
    return true;
}

// A key occurs at most once, so the first match is the only one. An item present with zero length
// also comes back empty; Entries or GetEntryKeys can tell it from an absent key.
FastSerializer::Block PacketDictionaryReader::GetItem(uint8_t key) const {
    for (const Entry& entry : entries)
        if (entry.Key == key) return entry.Item;
    return {};
}

// The entry owns the container, so the pointer must not be used after the next read clears the
// entries.
const PacketContainerReader* PacketDictionaryReader::GetSubContainer(uint8_t key) const {
    for (const Entry& entry : entries)
        if (entry.Key == key) return entry.SubContainer.get();
    return nullptr;
}

std::optional<float> PacketDictionaryReader::TryGetFloat4(uint8_t key) const {
    const FastSerializer::Block item = GetItem(key);
    if (item.size() < FastSerializer::SizeOfFloat4) return std::nullopt;
    return FastSerializer::ReadFloat4(item);
}

std::optional<std::vector<uint8_t>> PacketDictionaryReader::GetByteArray(uint8_t key, size_t count) const {
    const FastSerializer::Block item = GetItem(key);
    // An item of zero length counts as absent, even for a count of 0. From a five-byte item, a
    // count of 3 gives the first three bytes and a count of 8 gives none.
    if (item.empty() || item.size() < count) return std::nullopt;
    const FastSerializer::Block taken = count ? item.first(count) : item;
    return std::vector<uint8_t>(taken.begin(), taken.end());
}

std::vector<uint8_t> PacketDictionaryReader::GetEntryKeys() const {
    std::vector<uint8_t> keys;
    for (const Entry& entry : entries) keys.push_back(entry.Key);
    return keys;
}

} // namespace Torvane::NetworkLib
