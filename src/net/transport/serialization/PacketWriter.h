#pragma once

#include "net/transport/packets/Packet.h"
#include "net/transport/serialization/FastSerializer.h"

#include <cstdint>
#include <string_view>

namespace Torvane::NetworkLib {

// Appends to a packet's user data in place. Writers allocate nothing and live on the stack.
// A write that does not fit returns false and changes nothing.
class PacketWriter {
public:
    using Block = FastSerializer::Block;

    // Makes the packet a user packet that ends at the offset; the bytes before it stay as they are.
    explicit PacketWriter(Packet& packet, uint32_t offset = 0);

    Packet& GetPacket() const { return packet; }
    uint32_t CurrentOffset() const { return currentOffset; }
    // Moving past the end of the user data extends it; moving back does not cut it.
    void SetCurrentOffset(int64_t offset);
    // False when the capacity ends before the whole distance.
    bool MoveOffset(int delta);
    // Cuts off or extends the user data.
    void ForceCurrentOffsetAndUserDataLength(uint32_t offset);

    // The bytes from an offset to the end of the capacity, to fill in a count afterwards.
    std::span<uint8_t> GetPtr(uint32_t offset) const { return buffer.subspan(std::min<size_t>(offset, buffer.size())); }
    std::span<uint8_t> GetCurrentPtr() const { return GetPtr(currentOffset); }

    bool Write(Block bytes);
    bool Write(uint8_t value) { return Write(FastSerializer::WriteByte(value)); }
    bool Write(uint16_t value) { return Write(FastSerializer::WriteUShort(value)); }
    bool Write(uint32_t value) { return Write(FastSerializer::WriteUInt4(value)); }
    bool Write(Point3 value) { return Write(FastSerializer::WritePoint3(value)); }
    bool Write(std::string_view text) { return Write(FastSerializer::WriteString(text)); }
    bool WriteDateTime(int64_t ticks) { return Write(FastSerializer::WriteDateTime(ticks)); }

private:
    Packet& packet;
    std::span<uint8_t> buffer;
    uint32_t currentOffset = 0;
};

} // namespace Torvane::NetworkLib
