/*
 * Turns incoming messages into actions on a queue, which `Proceed` runs on its caller's thread,
 * where the listener is called. The receive methods may thus run on another thread than the game's
 * handlers. The session id and the room's key are the exceptions: they take effect on receipt,
 * ahead of the queued event that brought them.
 */
#include "net/transport/client/ClientPeer.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"

namespace Torvane::NetworkBase::Client {

ClientPeer::ClientPeer(const Shared<SocketBase>& socket, const ComparableEndPoint& endPoint,
                       INetworkPeerListener& listener)
    : PeerBase(socket, endPoint), listener(listener) {}

void ClientPeer::ReceiveRegularMessage(const PacketPoolItemRef& rootIncomingPacket, RequestMessage& request) {
    // The reader is used after this method has returned, so the action holds a reference to the
    // packet until it has run.
    AddPlayerEvent([this, keptAlive = rootIncomingPacket, reader = request.Reader]() mutable {
        listener.OnRegularMessageReceived(reader);
    });
}

void ClientPeer::ReceiveEventMessage(RequestMessage& request) {
    // Taken at once, so that the next message sent already carries it.
    if (request.messageContentCode == MessageContentCode::Connect)
        sessionId = request.data.Get<uint32_t>(EventKey::SessionId);
    // And the room's key: its records may come right behind the join reply, and they are read here, before the reply
    // has been handled. A reply that does not read is the room's to refuse.
    if (request.messageContentCode == MessageContentCode::CreateOrJoinRoom &&
        request.data.ContainsKey(EventKey::KeyPart)) {
        // A `ProtocolError` ends here, so the reply is still queued below and reaches the
        // listener.
        try {
            ApplyRegularDataKey(request.data.Get<std::vector<uint8_t>>(EventKey::KeyPart));
        } catch (const ProtocolError&) {
        }
    }
    // Must come last: the data is moved away here, and the steps above read from it.
    AddPlayerEvent([this, data = std::move(request.data), code = request.messageContentCode] {
        listener.OnEventReceived(data, code);
    });
}

void ClientPeer::ReceiveErrorMessage(RequestMessage& request) {
    // An error message that cannot be deserialized is dropped without an event.
    if (auto data = DataHandler::Deserialize(request.rawData))
        AddPlayerEvent([this, data = std::move(*data)] { listener.OnErrorReceived(data); });
}

void ClientPeer::AddPlayerEvent(std::function<void()> action) {
    std::scoped_lock lock(queueMutex);
    playerEventsQueue.push_back(std::move(action));
}

// Moves the action out under the lock and leaves running it to the caller. A handler can then
// cause new events without waiting on a mutex its own thread holds.
std::function<void()> ClientPeer::TakePlayerEvent() {
    std::scoped_lock lock(queueMutex);
    if (playerEventsQueue.empty()) return nullptr;
    std::function<void()> action = std::move(playerEventsQueue.front());
    playerEventsQueue.pop_front();
    return action;
}

void ClientPeer::Proceed() {
    // An empty function is false and ends the loop. Events that arrive or are added by a handler
    // meanwhile are run in this same call, in order of arrival.
    while (const std::function<void()> action = TakePlayerEvent()) {
        // Caught for each action by itself, so that one failing handler does not keep the later
        // events from running.
        try {
            action();
        } catch (const std::exception& error) {
            ConsoleLogger::LogError(error.what());
        }
    }
}

// Discards what still waits; an action that `Proceed` has already taken runs to its end.
void ClientPeer::DropPlayerEvents() {
    std::scoped_lock lock(queueMutex);
    playerEventsQueue.clear();
}

void ClientPeer::SendDisconnect() { SendEvent(EventDictionary(), MessageContentCode::Disconnect, false); }

} // namespace Torvane::NetworkBase::Client
