#include "net/transport/serialization/PacketDictionary.h"

#include "net/transport/protocol/ProtocolError.h"

namespace Torvane::NetworkLib {
namespace {

using NetworkBase::ProtocolError;

// Size codes that stand for a container in place of the item's bytes. Peers may send them; we never write them.
constexpr uint8_t NestedListCode = 254;
constexpr uint8_t NestedDictionaryCode = 255;
constexpr int MaxContainerDepth = 16;

bool SkipItem(PacketReader& reader, uint8_t sizeCode, int depth) {
    if (sizeCode < NestedListCode) return reader.MoveOffset(sizeCode);
    uint8_t count;
    if (depth > MaxContainerDepth || !reader.ReadByte(count)) return false;
    const int keySize = sizeCode == NestedDictionaryCode ? 1 : 0;
    for (uint8_t itemCode; count > 0; --count)
        if (!reader.MoveOffset(keySize) || !reader.ReadByte(itemCode) || !SkipItem(reader, itemCode, depth + 1))
            return false;
    return true;
}

} // namespace

PacketDictionaryWriter::PacketDictionaryWriter(PacketWriter& parent, PacketDictionaryFormat format)
    : parent(parent), format(format), beginOffset(parent.CurrentOffset()) {
    if (format.itemsCountAsMaskBytes > 8)
        throw ProtocolError("PacketDictionaryWriter. itemsCountAsMaskBytes too big: {0}", format.itemsCountAsMaskBytes);
    fits = parent.MoveOffset(std::max(format.itemsCountAsMaskBytes, 1));
}

void PacketDictionaryWriter::CheckItem(uint8_t key, size_t size) const {
    if (writtenKeys[key]) throw ProtocolError("PacketDictionaryWriter. WriteKey: key {0} already exists", key);
    if (format.itemsCountAsMaskBytes > 0 && (key >= 8 * format.itemsCountAsMaskBytes || itemsMask >> key != 0))
        throw ProtocolError("PacketDictionaryWriter. WriteKey: key {0} is out of order or outside the mask", key);
    if (!format.itemSizeResolver && size > MaxItemSize)
        throw ProtocolError(
            "PacketContainerWriter.WriteByteSizeChecked check failed: attempt to write byte size with value {0}", size);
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
    fits = fits && (format.itemSizeResolver || parent.Write(uint8_t(bytes.size()))) && parent.Write(bytes);
    itemsCount += fits;
    return fits;
}

bool PacketDictionaryWriter::Finish() {
    if (!fits) return false;
    if (itemsCount > UINT8_MAX)
        throw ProtocolError("PacketContainerWriter.WriteCountEnding check failed: attempt to write itemsCount {0}",
                            itemsCount);
    const std::span<uint8_t> placeholder = parent.GetPtr(beginOffset);
    placeholder[0] = uint8_t(itemsCount);
    for (int i = 0; i < format.itemsCountAsMaskBytes; ++i) placeholder[i] = uint8_t(itemsMask >> 8 * i);
    return true;
}

bool PacketDictionaryReader::ReadAll(PacketReader& parent, PacketDictionaryFormat format) {
    packet = parent.GetPacket();
    entries.clear();
    if (format.itemsCountAsMaskBytes > 0) {
        const FastSerializer::Block mask = parent.GetCurrentPtr();
        if (!parent.MoveOffset(format.itemsCountAsMaskBytes)) return false;
        for (int key = 0; key < 8 * format.itemsCountAsMaskBytes; ++key)
            if ((mask[key / 8] >> key % 8 & 1) && !ReadItem(parent, uint8_t(key), format.itemSizeResolver))
                return false;
        return true;
    }

    uint8_t count;
    if (!parent.ReadByte(count)) return false;
    std::bitset<256> readKeys;
    for (uint8_t key; count > 0; --count) {
        if (!parent.ReadByte(key) || !ReadItem(parent, key, format.itemSizeResolver)) return false;
        if (readKeys[key]) throw ProtocolError("PacketDictionaryReader. Key {0} comes twice", key);
        readKeys.set(key);
    }
    return true;
}

bool PacketDictionaryReader::ReadItem(PacketReader& parent, uint8_t key, ItemSizeResolver itemSizeResolver) {
    uint8_t sizeCode;
    if (itemSizeResolver)
        sizeCode = itemSizeResolver(key);
    else if (!parent.ReadByte(sizeCode))
        return false;
    const FastSerializer::Block rest = parent.GetCurrentPtr();
    if (!SkipItem(parent, sizeCode, 1)) return false;
    entries.push_back({key, rest.first(sizeCode < NestedListCode ? sizeCode : 0)});
    return true;
}

FastSerializer::Block PacketDictionaryReader::GetItem(uint8_t key) const {
    for (const Entry& entry : entries)
        if (entry.Key == key) return entry.Item;
    return {};
}

std::optional<float> PacketDictionaryReader::TryGetFloat4(uint8_t key) const {
    const FastSerializer::Block item = GetItem(key);
    if (item.size() < FastSerializer::SizeOfFloat4) return std::nullopt;
    return FastSerializer::ReadFloat4(item);
}

std::optional<std::vector<uint8_t>> PacketDictionaryReader::GetByteArray(uint8_t key, size_t count) const {
    const FastSerializer::Block item = GetItem(key);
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
