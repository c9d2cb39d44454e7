/*
 * Queues events and errors pushed before the peer's first event message, then sends them in order
 * ahead of handling it.
 */
#include "services/MasterSession.h"

namespace Torvane::Services {

void MasterSession::Send(NetworkBase::MessageContentCode code, const EventDictionary& data) {
    if (!hasSpoken) return waiting.push_back([this, code, data] { SendEventMessage(data, code); });
    SendEventMessage(data, code);
}

void MasterSession::SendError(NetworkBase::DataErrorCode error) {
    if (!hasSpoken) return waiting.push_back([this, error] { SendErrorMessage(error); });
    SendErrorMessage(error);
}

void MasterSession::ReceiveEventMessage(NetworkBase::RequestMessage& request) {
    // The flag is set before the loop, so the queue is released only once.
    if (!std::exchange(hasSpoken, true))
        for (const auto& send : std::exchange(waiting, {})) send();
    handler(*this, request);
}

} // namespace Torvane::Services
