#pragma once

#include "net/transport/packets/GenericPool.h"
#include "net/transport/packets/MemBlockPtr.h"
#include "net/transport/packets/MessageID.h"
#include "net/transport/packets/PeerInfo.h"
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace Torvane::NetworkLib {

class PacketPoolItemRef;
class SubPacket;

// The bytes of one datagram: a buffer of its own for sending, or the peer module's after a receipt.
class PacketBase : public GenericPoolBase::Element {
public:
    PacketBase(uint32_t dataMaxLength, bool readOnly);

    // Adopts a received buffer without copying it. Throws while the packet still has a buffer.
    void FromNativeData(void* externalPacketPtr, uint8_t* dataPtr, uint32_t dataLength, const PeerInfo& sender);
    // Forgets the buffer.
    virtual void ForceEmpty(bool readOnly);

    void* ExternalPacketPtr() const { return externalPacketPtr; }
    uint8_t* DataPtr() const { return dataPtr; }
    uint32_t DataLength() const { return dataLength; }
    bool IsReadOnly() const { return readOnly; }
    const PeerInfo& Sender() const { return sender; }
    void OverrideSender(const PeerInfo& value) { sender = value; }

protected:
    void* externalPacketPtr = nullptr;
    uint8_t* dataPtr = nullptr;
    uint32_t dataMaxLength = 0;
    uint32_t dataLength = 0;
    bool readOnly;
    PeerInfo sender;

private:
    std::unique_ptr<uint8_t[]> ownBuffer;
};

// A datagram: one identifier byte, then the user data, which is one message or several merged ones.
class Packet : public PacketBase {
public:
    // What a message costs in a merged packet beyond its own bytes: a u16 length and a u8 delay.
    static constexpr uint32_t PacketForMergingSingleOverhead = 3;
    // Makes the merging queue check that no packet changes while it waits.
    static inline std::atomic<bool> EnableIntegrityDebugging = false;

    explicit Packet(uint32_t dataMaxLength = 0, bool readOnly = false);
    ~Packet() override;

    void ForceEmpty(bool readOnly) override;

    MessageID ID() const { return dataLength ? MessageID(dataPtr[0]) : MessageID::ID_COUNT; }
    virtual uint8_t* UserDataPtr() const { return dataPtr ? dataPtr + 1 : nullptr; }
    virtual uint32_t UserDataMaxLength() const { return dataMaxLength ? dataMaxLength - 1 : 0; }
    virtual uint32_t UserDataLength() const { return dataLength ? dataLength - 1 : 0; }
    // Clamped to the capacity.
    void SetUserDataLength(uint32_t length);
    MemBlockPtr UserDataBlockPtr() const { return {UserDataPtr(), UserDataLength()}; }
    std::span<uint8_t> UserData() const { return {UserDataPtr(), UserDataLength()}; }

    // Makes this a user packet; with no bytes, an empty one whose buffer is left as it was.
    // False when the packet is read-only or too small.
    bool FromUserBytes(std::span<const uint8_t> userBytes);
    std::vector<uint8_t> ToUserBytes() const;

    bool IsMergedPacket() const { return ID() == MessageID::ID_USER_MERGED_PACKET_ENUM; }
    // False when the messages do not fit; the packet must not be sent then.
    bool FromPacketsForMerging(std::span<const PacketPoolItemRef> packetsForMerging);
    // The sub-packets belong to this packet: they last while a handle to it is held.
    bool SplitMergedPacket(std::vector<Packet*>& subPackets);

    void DebugDumpUserData();
    void DebugClearUserDataDump();
    void DebugAssertUserDataDump() const;
    void DebugAssertAndClearUserDataDump();

    double UserTimeStamp = 0;         // monotonic seconds at which it was queued for merging
    int64_t UserDelayMiliseconds = 0; // how long the message waited in its sender's merging queue

private:
    friend class PacketPoolItemRef;

    std::atomic<int> refCounter = 0;
    std::shared_ptr<GenericPoolBase> pool; // only while picked
    std::vector<std::unique_ptr<SubPacket>> records;
    std::optional<std::vector<uint8_t>> debugUserDataDump;
};

// A read-only view of one message of a merged packet.
class SubPacket final : public Packet {
public:
    explicit SubPacket(const Packet& parentPacket) : Packet(0, true), parentPacket(parentPacket) {}

    uint8_t* UserDataPtr() const override { return Block().DataPtr; }
    uint32_t UserDataMaxLength() const override { return Block().Length; }
    uint32_t UserDataLength() const override { return Block().Length; }

private:
    friend class Packet;

    MemBlockPtr Block() const { return {parentPacket.UserDataBlockPtr() + offset, length}; }

    const Packet& parentPacket;
    uint32_t offset = 0; // in the parent's user data
    uint32_t length = 0;
};

} // namespace Torvane::NetworkLib
