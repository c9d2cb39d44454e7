#pragma once

#include "engine/core/Shared.h"
#include "net/transport/protocol/ProtocolCodes.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/TaggedValue.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::NetworkBase {

class PeerBase;

// One received message, for the length of its handler's call.
struct RequestMessage {
    PeerBase& owner;
    MessageTypeCode messageTypeFlag = MessageTypeCode::None;
    MessageContentCode messageContentCode = MessageContentCode::None;
    EventDictionary data;            // of an event
    std::vector<uint8_t> rawData;    // of an event or error: the whole message, still under the inner cipher
    NetworkLib::PacketReader Reader; // of regular data; it points into the packet

    // Answers with the request's own content code.
    void SendResponse(const TaggedValue& response = EventDictionary()) const;
    std::string ToString() const;
};

// A player's account.
struct PlayerData {
    std::string login, email;

    std::string ToString() const;
};

} // namespace Torvane::NetworkBase
