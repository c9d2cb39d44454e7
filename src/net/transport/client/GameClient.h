#pragma once

#include "engine/core/Shared.h"
#include "net/transport/SharedEvent.h"
#include "net/transport/client/INetworkPeerListener.h"
#include "net/transport/sockets/ApplicationBase.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

namespace Torvane::NetworkLib {
class PacketPoolItemRef;
class ServerPeer;
} // namespace Torvane::NetworkLib

namespace Torvane::NetworkBase {

class ClientSocket;
class Pinger;

// A connection to one server, used from one thread. Received messages wait until that thread calls Proceed.
class GameClient : public ApplicationBase {
public:
    // Message sizes. A connection reports to the handlers that were there when it was opened, on its own threads.
    SharedEvent<int> ReceiveBytes, SendBytes;

    GameClient() : GameClient(&SetClientSocket) {}
    virtual ~GameClient();

    // Ends an earlier connection, then blocks for up to five seconds. Only the server's Connect reply tells of
    // success. Throws when the address or port is not one.
    void InitializeSocket(INetworkPeerListener& listener, const std::string& ip, int port);
    // To the server of this process.
    void InitializeSocketDirect(INetworkPeerListener& listener, const Shared<NetworkLib::ServerPeer>& serverPeer);
    // Messages that are still waiting are dropped. A listener may call it.
    void Disconnect();
    void Proceed();
    // Whether the transport's connection to the server stands. What is sent before it does is lost.
    bool IsConnectionUp() const;

    // Without a connection these do nothing.
    void SendEvent(const EventDictionary& data, MessageContentCode dataContentFlag);
    void SendRegularMessage(const NetworkLib::PacketPoolItemRef& packet);
    void ApplyEventKey(std::span<const uint8_t> keyPart);
    void ApplyRegularDataKey(std::span<const uint8_t> keyPart);
    void ClearMessagesCache();

    // Calls back on another thread with the round trip in milliseconds, or with -1 when no answer comes. While a
    // ping is running, a second is dropped.
    void Ping(const std::string& ip, int port, std::function<void(double)> callback);
    void FinishPingTask();

protected:
    using SocketSlot = void (*)(Shared<SocketBase>);

    explicit GameClient(SocketSlot setSocketSlot);

private:
    void FinishInitializeSocket(Shared<ClientSocket> connected);

    const SocketSlot setSocketSlot;
    Shared<ClientSocket> socket;
    std::unique_ptr<Pinger> pinger;
};

// The connection to the master server, whose socket has a slot of its own.
class MasterServerGameClient final : public GameClient {
public:
    MasterServerGameClient() : GameClient(&SetMasterServerClientSocket) {}
};

} // namespace Torvane::NetworkBase
