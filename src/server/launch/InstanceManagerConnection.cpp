/*
 * Keeps a client peer connected to the instance manager by polling it from Update. Each Update
 * compares the peer's state with the one last seen, connects when an attempt is due, reads what
 * has arrived and sends a report when that is due. The peer and its packet pool live from
 * WhenEnabled to WhenDisabled, and Update does nothing outside that span.
 */
#include "server/launch/InstanceManagerConnection.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/maths/Color.h"
#include "foundation/DebugUtils.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/serialization/FastSerializer.h"
#include "server/ServerApplication.h"
#include "shell/GameHubs.h"
#include "shell/online/NetworkManager.h"
#include "shell/online/ServerSettings.h"

namespace Torvane::InstanceServer {
namespace {

constexpr int PoolSize = 64;

void Status(std::string_view text) {
    Log::Info(
        DebugUtils::AddColorTag(fmt::format("{} {}", InstanceManagerConnection::ClassPrefix, text), Colors::Blue));
}

} // namespace

REGISTER(InstanceManagerConnection);

Data InstanceManagerConnection::InstanceStateInfo() {
    // Stays null without a room; a room with nobody in it gives an empty list instead, so the two
    // can be told apart.
    Data players;
    if (const auto names = ServerApplication::GetPlayerNamesList()) {
        players = Data::List();
        for (const std::string& name : *names) players.Append(name);
    }
    return Data::Record{{"$type", "InstanceProtocol.Messages.InstanceStateInfo, InstanceProtocol"},
                        {"Guid", GameNetwork()->instanceGuid},
                        {"IsReadyForPlayers", true},
                        {"CurrentPlayers", std::move(players)}};
}

void InstanceManagerConnection::WhenEnabled() {
    peer = MakeShared<NetworkLib::ClientPeer>();
    outgoingPacketPool = MakeShared<NetworkLib::OutgoingPacketPool>(PoolSize);
    // SendMessageObj takes its packets from the default pool, so this is set ahead of the first
    // Update.
    NetworkLib::PooledPacket::SetDefaultPacketPool(outgoingPacketPool);
    Status("Initializing Peer");
    Status(peer->Initialize() ? "Initialized" : "Failed to initialize Peer");
    // The first attempt goes out at once, as the time of the last one starts at minus infinity.
    // That time outlives a disable, so enabling again within ten seconds still waits out the
    // period.
    Update();
}

void InstanceManagerConnection::WhenDisabled() {
    if (!peer) return;
    Status("Shutting down peer");
    outgoingPacketPool.reset();
    peer->Dispose();
    peer.reset();
    // Cleared by hand, because Update returns early without a peer and would never notice the
    // drop.
    isConnected = false;
}

void InstanceManagerConnection::Update() {
    if (!peer) return;
    peer->Update();
    const bool connected = peer->Connected();
    if (!isConnected && connected) {
        isConnected = true;
        Status("Connected to InstanceManager.");
    } else if (!isConnected && Clock::Seconds() - lastConnectAttemptTime > ReconnectPeriod) {
        const Network::ServerSettings& servers = *GameNetwork()->serverSettings;
        Status(fmt::format("Connecting to InstanceManager at {}:{}", servers.instanceManagerServerAddress,
                           servers.instanceManagerServerPort));
        // The period runs from the attempt, whatever comes of it: after one at 20 s the next is
        // due just past 30 s.
        lastConnectAttemptTime = Clock::Seconds();
        peer->Connect(servers.instanceManagerServerAddress, uint16_t(servers.instanceManagerServerPort), "");
    } else if (isConnected && !connected) {
        isConnected = false;
        Status("Disconnected from InstanceManager");
    }
    ReceiveMessages();
    // The very first report leaves as soon as the link is up; after a reconnect the next one still
    // keeps its distance from the last.
    if (isConnected && Clock::Seconds() - lastRegularUpdateTime > RegularUpdatePeriod) {
        SendRegularUpdate();
        lastRegularUpdateTime = Clock::Seconds();
    }
}

// What the manager says is read as plain data, never as objects of the types that it might name.
void InstanceManagerConnection::ReceiveMessages() {
    while (const NetworkLib::PacketPoolItemRef packet = peer->ReceivePacket()) {
        const std::string text = NetworkLib::FastSerializer::ReadString(packet->UserData());
        const std::string sender = packet->Sender().ToString();
        if (text.empty()) {
            Log::Info("{0} Received from {1} does not contain string", ClassPrefix, sender);
            continue;
        }
        Log::Info("{0} Received message from {1}: '{2}' ", ClassPrefix, sender, text);
        try {
            if (Data::Parse(text).IsNull())
                Log::Info("{0} Message from {1}: '{2}' cannot be deserialized", ClassPrefix, sender, text);
        } catch (const DataError& error) {
            Log::Error("{0} Message from {1} is no JSON: {2}", ClassPrefix, sender, error.what());
            // Ends this round of reading, unlike the empty text above, which is skipped; further
            // packets are not read before the next Update.
            return;
        }
    }
}

void InstanceManagerConnection::SendRegularUpdate() { SendMessageObj(InstanceStateInfo()); }

// Needs the peer, which Update has checked before it gets here.
void InstanceManagerConnection::SendMessageObj(const Data& message) {
    const std::string text = message.ToJson();
    const NetworkLib::PooledPacket packet = NetworkLib::PooledPacket::FromDefaultPool();
    // A text that the packet does not take is dropped silently. Update still notes the time, so
    // the next report follows after the usual period.
    if (!packet->FromUserBytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()))) return;
    peer->Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Reliable);
}

} // namespace Torvane::InstanceServer
