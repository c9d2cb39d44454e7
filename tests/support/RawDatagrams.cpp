/*
 * Catches the first datagram of a real transport client on a plain UDP socket, and sends such
 * bytes on from sockets that speak no protocol.
 */
#include "support/RawDatagrams.h"

#include "net/transport/peers/ClientPeer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Torvane {
namespace {

sockaddr_in Loopback(int port) { return {AF_INET, htons(uint16_t(port)), {htonl(INADDR_LOOPBACK)}}; }

} // namespace

std::vector<uint8_t> OpeningDatagram() {
    const int listener = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system choose a free one; `getsockname` then tells which, for the client to
    // connect to.
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    NetworkLib::ClientPeer client;
    std::vector<uint8_t> datagram(2048);
    pollfd ready{listener, POLLIN, 0};
    // Goes left to right and stops at the first failure; the last part waits up to five seconds
    // for the datagram.
    const bool sent =
        client.Initialize() && client.Connect("127.0.0.1", ntohs(address.sin_port), "") && poll(&ready, 1, 5000) == 1;
    // Cuts the buffer to what arrived. A failed receive gives -1, which becomes 0 and so ends in
    // the throw below.
    datagram.resize(sent ? size_t(std::max<ssize_t>(recv(listener, datagram.data(), datagram.size(), 0), 0)) : 0);
    close(listener);
    if (datagram.empty()) throw std::runtime_error("The transport opened no connection");
    return datagram;
}

// The caller owns the socket and has to close it.
int SendFromNewSocket(int port, const std::vector<uint8_t>& datagram) {
    const int sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = Loopback(port);
    sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sender;
}

} // namespace Torvane
