#pragma once

#include "net/transport/protocol/ProtocolCodes.h"
#include "net/transport/serialization/TaggedValue.h"
#include "net/transport/sockets/SocketBase.h"
#include <cstdint>
#include <span>
#include <vector>

// Whole messages as they go on the wire, with both cipher layers.
namespace Torvane::NetworkBase::DataSender {

// Without a session, the id is 0 and there is no key.
std::vector<uint8_t> EncodeEvent(const TaggedValue& data, MessageContentCode code, uint32_t sessionId = 0,
                                 std::span<const uint8_t> eventKey = {});
std::vector<uint8_t> EncodeError(DataErrorCode error, uint32_t sessionId = 0);

// The first thing that a socket does to a message, in place.
void RemoveCommonLayer(Packet& message);

} // namespace Torvane::NetworkBase::DataSender
