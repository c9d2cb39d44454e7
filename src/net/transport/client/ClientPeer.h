#pragma once

#include "net/transport/client/INetworkPeerListener.h"
#include "net/transport/messages/PeerBase.h"
#include <deque>
#include <functional>
#include <mutex>

namespace Torvane::NetworkBase::Client {

// A client's session with a server. The receive thread only decodes and queues; the listener runs in Proceed.
class ClientPeer final : public PeerBase {
public:
    ClientPeer(const Shared<SocketBase>& socket, const ComparableEndPoint& endPoint, INetworkPeerListener& listener);

    void AddPlayerEvent(std::function<void()> action);
    void Proceed();
    void DropPlayerEvents();
    // The notice that the client is leaving; unreliable.
    void SendDisconnect();

private:
    void ReceiveRegularMessage(const PacketPoolItemRef& rootIncomingPacket, RequestMessage& request) override;
    void ReceiveEventMessage(RequestMessage& request) override;
    void ReceiveErrorMessage(RequestMessage& request) override;
    std::function<void()> TakePlayerEvent();

    INetworkPeerListener& listener;
    std::mutex queueMutex;
    std::deque<std::function<void()>> playerEventsQueue;
};

} // namespace Torvane::NetworkBase::Client
