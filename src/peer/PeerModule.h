// The C interface of the native peer module: reliable and unreliable datagrams over UDP.
// Different peers may be used from different threads at once. IPv4 addresses hold the first octet in the lowest byte.
#pragma once

#include <cstdint>

#pragma GCC visibility push(default)
extern "C" {

// These give null on failure.
void* CreateClientPeer();
void* CreateServerPeer(const char* addressMask, uint16_t port, const char* password, int32_t maxClients);
// Waits up to a second for reliable data that has not arrived yet.
int32_t DestroyPeer(void* peer);

// True when an attempt has started; its outcome arrives as a notice.
bool Connect(void* peer, const char* address, uint16_t port, const char* password);
void Disconnect(void* peer);
void CloseConnection(void* peer, uint64_t guid);

uint64_t GetOwnGuid(void* peer);
uint32_t GetOwnAddress(void* peer);
uint16_t GetOwnPort(void* peer);

// Null when there is none. The first call of each pass also puts what has been sent since on the wire.
void* ReceivePacket(void* peer);
// Sleeps until there may be something to receive or to put on the wire, the handle (-1 for none) reads as ready, or
// the milliseconds are up. It leaves the handle as it is, and tells whether it saw it ready.
bool WaitForTraffic(void* peer, int32_t wakeHandle, int32_t timeoutMs);
uint8_t* PacketGetData(void* packet);
uint32_t PacketGetLength(void* packet);
uint64_t PacketGetGUID(void* packet);
uint32_t PacketGetSenderAddress(void* packet);
uint16_t PacketGetSenderPort(void* packet);
// A packet is independent of its peer: this may be called on any thread, even after DestroyPeer.
void DeallocatePacket(void* peer, void* packet);

// Non-zero when accepted. Reliability 0 is unreliable, 3 reliable and ordered. There is one channel and one priority.
uint32_t SendData(void* peer, uint64_t guid, const uint8_t* data, uint32_t length, int32_t priority,
                  int32_t reliability, int8_t orderingChannel, bool broadcast);

// Drops a share (0 to 1) of the datagrams that reach this peer, and delays the others by milliseconds.
void ApplyNetworkSimulator(void* peer, float packetloss, int32_t minExtraPing, int32_t extraPingVariance);
}
#pragma GCC visibility pop
