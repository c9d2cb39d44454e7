#pragma once

#include "net/transport/packets/PacketPoolItemRef.h"
#include "net/transport/packets/PeerInfo.h"
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Torvane::NetworkLib {

enum class PacketPriority : int32_t { Immediate, High, Medium, Low };
enum class PacketReliability : int32_t { Unreliable, Reliable };

// Trouble to put on the datagrams that reach a peer.
struct NetworkSimulatorParams {
    float Packetloss = 0;          // 0 to 1
    int32_t MinExtraPing = 0;      // milliseconds
    int32_t ExtraPingVariance = 0; // milliseconds
};

// One end of the transport. Any thread may send; one at a time calls Update and ReceivePacket.
class IPeer {
public:
    virtual ~IPeer() = default;

    // Ends every connection. The peer can be initialized again.
    virtual void Shutdown() = 0;
    // Shuts down for good.
    virtual void Dispose() = 0;

    virtual bool ContainsGuid(uint64_t guid) const = 0;
    virtual std::optional<uint64_t> GetGuidByEndpoint(uint32_t address, uint16_t port) const = 0;

    // Puts what was sent on the wire and collects what has arrived.
    virtual void Update() = 0;
    // Sleeps until an Update may find something to do, `Interrupt` is called, or the time is up. A peer that cannot
    // tell sleeps a millisecond at most; one whose work nothing times may sleep past the time.
    virtual void AwaitTraffic(std::chrono::milliseconds upTo);
    virtual void Interrupt() {}
    // The oldest collected packet, or an invalid handle.
    virtual PacketPoolItemRef ReceivePacket() = 0;
    virtual bool Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority priority,
                      PacketReliability reliability, bool broadcast) = 0;
    virtual void ApplyNetworkSimulator(const NetworkSimulatorParams& simulatorParams) = 0;
};

// A peer with one server.
class IClientPeer : public virtual IPeer {
public:
    virtual bool Initialize() = 0;
    virtual bool Connected() const = 0;
    // Empty while not connected.
    virtual PeerInfo ServerInfo() const = 0;
    // True when an attempt has started.
    virtual bool Connect(const std::string& address, uint16_t port, const std::string& password) = 0;
    virtual bool WaitForConnected(int timeoutMs) = 0;

    using IPeer::Send;
    bool Send(const PacketPoolItemRef& packet, PacketPriority priority, PacketReliability reliability);

    bool ContainsGuid(uint64_t guid) const final;
    // The end point 0.0.0.0:0 also names the server.
    std::optional<uint64_t> GetGuidByEndpoint(uint32_t address, uint16_t port) const final;
};

class IServerPeer : public virtual IPeer {};

} // namespace Torvane::NetworkLib
