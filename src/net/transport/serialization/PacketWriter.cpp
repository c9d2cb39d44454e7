/*
 * Keeps a write position inside a packet's user data, with the offset never past the buffer's
 * capacity and the user data never shorter than the offset.
 */
#include "net/transport/serialization/PacketWriter.h"

namespace Torvane::NetworkLib {

PacketWriter::PacketWriter(Packet& packet, uint32_t offset)
    : packet(packet), buffer(packet.UserDataPtr(), packet.UserDataMaxLength()) {
    packet.FromUserBytes({});
    SetCurrentOffset(offset);
}

void PacketWriter::SetCurrentOffset(int64_t offset) {
    currentOffset = uint32_t(std::clamp<int64_t>(offset, 0, buffer.size()));
    if (currentOffset > packet.UserDataLength()) packet.SetUserDataLength(currentOffset);
}

bool PacketWriter::MoveOffset(int delta) {
    const int64_t wanted = int64_t(currentOffset) + delta;
    SetCurrentOffset(wanted);
    return currentOffset == wanted;
}

void PacketWriter::ForceCurrentOffsetAndUserDataLength(uint32_t offset) {
    // The offset is clamped first, so the length set next cannot exceed the buffer.
    SetCurrentOffset(offset);
    packet.SetUserDataLength(currentOffset);
}

bool PacketWriter::Write(Block bytes) {
    // Subtracting cannot wrap, because the offset never exceeds the buffer's size.
    if (bytes.size() > buffer.size() - currentOffset) return false;
    std::ranges::copy(bytes, buffer.data() + currentOffset);
    SetCurrentOffset(currentOffset + bytes.size());
    return true;
}

} // namespace Torvane::NetworkLib
