#include "net/transport/peers/PeerApi.h"

#include "engine/platform/Files.h"
#include "engine/platform/Process.h"

#include <fmt/core.h>
#include <stdexcept>
#include <string>

namespace Torvane::NetworkLib {

namespace {

constexpr int IncomingPoolSize = 256;

void* LoadPeerModule() {
    std::string reason;
    void* module = Process::LoadModule(Files::ModuleFolder() / TORVANE_PEER_MODULE, reason);
    if (!module) throw std::runtime_error(fmt::format("Cannot load the native peer module: {0}", reason));
    return module;
}

template <class Function> void BindModuleFunction(Function*& function, const char* name) {
    static void* const module = LoadPeerModule();
    function = reinterpret_cast<Function*>(Process::ModuleFunction(module, name));
    if (!function) throw std::runtime_error(fmt::format("The native peer module has no function {0}", name));
}

} // namespace

#define BIND_MODULE_FUNCTION(name) BindModuleFunction(name, #name)

PeerApi::PeerApi() {
    BIND_MODULE_FUNCTION(GetOwnGuid);
    BIND_MODULE_FUNCTION(GetOwnAddress);
    BIND_MODULE_FUNCTION(GetOwnPort);
    BIND_MODULE_FUNCTION(DestroyPeer);
    BIND_MODULE_FUNCTION(ReceivePacket);
    BIND_MODULE_FUNCTION(WaitForTraffic);
    BIND_MODULE_FUNCTION(DeallocatePacket);
    BIND_MODULE_FUNCTION(PacketGetData);
    BIND_MODULE_FUNCTION(PacketGetLength);
    BIND_MODULE_FUNCTION(PacketGetGUID);
    BIND_MODULE_FUNCTION(PacketGetSenderAddress);
    BIND_MODULE_FUNCTION(PacketGetSenderPort);
    BIND_MODULE_FUNCTION(SendData);
    BIND_MODULE_FUNCTION(ApplyNetworkSimulator);
}

ClientPeerApi::ClientPeerApi() {
    BIND_MODULE_FUNCTION(CreateClientPeer);
    BIND_MODULE_FUNCTION(Connect);
    BIND_MODULE_FUNCTION(Disconnect);
}

ServerPeerApi::ServerPeerApi() {
    BIND_MODULE_FUNCTION(CreateServerPeer);
    BIND_MODULE_FUNCTION(CloseConnection);
}

#undef BIND_MODULE_FUNCTION

int32_t PeerApi::ConvertPacketPriority(PacketPriority priority) {
    const bool known = priority >= PacketPriority::High && priority <= PacketPriority::Low;
    return int32_t(known ? ModulePacketPriority(priority) : ModulePacketPriority::IMMEDIATE_PRIORITY);
}

int32_t PeerApi::ConvertPacketReliability(PacketReliability reliability) {
    return int32_t(reliability == PacketReliability::Reliable ? ModulePacketReliability::RELIABLE_ORDERED
                                                              : ModulePacketReliability::UNRELIABLE);
}

Shared<IncomingPacketPool> PeerApi::CreateIncomingPacketPool(void* peerPtr) const {
    const auto deallocate = [function = DeallocatePacket, peerPtr](void* packet) { function(peerPtr, packet); };
    return MakeShared<IncomingPacketPool>(deallocate, IncomingPoolSize);
}

ClientPacketType ClientPeerApi::ProcessIncomingPacket(const Packet& incomingPacket) {
    switch (incomingPacket.ID()) {
    case MessageID::ID_CONNECTION_REQUEST_ACCEPTED: return ClientPacketType::ConnectionRequestAccepted;
    case MessageID::ID_CONNECTION_ATTEMPT_FAILED: return ClientPacketType::ConnectionAttemptFailed;
    case MessageID::ID_ALREADY_CONNECTED: return ClientPacketType::AlreadyConnected;
    case MessageID::ID_DISCONNECTION_NOTIFICATION: return ClientPacketType::DisconnectNotification;
    case MessageID::ID_CONNECTION_LOST: return ClientPacketType::ConnectionLost;
    default: return ClientPacketType::Default;
    }
}

ServerPacketType ServerPeerApi::ProcessIncomingPacket(const Packet& incomingPacket) {
    switch (incomingPacket.ID()) {
    case MessageID::ID_ALREADY_CONNECTED: return ServerPacketType::AlreadyConnected;
    case MessageID::ID_NEW_INCOMING_CONNECTION: return ServerPacketType::NewIncomingConnection;
    case MessageID::ID_DISCONNECTION_NOTIFICATION: return ServerPacketType::DisconnectNotification;
    case MessageID::ID_CONNECTION_LOST: return ServerPacketType::ConnectionLost;
    default: return ServerPacketType::Default;
    }
}

} // namespace Torvane::NetworkLib
