#pragma once

#include "engine/core/Shared.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/IPeer.h"
#include "peer/PeerModule.h"
#include <cstdint>

namespace Torvane::NetworkLib {

// The native module's own numbers, which keep their spelling. Only the four priorities, UNRELIABLE and
// RELIABLE_ORDERED are ever passed to it.
enum class ModulePacketPriority : int32_t {
    IMMEDIATE_PRIORITY,
    HIGH_PRIORITY,
    MEDIUM_PRIORITY,
    LOW_PRIORITY,
    NUMBER_OF_PRIORITIES,
};

enum class ModulePacketReliability : int32_t {
    UNRELIABLE,
    UNRELIABLE_SEQUENCED,
    RELIABLE,
    RELIABLE_ORDERED,
    RELIABLE_SEQUENCED,
    UNRELIABLE_WITH_ACK_RECEIPT,
    RELIABLE_WITH_ACK_RECEIPT,
    RELIABLE_ORDERED_WITH_ACK_RECEIPT,
    NUMBER_OF_RELIABILITIES,
};

enum class ClientPacketType : int32_t {
    Default,
    ConnectionRequestAccepted,
    AlreadyConnected,
    DisconnectNotification,
    ConnectionLost,
    ConnectionAttemptFailed,
};

enum class ServerPacketType : int32_t {
    Default,
    NewIncomingConnection,
    AlreadyConnected,
    DisconnectNotification,
    ConnectionLost,
};

// The functions of the native peer module that both kinds of peer use. The module lies beside the program and is
// loaded on first use; constructing an API throws when it is missing.
struct PeerApi {
    PeerApi();

    static int32_t ConvertPacketPriority(PacketPriority priority);
    static int32_t ConvertPacketReliability(PacketReliability reliability);

    Shared<IncomingPacketPool> CreateIncomingPacketPool(void* peerPtr) const;

    decltype(&::GetOwnGuid) GetOwnGuid;
    decltype(&::GetOwnAddress) GetOwnAddress;
    decltype(&::GetOwnPort) GetOwnPort;
    decltype(&::DestroyPeer) DestroyPeer;
    decltype(&::ReceivePacket) ReceivePacket;
    decltype(&::WaitForTraffic) WaitForTraffic;
    decltype(&::DeallocatePacket) DeallocatePacket;
    decltype(&::PacketGetData) PacketGetData;
    decltype(&::PacketGetLength) PacketGetLength;
    decltype(&::PacketGetGUID) PacketGetGUID;
    decltype(&::PacketGetSenderAddress) PacketGetSenderAddress;
    decltype(&::PacketGetSenderPort) PacketGetSenderPort;
    decltype(&::SendData) SendData;
    decltype(&::ApplyNetworkSimulator) ApplyNetworkSimulator;
};

struct ClientPeerApi : PeerApi {
    ClientPeerApi();

    static ClientPacketType ProcessIncomingPacket(const Packet& incomingPacket);

    decltype(&::CreateClientPeer) CreateClientPeer;
    decltype(&::Connect) Connect;
    decltype(&::Disconnect) Disconnect;
};

struct ServerPeerApi : PeerApi {
    ServerPeerApi();

    static ServerPacketType ProcessIncomingPacket(const Packet& incomingPacket);

    decltype(&::CreateServerPeer) CreateServerPeer;
    decltype(&::CloseConnection) CloseConnection;
};

} // namespace Torvane::NetworkLib
