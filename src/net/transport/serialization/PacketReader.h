#pragma once

#include "net/transport/packets/Packet.h"
#include "net/transport/serialization/FastSerializer.h"

#include <cstdint>
#include <string>

namespace Torvane::NetworkLib {

// Reads a packet's user data in place; whoever keeps a reader must keep the packet's handle too.
// A read that does not fit gives zero and leaves the offset where it was.
class PacketReader {
public:
    using Block = FastSerializer::Block;

    PacketReader() = default;
    explicit PacketReader(const Packet& packet, uint32_t offset = 0) : packet(&packet), data(packet.UserData()) {
        SetCurrentOffset(offset);
    }

    const Packet* GetPacket() const { return packet; }
    uint32_t CurrentOffset() const { return currentOffset; }
    void SetCurrentOffset(int64_t offset) { currentOffset = uint32_t(std::clamp<int64_t>(offset, 0, data.size())); }

    // False when the data ends before the whole distance.
    bool MoveOffset(int delta) {
        const int64_t wanted = int64_t(currentOffset) + delta;
        SetCurrentOffset(wanted);
        return currentOffset == wanted;
    }

    // The bytes from an offset to the end.
    Block GetPtr(uint32_t offset) const { return data.subspan(std::min<size_t>(offset, data.size())); }
    Block GetCurrentPtr() const { return data.subspan(currentOffset); }

    bool ReadByte(uint8_t& value) { return Read(value); }
    bool ReadUShort(uint16_t& value) { return Read(value); }
    bool ReadPoint3(Point3& value) { return Read(value); }

    uint8_t ReadByte() { return Read<uint8_t>(); }
    uint16_t ReadUShort() { return Read<uint16_t>(); }
    Point3 ReadPoint3() { return Read<Point3>(); }
    int64_t ReadDateTime() { return std::clamp<int64_t>(Read<int64_t>(), 0, FastSerializer::MaxDateTimeTicks); }

    // Takes every remaining byte.
    std::string ReadString() {
        const Block rest = GetCurrentPtr();
        SetCurrentOffset(data.size());
        return FastSerializer::ReadString(rest);
    }

private:
    template <class T> bool Read(T& value) {
        const bool fits = data.size() - currentOffset >= sizeof(T);
        value = fits ? FastSerializer::Load<T>(data.data() + currentOffset) : T{};
        if (fits) currentOffset += sizeof(T);
        return fits;
    }

    template <class T> T Read() {
        T value;
        Read(value);
        return value;
    }

    const Packet* packet = nullptr;
    Block data;
    uint32_t currentOffset = 0;
};

} // namespace Torvane::NetworkLib
