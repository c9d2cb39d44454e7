#pragma once

#include "net/transport/protocol/ProtocolCodes.h"
#include "net/transport/serialization/TaggedValue.h"

namespace Torvane::NetworkLib {
class PacketReader;
}

namespace Torvane::NetworkBase {

// The owner of a connection. It is called from GameClient::Proceed, in order of arrival; what it throws is logged.
class INetworkPeerListener {
public:
    virtual void OnEventReceived(const EventDictionary& data, MessageContentCode messageContentCode) = 0;
    virtual void OnRegularMessageReceived(NetworkLib::PacketReader& reader) = 0;
    virtual void OnErrorReceived(const EventDictionary& data) = 0;

protected:
    ~INetworkPeerListener() = default;
};

} // namespace Torvane::NetworkBase
