#pragma once

#include "engine/core/Data.h"
#include "engine/core/Shared.h"
#include "engine/scene/Component.h"

#include <limits>

namespace Torvane::NetworkLib {
class ClientPeer;
class OutgoingPacketPool;
} // namespace Torvane::NetworkLib

namespace Torvane::InstanceServer {

// A ready instance's link to the instance manager: it reconnects every 10 s while the link is down and reports the
// instance's state every 5 s while it is up. What the manager says is only logged.
class InstanceManagerConnection : public Component {
public:
    static constexpr const char* ClassPrefix = "[InstanceManagerConnection]";
    static constexpr double ReconnectPeriod = 10, RegularUpdatePeriod = 5;

    // Guid, readiness and the names of the room's players, or null without a room.
    static Data InstanceStateInfo();
    void SendRegularUpdate();
    void SendMessageObj(const Data& message);

private:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void Update() override;
    void ReceiveMessages();

    Shared<NetworkLib::ClientPeer> peer;
    Shared<NetworkLib::OutgoingPacketPool> outgoingPacketPool;
    bool isConnected = false;
    double lastConnectAttemptTime = -std::numeric_limits<double>::infinity();
    double lastRegularUpdateTime = -std::numeric_limits<double>::infinity();
};

} // namespace Torvane::InstanceServer
