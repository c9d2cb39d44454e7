/*
 * Routes a handler's answer back through the peer that owns the request, and builds text on
 * demand; a request's text is decoded from rawData, not from Reader.
 */
#include "net/transport/messages/RequestMessage.h"

#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/PeerBase.h"
#include <fmt/core.h>

namespace Torvane::NetworkBase {

void RequestMessage::SendResponse(const TaggedValue& response) const {
    owner.SendEventMessage(response, messageContentCode);
}

std::string RequestMessage::ToString() const { return DataHandler::DeserializeToString(rawData); }

std::string PlayerData::ToString() const { return fmt::format("Player: [login: {0}][email: {1}]", login, email); }

} // namespace Torvane::NetworkBase
