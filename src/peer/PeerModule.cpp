/*
 * Exposes UdpHost as plain C functions over opaque pointers. The create calls and ReceivePacket
 * release their unique_ptr, so the caller owns the result and gives it back through DestroyPeer or
 * DeallocatePacket. The other calls cast the pointer back and forward to the object behind it.
 */
#include "peer/PeerModule.h"

#include "peer/UdpHost.h"

using Torvane::PeerModule::ReceivedPacket;
using Torvane::PeerModule::UdpHost;

namespace {

// Modes below 2 go out unreliable, the rest reliable: 3 >= 2 holds, 0 >= 2 does not.
constexpr int32_t FirstReliableMode = 2;

UdpHost& HostOf(void* peer) { return *static_cast<UdpHost*>(peer); }
ReceivedPacket& PacketOf(void* packet) { return *static_cast<ReceivedPacket*>(packet); }

} // namespace

void* CreateClientPeer() { return UdpHost::CreateClient().release(); }

void* CreateServerPeer(const char* addressMask, uint16_t port, const char* password, int32_t maxClients) {
    return UdpHost::CreateServer(addressMask, port, password, maxClients).release();
}

// Null is accepted, as deleting it does nothing. No other call may still be using the peer, since
// its mutex and socket go with it.
int32_t DestroyPeer(void* peer) {
    delete static_cast<UdpHost*>(peer);
    return 0;
}

bool Connect(void* peer, const char* address, uint16_t port, const char* password) {
    return HostOf(peer).Connect(address, port, password);
}

void Disconnect(void* peer) { HostOf(peer).Disconnect(); }
void CloseConnection(void* peer, uint64_t guid) { HostOf(peer).Close(guid); }

uint64_t GetOwnGuid(void* peer) { return HostOf(peer).Guid(); }
uint32_t GetOwnAddress(void* peer) { return HostOf(peer).Address().host; }
uint16_t GetOwnPort(void* peer) { return HostOf(peer).Address().port; }

// An empty result releases null, which ends the pass; the next call services the host again.
void* ReceivePacket(void* peer) { return HostOf(peer).Receive().release(); }
bool WaitForTraffic(void* peer, int32_t wakeHandle, int32_t timeoutMs) {
    return HostOf(peer).Wait(wakeHandle, timeoutMs);
}
uint8_t* PacketGetData(void* packet) { return PacketOf(packet).data->data; }
uint32_t PacketGetLength(void* packet) { return uint32_t(PacketOf(packet).data->dataLength); }
uint64_t PacketGetGUID(void* packet) { return PacketOf(packet).guid; }
uint32_t PacketGetSenderAddress(void* packet) { return PacketOf(packet).sender.host; }
uint16_t PacketGetSenderPort(void* packet) { return PacketOf(packet).sender.port; }
void DeallocatePacket(void*, void* packet) { delete static_cast<ReceivedPacket*>(packet); }

uint32_t SendData(void* peer, uint64_t guid, const uint8_t* data, uint32_t length, int32_t, int32_t reliability, int8_t,
                  bool broadcast) {
    const bool reliable = reliability >= FirstReliableMode;
    // In a broadcast the guid names the remote to leave out; 0 leaves out nobody, since guids
    // count up from 1.
    return broadcast ? HostOf(peer).SendToAllBut(guid, {data, length}, reliable)
                     : HostOf(peer).Send(guid, {data, length}, reliable);
}

void ApplyNetworkSimulator(void* peer, float packetloss, int32_t minExtraPing, int32_t extraPingVariance) {
    // A second call replaces the simulator, along with the datagrams the old one still held back.
    HostOf(peer).Simulate(packetloss, minExtraPing, extraPingVariance);
}
