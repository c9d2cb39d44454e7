/*
 * Holds at most one ClientSocket and passes the owner's calls to its session peer, or ignores them
 * while there is none. Both ways of opening first end the earlier connection, then connect a new
 * socket, and only then store it, fill the slot and attach the byte-count handlers. Received
 * messages reach the listener through Proceed. Pings run on a Pinger apart from the socket, yet
 * Disconnect abandons them too.
 */
#include "net/transport/client/GameClient.h"

#include "net/transport/client/ClientSocket.h"
#include "net/transport/client/Pinger.h"

namespace Torvane::NetworkBase {

GameClient::GameClient(SocketSlot setSocketSlot) : setSocketSlot(setSocketSlot) {}
GameClient::~GameClient() { Disconnect(); }

void GameClient::InitializeSocket(INetworkPeerListener& listener, const std::string& ip, int port) {
    // Parsed before the disconnect, so a bad address throws while the earlier connection still
    // stands.
    const auto server = ComparableEndPoint::Parse(ip, port);
    Disconnect();
    auto opened = MakeShared<ClientSocket>();
    opened->Connect(listener, server);
    FinishInitializeSocket(std::move(opened));
}

void GameClient::InitializeSocketDirect(INetworkPeerListener& listener,
                                        const Shared<NetworkLib::ServerPeer>& serverPeer) {
    Disconnect();
    auto opened = MakeShared<ClientSocket>();
    opened->ConnectDirect(listener, serverPeer);
    FinishInitializeSocket(std::move(opened));
}

void GameClient::FinishInitializeSocket(Shared<ClientSocket> connected) {
    socket = std::move(connected);
    setSocketSlot(socket);
    socket->GetClient()->ReceiveBytes.AddAll(this, ReceiveBytes);
    socket->GetClient()->SendBytes.AddAll(this, SendBytes);
}

void GameClient::Disconnect() {
    FinishPingTask();
    if (!socket) return;
    // The member is emptied before the socket closes, so a nested or repeated call finds no socket
    // and returns.
    std::exchange(socket, nullptr)->Disconnect();
    setSocketSlot(nullptr);
}

void GameClient::Proceed() {
    // The copy keeps the peer alive when a handler disconnects.
    if (socket) Shared<Client::ClientPeer>(socket->GetClient())->Proceed();
}

bool GameClient::IsConnectionUp() const { return socket && socket->IsConnected(); }

void GameClient::SendEvent(const EventDictionary& data, MessageContentCode dataContentFlag) {
    if (socket) socket->GetClient()->SendEventMessage(data, dataContentFlag);
}

void GameClient::SendRegularMessage(const PacketPoolItemRef& packet) {
    if (socket) socket->GetClient()->SerializeAndSendRegularMessage(packet);
}

void GameClient::ApplyEventKey(std::span<const uint8_t> keyPart) {
    if (socket) socket->GetClient()->ApplyEventKey(keyPart);
}

void GameClient::ApplyRegularDataKey(std::span<const uint8_t> keyPart) {
    if (socket) socket->GetClient()->ApplyRegularDataKey(keyPart);
}

void GameClient::ClearMessagesCache() {
    if (socket) socket->GetClient()->ClearReliableMessages();
}

void GameClient::Ping(const std::string& ip, int port, std::function<void(double)> callback) {
    // Made at the first ping and kept afterwards, so that its connection can serve the next one.
    if (!pinger) pinger = std::make_unique<Pinger>();
    pinger->Ping(ComparableEndPoint::Parse(ip, port), std::move(callback));
}

void GameClient::FinishPingTask() {
    if (pinger) pinger->FinishPingTask();
}

} // namespace Torvane::NetworkBase
