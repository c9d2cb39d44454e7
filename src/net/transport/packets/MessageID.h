#pragma once

#include <cstdint>

namespace Torvane::NetworkLib {

// The first byte of a datagram. Those below the user packet are notices that the peer module makes itself.
enum class MessageID : uint8_t {
    ID_CONNECTION_REQUEST_ACCEPTED = 16,
    ID_CONNECTION_ATTEMPT_FAILED = 17,
    ID_ALREADY_CONNECTED = 18,
    ID_NEW_INCOMING_CONNECTION = 19,
    ID_NO_FREE_INCOMING_CONNECTIONS = 20,
    ID_DISCONNECTION_NOTIFICATION = 21,
    ID_CONNECTION_LOST = 22,
    // A remote sent a message longer than a packet holds, which the module cannot take; told once per connection.
    ID_MESSAGE_TOO_LONG = 23,
    ID_USER_PACKET_ENUM = 134,
    ID_USER_MERGED_PACKET_ENUM = 135,
    ID_COUNT = 136, // the packet is empty
};

} // namespace Torvane::NetworkLib
