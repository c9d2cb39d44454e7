#pragma once

#include "net/transport/messages/PeerBase.h"
#include "net/transport/sockets/SocketBase.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Torvane {

// A server for one client that answers Connect and Ping, and otherwise says only what a test makes it say.
class ScriptedServer : public NetworkBase::SocketBase {
public:
    using Code = NetworkBase::MessageContentCode;

    // Runs on the receive thread for every event but Connect. Set it before Bind.
    std::function<void(NetworkBase::RequestMessage&)> onEvent;
    // More keys for the Connect reply, as a master server gives. Set it before Bind.
    EventDictionary greeting;
    // Whether a Connect is answered at all.
    std::atomic<bool> greets = true;

    ScriptedServer();
    ~ScriptedServer() override { FinishReceiveDataLoop(); }

    void Bind(const std::string& address, int port) override;

    // The session of the client that connected last.
    Shared<NetworkBase::PeerBase> Session() const { return session.Get(); }
    std::vector<EventDictionary> Received(Code code) const;
    // The regular-data records received, without their trailers.
    std::vector<std::vector<uint8_t>> Records() const;

private:
    class RecordingSession;

    void ProcessIncomingPacket(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message) override;

    SharedSlot<NetworkBase::PeerBase> session;
    uint32_t lastSessionId = 0;
    mutable std::mutex mutex;
    std::vector<std::pair<Code, EventDictionary>> events;
    std::vector<std::vector<uint8_t>> records;
};

} // namespace Torvane
