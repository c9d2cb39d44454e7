/*
 * Opens the transport to a server, puts a session peer on top and runs the receive loop that feeds
 * it. Both ways of connecting store the transport peer first and meet in FinishConnect, which
 * creates the session before the loop starts, because incoming packets are handed to it.
 * Disconnect uses that session too, so a connect must come first.
 */
#include "net/transport/client/ClientSocket.h"

#include "net/transport/messages/DataSender.h"
#include "net/transport/peers/ClientDirectPeer.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/peers/ServerPeer.h"

namespace Torvane::NetworkBase {

void ClientSocket::Connect(INetworkPeerListener& listener, const ComparableEndPoint& server) {
    const auto peer = MakeShared<NetworkLib::ClientPeer>();
    SetNetPeer(peer);
    if (peer->Initialize() && peer->Connect(server.AddressText(), server.Port(), ""))
        peer->WaitForConnected(ConnectTimeoutMs);
    FinishConnect(listener, server);
}

void ClientSocket::ConnectDirect(INetworkPeerListener& listener, const Shared<NetworkLib::ServerPeer>& serverPeer) {
    const auto peer = MakeShared<NetworkLib::ClientDirectPeer>();
    SetNetPeer(peer);
    peer->Connect(serverPeer);
    FinishConnect(listener, serverPeer->OwnPeerInfo().EndPoint());
}

void ClientSocket::FinishConnect(INetworkPeerListener& listener, const ComparableEndPoint& serverEndPoint) {
    client = MakeShared<Client::ClientPeer>(shared_from_this(), serverEndPoint, listener);
    StartReceiveDataLoop(true);
}

void ClientSocket::Disconnect() {
    // The notice goes out while the transport is still up, and the receive loop is ended before
    // the queue is emptied, so that it does not fill again.
    client->SendDisconnect();
    FinishReceiveDataLoop();
    netPeer->Shutdown();
    // What is still queued belongs to a session that its owner has already forgotten.
    client->DropPlayerEvents();
}

bool ClientSocket::IsConnected() const {
    const auto peer = std::dynamic_pointer_cast<NetworkLib::IClientPeer>(netPeer);
    return peer && peer->Connected();
}

void ClientSocket::ProcessIncomingPacket(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) {
    // The peer reads the trailer at once, so the outer cipher has to come off first.
    DataSender::RemoveCommonLayer(incomingPacket);
    client->ReceiveData(rootIncomingPacket, incomingPacket);
}

} // namespace Torvane::NetworkBase
