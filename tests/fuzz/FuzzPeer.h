#pragma once

// What the fuzz targets of the network share: a server transport that this program drives, a client that follows the
// keys of its session, and values of the protocol built from the input.
#include "fuzz/FuzzInput.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/IPeer.h"
#include "net/transport/protocol/EventKey.h"

#include <deque>
#include <map>
#include <span>
#include <vector>

namespace Torvane::Fuzzing {

using namespace NetworkLib;
using namespace NetworkBase;

constexpr uint32_t Loopback = 0x0100007F;

inline uint64_t GuidOf(int client) { return uint64_t(client) + 1; }
inline uint16_t PortOf(int client) { return uint16_t(40000 + client); }

// What a client knows of its session: its id and its keys, taken from the server's answers.
struct FuzzClient {
    uint32_t sessionId = 0;
    KeyController keys;

    void Read(std::span<uint8_t> message) {
        EncryptionHandler::Decrypt(message, KeyController::CommonEncryptionKey());
        if (DataHandler::GetMessageTypeFlag(message) != MessageTypeCode::Event) return;
        const auto data = DataHandler::Deserialize(message, *keys.EventEncryptionKey());
        if (!data) return;
        const MessageContentCode code = DataHandler::GetContentCode(message);
        if (code == MessageContentCode::Connect && data->ContainsKey(EventKey::KeyPart)) {
            sessionId = data->Get<uint32_t>(EventKey::SessionId);
            keys.InitializeEventEncryptionKey(data->Get<std::vector<uint8_t>>(EventKey::KeyPart));
        } else if (code == MessageContentCode::CreateOrJoinRoom && data->ContainsKey(EventKey::KeyPart)) {
            keys.InitializeRegularDataEncryptionKey(data->Get<std::vector<uint8_t>>(EventKey::KeyPart));
        }
    }

    // A datagram of the transport: one message, or several merged into one.
    void ReadDatagram(std::span<uint8_t> datagram) {
        if (datagram.empty()) return;
        const std::span<uint8_t> userData = datagram.subspan(1);
        if (datagram[0] != uint8_t(MessageID::ID_USER_MERGED_PACKET_ENUM)) return Read(userData);
        for (size_t offset = 0; offset + 3 <= userData.size();) {
            const size_t length =
                std::min<size_t>(userData[offset] | userData[offset + 1] << 8, userData.size() - offset - 3);
            Read(userData.subspan(offset + 3, length));
            offset += 3 + length;
        }
    }
};

// A server transport whose remotes are the clients of this program.
class FuzzPeer final : public IServerPeer {
public:
    explicit FuzzPeer(int clients) : clients(clients) {}

    void Deliver(int client, std::span<const uint8_t> message) {
        PooledPacket packet(pool);
        if (!packet->FromUserBytes(message)) return;
        packet->OverrideSender({GuidOf(client), Loopback, PortOf(client), {}});
        inbox.push_back(std::move(packet));
    }

    // An event of a client, under the keys that it has.
    void DeliverEvent(int client, const FuzzClient& sender, MessageContentCode code, const EventDictionary& data) {
        Deliver(client, DataSender::EncodeEvent(data, code, sender.sessionId, *sender.keys.EventEncryptionKey()));
    }

    // Hands each client what the server has sent it.
    void Answer(std::span<FuzzClient> clients) {
        for (size_t client = 0; client < clients.size(); ++client)
            for (std::vector<uint8_t>& datagram : std::exchange(sent[GuidOf(int(client))], {}))
                clients[client].ReadDatagram(datagram);
    }

    void Shutdown() override { inbox.clear(); }
    void Dispose() override { inbox.clear(); }
    bool ContainsGuid(uint64_t guid) const override { return guid >= 1 && guid <= uint64_t(clients); }
    std::optional<uint64_t> GetGuidByEndpoint(uint32_t address, uint16_t port) const override {
        for (int client = 0; client < clients; ++client)
            if (address == Loopback && port == PortOf(client)) return GuidOf(client);
        return std::nullopt;
    }
    void Update() override {}
    PacketPoolItemRef ReceivePacket() override {
        if (inbox.empty()) return {};
        PacketPoolItemRef next = std::move(inbox.front());
        inbox.pop_front();
        return next;
    }
    bool Send(uint64_t guid, const PacketPoolItemRef& packet, PacketPriority, PacketReliability, bool) override {
        sent[guid].emplace_back(packet->DataPtr(), packet->DataPtr() + packet->DataLength());
        return true;
    }
    void ApplyNetworkSimulator(const NetworkSimulatorParams&) override {}

private:
    const int clients;
    const Shared<PacketPool> pool = MakeShared<OutgoingPacketPool>(8);
    std::deque<PacketPoolItemRef> inbox;
    std::map<uint64_t, std::vector<std::vector<uint8_t>>> sent;
};

// Any value of the protocol's types, nested a few deep; `knownKeys` are the keys that dictionaries mostly use, so that
// most entries mean something to whoever reads them.
inline TaggedValue FuzzValue(FuzzInput& input, std::span<const uint8_t> knownKeys, int depth = 0);

inline EventDictionary FuzzDictionary(FuzzInput& input, std::span<const uint8_t> knownKeys, int depth = 0) {
    EventDictionary dictionary;
    for (int entries = input.Byte() % 6; entries > 0; --entries) {
        const uint8_t choice = input.Byte();
        const uint8_t key = choice < 200 ? knownKeys[choice % knownKeys.size()] : input.Byte();
        dictionary.Set(key, FuzzValue(input, knownKeys, depth + 1));
    }
    return dictionary;
}

inline TaggedValue FuzzValue(FuzzInput& input, std::span<const uint8_t> knownKeys, int depth) {
    switch (input.Byte() % (depth < 3 ? 11 : 8)) {
    case 0: return input.Int() % 2048;
    case 1: return input.Byte();
    case 2: return input.Float();
    case 3: return bool(input.Byte() & 1);
    case 4: {
        const auto bytes = input.Bytes(input.Byte() % 16);
        return std::string(bytes.begin(), bytes.end());
    }
    case 5: return uint32_t(input.Int());
    case 6: return int16_t(input.Int());
    case 7: return TaggedValue();
    case 8: return std::vector<float>{input.Float(), input.Float(), input.Float(), input.Float()};
    case 9: return FuzzDictionary(input, knownKeys, depth);
    default: {
        TaggedList list;
        for (int items = input.Byte() % 4; items > 0; --items) list.push_back(FuzzValue(input, knownKeys, depth + 1));
        return list;
    }
    }
}

} // namespace Torvane::Fuzzing
