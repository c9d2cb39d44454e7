#pragma once

#include <cstdint>

namespace Torvane::NetworkLib {

enum class PacketPriority : int32_t { Immediate = 0, High = 1, Medium = 2, Low = 3 };

enum class PacketReliability : int32_t { Unreliable = 0, Reliable = 1 };

// The first byte of every datagram. Values below the user range are the peer module's own notices.
enum class MessageID : uint8_t {
    ID_CONNECTION_REQUEST_ACCEPTED = 16,
    ID_CONNECTION_ATTEMPT_FAILED = 17,
    ID_ALREADY_CONNECTED = 18,
    ID_NEW_INCOMING_CONNECTION = 19,
    ID_NO_FREE_INCOMING_CONNECTIONS = 20,
    ID_DISCONNECTION_NOTIFICATION = 21,
    ID_CONNECTION_LOST = 22,
    ID_USER_PACKET_ENUM = 134,
    ID_USER_MERGED_PACKET_ENUM = 135,
    ID_COUNT = 136,
};

// What a datagram means to a client peer.
enum class ClientPacketType : int32_t {
    Default = 0,
    ConnectionRequestAccepted = 1,
    AlreadyConnected = 2,
    DisconnectNotification = 3,
    ConnectionLost = 4,
    ConnectionAttemptFailed = 5,
};

// What a datagram means to a server peer.
enum class ServerPacketType : int32_t {
    Default = 0,
    NewIncomingConnection = 1,
    AlreadyConnected = 2,
    DisconnectNotification = 3,
    ConnectionLost = 4,
};

} // namespace Torvane::NetworkLib
