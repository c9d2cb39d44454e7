#pragma once

#include "net/transport/packets/PacketPoolItemRef.h"
#include <functional>
#include <memory>

namespace Torvane::NetworkLib {

// Writable packets that can hold any message.
class OutgoingPacketPool : public PacketPool {
public:
    static constexpr uint32_t PacketDataMaxLength = 65536;

    explicit OutgoingPacketPool(int maxElements = 64) : OutgoingPacketPool(maxElements, PacketDataMaxLength) {}

protected:
    OutgoingPacketPool(int maxElements, uint32_t packetDataMaxLength);

private:
    std::unique_ptr<Element> CreateElement() final;

    const uint32_t packetDataMaxLength;
};

// Small writable packets, for the many messages that wait in the server's merging queues.
class OutgoingForMergingPacketPool : public OutgoingPacketPool {
public:
    static constexpr uint32_t PacketDataMaxLength = 1024;

    explicit OutgoingForMergingPacketPool(int maxElements = 64)
        : OutgoingPacketPool(maxElements, PacketDataMaxLength) {}
};

// Packets without a buffer, which wrap what the peer module has received and give it back when they return.
class IncomingPacketPool final : public PacketPool, public std::enable_shared_from_this<IncomingPacketPool> {
public:
    IncomingPacketPool(std::function<void(void* externalPacketPtr)> deallocateIncomingPacket, int maxElements);

    // Invalid when the pool is disposed; the native packet is then still the caller's.
    PacketPoolItemRef PickAndSetupPacketFromNativeData(void* externalPacketPtr, uint8_t* dataPtr, uint32_t dataLength,
                                                       const PeerInfo& sender);

private:
    std::unique_ptr<Element> CreateElement() override;
    void OnReturningToPool(Element& element) override;

    const std::function<void(void*)> deallocateIncomingPacket;
};

} // namespace Torvane::NetworkLib
