/*
 * Joins the transport socket to the server's context: packets go on to the client manager, and the
 * timer and loops start and stop here in a fixed order.
 */
#include "server/ServerSocket.h"

#include "net/transport/ConsoleLogger.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ServerPeer.h"

namespace Torvane::InstanceServer {

ServerSocket::ServerSocket(const ServerOptions& settings, Shared<NetworkLib::IPeer> peer) : context(*this, settings) {
    SetNetPeer(std::move(peer));
    NetworkLib::PooledPacket::SetPacketsForMergingPool(MakeShared<NetworkLib::OutgoingForMergingPacketPool>());
}

void ServerSocket::Bind(const std::string& address, int port) {
    // Checked before the cast, which would turn 65537 into port 1; for such a number Initialize is
    // not called at all.
    const bool isPort = port >= 1 && port <= UINT16_MAX;
    if (!isPort || !NetServerPeer()->Initialize(address, uint16_t(port), "", MaxClients))
        ConsoleClassLogger("ServerSocket").Error("NetServerPeer cannot be initialized at {0}:{1}", address, port);
}

void ServerSocket::StartLoops() {
    context.timer.StartMainTimer(context.settings.ServerTimerRate, context.eventsLocker);
    StartPacketMergingLoop(true);
    StartReceiveDataLoop(true);
}

// The receive loop and the timer end first, so that neither reaches the sessions while they are
// cleared. The destructor calls this again after an explicit stop, so each step has to bear a
// repeat.
void ServerSocket::ShutDown() {
    FinishReceiveDataLoop();
    context.timer.Stop();
    context.clients.Clear();
    FinishPacketMergingLoop();
    netPeer->Dispose();
}

void ServerSocket::OnMessageTooLong(const NetworkLib::PeerInfo& remote) {
    context.clients.EndSessionOfTooLongMessage(remote.EndPoint());
    SocketBase::OnMessageTooLong(remote);
}

void ServerSocket::ProcessIncomingPacket(const PacketPoolItemRef& rootIncomingPacket, Packet& incomingPacket) {
    context.clients.HandleClientRequest(rootIncomingPacket, incomingPacket, incomingPacket.Sender().EndPoint());
}

} // namespace Torvane::InstanceServer
