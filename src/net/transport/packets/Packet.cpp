/*
 * Turns buffers into messages and back. A packet writes into a buffer of its own or adopts a
 * received one read-only, and its first byte tells a single message from a merged run. Merging
 * copies each message into a record of length, delay and bytes; splitting walks the same records
 * but yields views into the parent's buffer. The debug methods hold a copy of the user data for
 * comparing later.
 */
#include "net/transport/packets/Packet.h"

#include "net/transport/packets/PacketPoolItemRef.h"
#include <algorithm>
#include <stdexcept>

namespace Torvane::NetworkLib {

namespace {
// More than an honest merged packet holds; a garbled one must not pin memory in the pool.
constexpr size_t MaxKeptRecords = 64;
} // namespace

PacketBase::PacketBase(uint32_t dataMaxLength, bool readOnly) : dataMaxLength(dataMaxLength), readOnly(readOnly) {
    if (dataMaxLength == 0) return;
    ownBuffer = std::make_unique_for_overwrite<uint8_t[]>(dataMaxLength);
    dataPtr = ownBuffer.get();
}

void PacketBase::FromNativeData(void* external, uint8_t* data, uint32_t length, const PeerInfo& from) {
    // Replacing a live pointer would lose what is needed to give the native buffer back. The
    // dataPtr test below also keeps out packets that have their own buffer.
    if (externalPacketPtr)
        throw std::logic_error(
            "NetworkLib.FromNativeData.while this.externalPacketPtr != IntPtr.zero (deallocation was not done?)");
    if (dataPtr)
        throw std::logic_error(
            "NetworkLib.FromNativeData.while this.dataPtr != IntPtr.zero (deallocation was not done?)");
    externalPacketPtr = external;
    dataPtr = data;
    dataMaxLength = dataLength = length;
    readOnly = true;
    sender = from;
}

void PacketBase::ForceEmpty(bool makeReadOnly) {
    externalPacketPtr = nullptr;
    dataPtr = nullptr;
    dataMaxLength = dataLength = 0;
    readOnly = makeReadOnly;
    sender = {};
}

Packet::Packet(uint32_t dataMaxLength, bool readOnly) : PacketBase(dataMaxLength, readOnly) {}
Packet::~Packet() = default;

void Packet::ForceEmpty(bool makeReadOnly) {
    PacketBase::ForceEmpty(makeReadOnly);
    UserDelayMiliseconds = 0;
    // Up to 64 views stay allocated for the next merged packet that this one carries.
    if (records.size() > MaxKeptRecords) records.resize(MaxKeptRecords);
}

void Packet::SetUserDataLength(uint32_t length) {
    // The identifier byte takes one place: with 1024 bytes, a length of 2000 becomes 1023 and
    // dataLength 1024. Clamping before adding 1 keeps the sum from wrapping.
    if (dataMaxLength) dataLength = std::min(length, dataMaxLength - 1) + 1;
}

bool Packet::FromUserBytes(std::span<const uint8_t> userBytes) {
    if (readOnly || !dataPtr || userBytes.size() > UserDataMaxLength()) return false;
    UserDelayMiliseconds = 0;
    dataPtr[0] = uint8_t(MessageID::ID_USER_PACKET_ENUM);
    std::ranges::copy(userBytes, dataPtr + 1);
    dataLength = uint32_t(userBytes.size()) + 1;
    return true;
}

std::vector<uint8_t> Packet::ToUserBytes() const {
    const std::span<const uint8_t> bytes = UserData();
    return {bytes.begin(), bytes.end()};
}

bool Packet::FromPacketsForMerging(std::span<const PacketPoolItemRef> packetsForMerging) {
    if (!FromUserBytes({})) return false;
    for (const PacketPoolItemRef& message : packetsForMerging) {
        const std::span<const uint8_t> bytes = message->UserData();
        const size_t recordSize = PacketForMergingSingleOverhead + bytes.size();
        // With 24 bytes left, a message of 21 fits exactly and one of 22 fails. Records already
        // written then stay behind, still under the single-message identifier.
        if (bytes.size() > UINT16_MAX || recordSize > dataMaxLength - dataLength) return false;
        uint8_t* record = dataPtr + dataLength;
        record[0] = uint8_t(bytes.size());
        record[1] = uint8_t(bytes.size() >> 8);
        // One byte holds the delay, so 300 is sent as 255 and a negative value as 0.
        record[2] = uint8_t(std::clamp<int64_t>(message->UserDelayMiliseconds, 0, UINT8_MAX));
        std::ranges::copy(bytes, record + PacketForMergingSingleOverhead);
        dataLength += uint32_t(recordSize);
    }
    dataPtr[0] = uint8_t(MessageID::ID_USER_MERGED_PACKET_ENUM);
    return true;
}

bool Packet::SplitMergedPacket(std::vector<Packet*>& subPackets) {
    if (!IsMergedPacket()) return false;
    subPackets.clear();
    const std::span<const uint8_t> bytes = UserData();
    for (uint32_t offset = 0; offset < bytes.size();) {
        // The views sit behind pointers, so growing the vector does not move those already handed
        // out; the next split reuses them.
        if (subPackets.size() == records.size()) records.push_back(std::make_unique<SubPacket>(*this));
        SubPacket& record = *records[subPackets.size()];
        record.length = 0;
        // A lone last byte becomes the delay of an empty record. Each pass thus consumes at least
        // one byte, and the loop ends on garbled input too.
        if (bytes.size() - offset >= 2) {
            record.length = bytes[offset] | bytes[offset + 1] << 8;
            offset += 2;
        }
        record.UserDelayMiliseconds = offset < bytes.size() ? bytes[offset++] : 0;
        record.offset = offset;
        record.OverrideSender(sender);
        subPackets.push_back(&record);
        // A length beyond the end stops the loop here, while SubPacket::Block cuts the view to the
        // bytes present.
        offset += record.length;
    }
    return true;
}

void Packet::DebugDumpUserData() {
    if (!EnableIntegrityDebugging) return;
    if (debugUserDataDump) throw std::logic_error("Packet.DebugDumpUserData while debugUserDataDump != null");
    if (UserDataLength() > 0) debugUserDataDump = ToUserBytes();
}

void Packet::DebugClearUserDataDump() {
    if (EnableIntegrityDebugging) debugUserDataDump.reset();
}

void Packet::DebugAssertUserDataDump() const {
    // Empty user data is never dumped, so a missing dump counts as empty here.
    if (EnableIntegrityDebugging && debugUserDataDump.value_or(std::vector<uint8_t>()) != ToUserBytes())
        throw std::logic_error("Packet.DebugAssertUserData failed: current and dumped user data does not match");
}

void Packet::DebugAssertAndClearUserDataDump() {
    DebugAssertUserDataDump();
    DebugClearUserDataDump();
}

} // namespace Torvane::NetworkLib
