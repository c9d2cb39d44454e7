/*
 * Routes incoming messages to the session that their id names, and keeps the table of those
 * sessions. A message that passes the hash check runs either as a pool task (regular data) or on
 * the calling thread under the server's eventsLocker. Both ways meet in one handler, which finds
 * the session or treats the sender as a newcomer. The table has its own lock, clientsLocker. Code
 * that needs both locks takes eventsLocker first, or the two together, because event handlers
 * already hold eventsLocker when they look up a session.
 */
#include "server/session/ClientManager.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "server/ServerContext.h"
#include "server/session/ServerPeer.h"

namespace Torvane::InstanceServer {
namespace {

const ConsoleClassLogger clientsLogger("ClientManager");
// Anyone can send these as often as they like.
LineRateLimit badHashes, borrowedSessions, brokenMessages;

} // namespace

void ClientManager::HandleClientRequest(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket,
                                        ComparableEndPoint endPoint) {
    DataSender::RemoveCommonLayer(incomingPacket);
    // Before its trailer is believed: the first contact makes sessions and answers pings.
    if (!DataHandler::HasValidHash(incomingPacket.UserData()))
        return clientsLogger.Warn(badHashes, "Client [ip: {0}] sent a message whose hash does not match",
                                  endPoint.ToString());
    if (DataHandler::GetMessageTypeFlag(incomingPacket.UserData()) == MessageTypeCode::RegularData) {
        // The task may run after this call has returned, so it copies root to hold on to the
        // pooled packet behind the bare pointer. It takes no eventsLocker, and an event that
        // arrives later can overtake it.
        relayTasks.Run([this, root = rootIncomingPacket, message = &incomingPacket, endPoint] {
            HandleClientRequestImpl(root, *message, endPoint);
        });
    } else {
        const std::scoped_lock lock(server.eventsLocker);
        HandleClientRequestImpl(rootIncomingPacket, incomingPacket, endPoint);
    }
}

void ClientManager::HandleClientRequestImpl(const PacketPoolItemRef& root, Packet& message,
                                            ComparableEndPoint endPoint) {
    // Both the pool task and the receiving thread come through here, so an exception from a
    // handler costs one log line and stops neither.
    try {
        // This copy keeps the session alive through ReceiveData, even when a Disconnect in there
        // removes it from the table.
        const Session session = FindUserBySessionID(DataHandler::GetSessionId(message.UserData()));
        // Ids are easy to guess, so an id alone proves nothing.
        if (!session)
            AddClient(root, message, endPoint);
        else if (session->GetEndPoint() == endPoint)
            session->ReceiveData(root, message);
        else
            clientsLogger.Warn(borrowedSessions, "Client [ip: {0}] used the session id {1} of another client!",
                               endPoint.ToString(), session->SessionId());
    } catch (const std::exception& error) {
        clientsLogger.Error(brokenMessages, "{0}", error.what());
    }
}

void ClientManager::AddClient(const PacketPoolItemRef& root, Packet& message, ComparableEndPoint endPoint) {
    const int limit = server.settings.MaxCCU;
    // A negative limit means no limit, and 0 admits nobody. With a limit of 100, a newcomer gets
    // in at 99 clients and is refused at 100.
    const bool isFull = limit >= 0 && ClientsCount() >= limit;
    // Events run one at a time under eventsLocker, so no other Connect can take the last place
    // between this count and CreateSession.
    const bool isAdmitted = !isFull && DataHandler::GetMessageTypeFlag(message.UserData()) == MessageTypeCode::Event;
    // Only a client without a session sends its content code in the clear: a late message of an ended session
    // names that session, and its enciphered code would now and then read as a Connect.
    const MessageContentCode code = DataHandler::GetSessionId(message.UserData()) == 0
                                        ? DataHandler::GetContentCode(message.UserData())
                                        : MessageContentCode::None;

    if (code == MessageContentCode::Ping) {
        // A ping that is not admitted gets no answer at all, not even an error.
        if (isAdmitted) server.socket.SendData(DataSender::EncodeEvent("", MessageContentCode::None), endPoint, false);
    } else if (code == MessageContentCode::Connect && isAdmitted) {
        const Session session = CreateSession(endPoint);
        clientsLogger.Info("Client [ip: {0}] added to ClientManager. [clients count: {1}]", endPoint.ToString(),
                           ClientsCount());
        session->ReceiveData(root, message);
    } else {
        // With a limit of 0 the newcomer gets the same error as the sender of an unknown session
        // id; MaxCCUReached needs a positive limit.
        const auto error =
            isFull && limit > 0 ? DataErrorCode::MaxCCUReached : DataErrorCode::ClientIsNotExistOnServerSide;
        server.socket.SendData(DataSender::EncodeError(error), endPoint, false);
    }
}

Session ClientManager::CreateSession(ComparableEndPoint endPoint) {
    const std::scoped_lock lock(clientsLocker);
    // Passes over ids still in use: after 6, with 7 taken, the next is 8.
    do ++sessionId;
    while (sessionId == UINT32_MAX || clients.contains(sessionId));
    const Session session = clients[sessionId] = MakeShared<ServerClient::ServerPeer>(server, endPoint, sessionId);
    server.timer.Subscribe(session);
    return session;
}

void ClientManager::RemoveClient(uint32_t id) {
    std::unique_lock lock(clientsLocker);
    const auto removed = clients.extract(id);
    // Released early because ClientsCount below locks the same mutex, which is not recursive.
    lock.unlock();
    if (!removed) return;
    server.timer.Unsubscribe(removed.mapped().get());
    clientsLogger.Info("Client [ip: {0}] removed from ClientManager. [clients count: {1}]",
                       removed.mapped()->EndPoint(), ClientsCount());
}

void ClientManager::EndSessionOfTooLongMessage(ComparableEndPoint endPoint) {
    Session session;
    {
        const std::scoped_lock lock(clientsLocker);
        for (const auto& [id, client] : clients)
            if (client->GetEndPoint() == endPoint) session = client;
    }
    if (!session) return;
    // clientsLocker is free again by now: Disconnect takes it to look the session up and to remove
    // it. If the session ended in between, Disconnect finds it gone and does nothing.
    const std::scoped_lock lock(server.eventsLocker);
    session->Disconnect(DisconnectionReasonCode::Error);
}

void ClientManager::Clear() {
    // Comes before the locks: a running task needs clientsLocker to find its session, so waiting
    // with it held could last forever.
    relayTasks.WaitUntilIdle();
    const std::scoped_lock lock(server.eventsLocker, clientsLocker);
    // A session and its room own each other.
    for (const auto& [id, session] : clients) session->SetActiveRoom(nullptr);
    clients.clear();
}

int ClientManager::ClientsCount() const {
    const std::scoped_lock lock(clientsLocker);
    return int(clients.size());
}

std::vector<std::string> ClientManager::ClientsData() const {
    const std::scoped_lock lock(clientsLocker);
    std::vector<std::string> ids;
    for (const auto& [id, session] : clients) ids.push_back(std::to_string(id));
    return ids;
}

Session ClientManager::FindUserBySessionID(uint32_t id) const {
    const std::scoped_lock lock(clientsLocker);
    const auto found = clients.find(id);
    return found == clients.end() ? nullptr : found->second;
}

} // namespace Torvane::InstanceServer
