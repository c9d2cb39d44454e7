/*
 * Plays the server's side for one client over the transport's own code and records what the client
 * sends. ProcessIncomingPacket answers pings, opens a session for a client that has none and
 * passes the rest to the current session, whose handlers store events and regular records. A
 * test's thread may read these while the receive thread writes them, so both sides take the
 * server's mutex, and Received and Records return copies.
 */
#include "support/ScriptedServer.h"

#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/peers/ServerPeer.h"
#include "net/transport/protocol/EventKey.h"

namespace Torvane {

class ScriptedServer::RecordingSession final : public NetworkBase::PeerBase {
public:
    // The count rises before it is used, so the first session gets 1; an id of 0 marks a packet
    // from a client without a session.
    RecordingSession(ScriptedServer& server, const NetworkBase::ComparableEndPoint& endPoint)
        : PeerBase(server.shared_from_this(), endPoint, ++server.lastSessionId), server(server) {}

private:
    void ReceiveEventMessage(NetworkBase::RequestMessage& request) override {
        {
            // The lock ends with this block, before onEvent runs, so a test's handler can call
            // Received, which takes the same mutex.
            std::scoped_lock lock(server.mutex);
            server.events.emplace_back(request.messageContentCode, request.data);
        }
        if (request.messageContentCode == Code::Connect) {
            if (server.greets) Greet(request);
            return;
        }
        if (server.onEvent) server.onEvent(request);
    }

    void Greet(NetworkBase::RequestMessage& request) {
        using NetworkBase::EventKey;
        const std::vector<uint8_t> keyPart = NetworkBase::KeyController::GenerateKeyPart(endPoint);
        EventDictionary reply{
            {EventKey::NetworkApiVersion, "3.3"}, {EventKey::SessionId, SessionId()}, {EventKey::KeyPart, keyPart}};
        if (!server.greeting.IsEmpty()) {
            reply.Merge(server.greeting);
            if (const TaggedValue* name = request.data.Find(EventKey::PlayerName))
                reply.Add(EventKey::PlayerName, *name);
        }
        request.SendResponse(reply);
        // The reply goes first, as it brings the client the key part that is applied here.
        ApplyEventKey(keyPart);
    }

    void ReceiveRegularMessage(const NetworkLib::PacketPoolItemRef&, NetworkBase::RequestMessage& request) override {
        const auto message = request.Reader.GetCurrentPtr();
        std::scoped_lock lock(server.mutex);
        server.records.emplace_back(message.begin(), message.end() - NetworkBase::MessageTrailer::Size);
    }

    ScriptedServer& server;
};

ScriptedServer::ScriptedServer() { SetNetPeer(MakeShared<NetworkLib::ServerPeer>()); }

void ScriptedServer::Bind(const std::string& address, int port) {
    if (!NetServerPeer()->Initialize(address, port, "", 4096)) throw std::runtime_error("The port is taken");
    StartPacketMergingLoop(true);
    StartReceiveDataLoop(true);
}

void ScriptedServer::ProcessIncomingPacket(const NetworkLib::PacketPoolItemRef& root, NetworkLib::Packet& message) {
    using namespace NetworkBase;
    DataSender::RemoveCommonLayer(message);
    const ComparableEndPoint sender = message.Sender().EndPoint();
    if (DataHandler::GetSessionId(message.UserData()) == 0) {
        if (DataHandler::GetContentCode(message.UserData()) == Code::Ping)
            return SendData(DataSender::EncodeEvent("", Code::None), sender, false);
        // A packet with id 0 that is no ping replaces the current session, and the new session
        // then receives that same packet below.
        session.Set(MakeShared<RecordingSession>(*this, sender));
    }
    if (const auto known = Session()) known->ReceiveData(root, message);
}

std::vector<EventDictionary> ScriptedServer::Received(Code code) const {
    std::scoped_lock lock(mutex);
    std::vector<EventDictionary> matching;
    for (const auto& [receivedCode, data] : events)
        if (receivedCode == code) matching.push_back(data);
    return matching;
}

std::vector<std::vector<uint8_t>> ScriptedServer::Records() const {
    std::scoped_lock lock(mutex);
    return records;
}

} // namespace Torvane
