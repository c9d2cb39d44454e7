/*
 * Supplies the two kinds of packet: writable ones with a buffer made once and reused, and bare
 * ones that borrow a native buffer from pick to return.
 */
#include "net/transport/packets/PacketPools.h"

namespace Torvane::NetworkLib {

OutgoingPacketPool::OutgoingPacketPool(int maxElements, uint32_t packetDataMaxLength)
    : PacketPool(true), packetDataMaxLength(packetDataMaxLength) {
    // Filled here and not in the base constructor, where the virtual CreateElement could not yet
    // reach this class or its buffer size.
    AddElements(maxElements);
}

std::unique_ptr<GenericPoolBase::Element> OutgoingPacketPool::CreateElement() {
    return std::make_unique<Packet>(packetDataMaxLength, false);
}

IncomingPacketPool::IncomingPacketPool(std::function<void(void*)> deallocateIncomingPacket, int maxElements)
    : PacketPool(true), deallocateIncomingPacket(std::move(deallocateIncomingPacket)) {
    AddElements(maxElements);
}

PacketPoolItemRef IncomingPacketPool::PickAndSetupPacketFromNativeData(void* externalPacketPtr, uint8_t* dataPtr,
                                                                       uint32_t dataLength, const PeerInfo& sender) {
    // Needs the pool to be owned by a shared pointer, which the packet then holds until its
    // return.
    PacketPoolItemRef packet(shared_from_this());
    if (packet) packet->FromNativeData(externalPacketPtr, dataPtr, dataLength, sender);
    return packet;
}

std::unique_ptr<GenericPoolBase::Element> IncomingPacketPool::CreateElement() {
    return std::make_unique<Packet>(0, true);
}

void IncomingPacketPool::OnReturningToPool(Element& element) {
    auto& packet = static_cast<Packet&>(element);
    // Must come before ForceEmpty, which forgets the pointer. That emptying in turn lets the next
    // FromNativeData pass its checks.
    if (packet.ExternalPacketPtr()) deallocateIncomingPacket(packet.ExternalPacketPtr());
    packet.ForceEmpty(true);
}

} // namespace Torvane::NetworkLib
