#pragma once

#include "net/transport/messages/PeerBase.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Torvane::Services {

// The master's session with one client or instance. What it pushes waits until the client has spoken once under
// the key of the Connect reply, since the client applies that key a step after reading the reply.
class MasterSession final : public NetworkBase::PeerBase {
public:
    using Handler = std::function<void(MasterSession&, NetworkBase::RequestMessage&)>;

    MasterSession(const Shared<NetworkBase::SocketBase>& socket, const NetworkBase::ComparableEndPoint& endPoint,
                  uint32_t sessionId, Handler handler)
        : PeerBase(socket, endPoint, sessionId), handler(std::move(handler)) {}

    void Send(NetworkBase::MessageContentCode code, const EventDictionary& data = {});
    void SendError(NetworkBase::DataErrorCode error);
    // From the Connect reply on, pushes wait for the client's next message.
    void AwaitKeyConfirmation() { hasSpoken = false; }

    bool isConnected = false, isTester = false, isPaused = false;
    std::string nickname, buildVersion, deviceId, accessPassword;
    int roomId = 0;         // the room it plays in, or 0
    int instanceOfRoom = 0; // the room whose instance peer it is, or 0

private:
    void ReceiveEventMessage(NetworkBase::RequestMessage& request) override;

    Handler handler;
    bool hasSpoken = true;
    std::vector<std::function<void()>> waiting;
};

} // namespace Torvane::Services
