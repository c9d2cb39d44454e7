#pragma once

#include <cstdint>
#include <vector>

namespace Torvane {

// The datagram with which the transport opens a connection, as a client sends it to a server without a password.
std::vector<uint8_t> OpeningDatagram();

// Sends the datagram to the loopback port from a socket of its own, which stays open and deaf: to a server each is a
// new remote that never answers. Gives the socket.
int SendFromNewSocket(int port, const std::vector<uint8_t>& datagram);

} // namespace Torvane
