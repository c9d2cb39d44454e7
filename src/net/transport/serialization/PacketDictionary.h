#pragma once

#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"

#include <bitset>
#include <memory>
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

// A container that a peer sent in place of an item's bytes: a list (size code 254) or a count-form dictionary without
// a resolver (255). We never write these, but read them whole, so that what follows them is found.
class PacketContainerReader {
public:
    static bool IsPacketContainer(uint8_t sizeCode) { return sizeCode >= 254; }
    // None for a size code that stands for item bytes.
    static std::unique_ptr<PacketContainerReader> CreatePacketContainerReader(uint8_t sizeCode);

    virtual ~PacketContainerReader() = default;

protected:
    friend class PacketDictionaryReader;
    friend class PacketListReader;

    // Reads the container at the parent's offset and moves the parent past it. Depth counts the containers around it.
    virtual bool ReadNested(PacketReader& parent, int depth) = 0;
    // Reads an item's size code (or takes the resolver's size), then its bytes or the container it stands for.
    static bool ReadItem(PacketReader& parent, int depth, std::optional<uint8_t> fixedSize, FastSerializer::Block& item,
                         std::shared_ptr<const PacketContainerReader>& subContainer);
};

// Finds the items of a dictionary without copying them. Reusing one reader record after record allocates nothing.
class PacketDictionaryReader final : public PacketContainerReader {
public:
    struct Entry {
        uint8_t Key;
        // Empty for a nested container.
        FastSerializer::Block Item;
        std::shared_ptr<const PacketContainerReader> SubContainer;
    };

    // Reads the dictionary at the parent's offset and moves the parent past it. False when the data ends too soon;
    // a key that comes twice, here or in a dictionary nested in it, is a ProtocolError.
    bool ReadAll(PacketReader& parent, PacketDictionaryFormat format = {});

    const Packet* GetPacket() const { return packet; }
    // In the order of the wire.
    const std::vector<Entry>& Entries() const { return entries; }

    // Empty for an absent key or a nested container.
    FastSerializer::Block GetItem(uint8_t key) const;
    // None for an absent key or an item of bytes.
    const PacketContainerReader* GetSubContainer(uint8_t key) const;
    bool GetBool(uint8_t key) const { return FastSerializer::ReadBool(GetItem(key)); }
    int32_t GetInt4(uint8_t key) const { return FastSerializer::ReadInt4(GetItem(key)); }
    float GetFloat4(uint8_t key) const { return FastSerializer::ReadFloat4(GetItem(key)); }
    std::optional<float> TryGetFloat4(uint8_t key) const;
    // A copy of the item's first count bytes, or of all of them for 0; none when it is absent or shorter.
    std::optional<std::vector<uint8_t>> GetByteArray(uint8_t key, size_t count = 0) const;
    // In the order of the wire.
    std::vector<uint8_t> GetEntryKeys() const;

private:
    bool Read(PacketReader& parent, PacketDictionaryFormat format, int depth);
    bool ReadNested(PacketReader& parent, int depth) override { return Read(parent, {}, depth); }
    bool AddEntry(PacketReader& parent, uint8_t key, ItemSizeResolver itemSizeResolver, int depth);

    const Packet* packet = nullptr;
    std::vector<Entry> entries;
};

// A count byte, then for each item its size code and its bytes or the container it stands for.
class PacketListReader final : public PacketContainerReader {
public:
    struct Entry {
        // Empty for a nested container.
        FastSerializer::Block Item;
        std::shared_ptr<const PacketContainerReader> SubContainer;
    };

    bool ReadAll(PacketReader& parent) { return ReadNested(parent, 0); }
    const std::vector<Entry>& Entries() const { return entries; }

private:
    bool ReadNested(PacketReader& parent, int depth) override;

    std::vector<Entry> entries;
};

} // namespace Torvane::NetworkLib
