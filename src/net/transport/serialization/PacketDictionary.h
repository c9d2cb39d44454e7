#pragma once

#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"

#include <bitset>
#include <optional>
#include <vector>

// A packet dictionary maps byte keys to small items, in one of two forms:
//   count form: a count byte, then for each item its key, its size and its bytes;
//   mask form:  a bit for each key that is present, then for each item, by ascending key, its size and its bytes.
// With a size resolver the sizes are left out.
namespace Torvane::NetworkLib {

// Gives the fixed size of the item under a key.
using ItemSizeResolver = uint8_t (*)(uint8_t key);

struct PacketDictionaryFormat {
    // Zero for the count form, otherwise 1 to 8.
    int itemsCountAsMaskBytes = 0;
    ItemSizeResolver itemSizeResolver = nullptr;
};

// Writes a dictionary at its parent's offset. Ends with either Finish or Rollback.
class PacketDictionaryWriter {
public:
    static constexpr size_t MaxItemSize = 250;

    explicit PacketDictionaryWriter(PacketWriter& parent, PacketDictionaryFormat format = {});

    // False when the item does not fit; the packet is then of no use. In mask form, add keys in ascending order.
    // A repeated key or a wrong size is a ProtocolError.
    bool Add(uint8_t key, FastSerializer::Block bytes);
    int Count() const { return itemsCount; }

    // Fills in the count or mask; the parent goes on after the dictionary. False when something did not fit.
    bool Finish();
    // Takes the dictionary out of the packet again.
    void Rollback() { parent.ForceCurrentOffsetAndUserDataLength(beginOffset); }

private:
    void CheckItem(uint8_t key, size_t size) const;

    PacketWriter& parent;
    const PacketDictionaryFormat format;
    const uint32_t beginOffset;
    std::bitset<256> writtenKeys;
    uint64_t itemsMask = 0;
    int itemsCount = 0;
    bool fits = true;
};

// Finds the items of a dictionary without copying them. Reusing one reader record after record allocates nothing.
class PacketDictionaryReader {
public:
    struct Entry {
        uint8_t Key;
        // Empty for a nested container, which is only skipped.
        FastSerializer::Block Item;
    };

    // Reads the dictionary at the parent's offset and moves the parent past it. False when the data ends too soon;
    // a repeated key is a ProtocolError.
    bool ReadAll(PacketReader& parent, PacketDictionaryFormat format = {});

    const Packet* GetPacket() const { return packet; }
    // In the order of the wire.
    const std::vector<Entry>& Entries() const { return entries; }

    // Empty for an absent key.
    FastSerializer::Block GetItem(uint8_t key) const;
    bool GetBool(uint8_t key) const { return FastSerializer::ReadBool(GetItem(key)); }
    int32_t GetInt4(uint8_t key) const { return FastSerializer::ReadInt4(GetItem(key)); }
    float GetFloat4(uint8_t key) const { return FastSerializer::ReadFloat4(GetItem(key)); }
    std::optional<float> TryGetFloat4(uint8_t key) const;
    // A copy of the item's first count bytes, or of all of them for 0; none when it is absent or shorter.
    std::optional<std::vector<uint8_t>> GetByteArray(uint8_t key, size_t count = 0) const;
    // In the order of the wire.
    std::vector<uint8_t> GetEntryKeys() const;

private:
    bool ReadItem(PacketReader& parent, uint8_t key, ItemSizeResolver itemSizeResolver);

    const Packet* packet = nullptr;
    std::vector<Entry> entries;
};

} // namespace Torvane::NetworkLib
