// Plays well-framed messages of three clients into a live room: the first has made it and the others have joined.
// The fuzz input chooses who says what, with which payload, and how time passes. The server runs whole, behind a
// transport of this program that hands it datagrams and keeps its answers, so each client can follow its keys.
#include "engine/core/Clock.h"
#include "fuzz/FuzzInput.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/serialization/PacketWriter.h"
#include "server/ServerSocket.h"

#include <array>
#include <deque>
#include <map>

namespace Torvane::Fuzzing {
namespace {

using namespace NetworkLib;
using namespace NetworkBase;

constexpr int Clients = 3;
constexpr uint32_t Loopback = 0x0100007F;

uint64_t GuidOf(int client) { return uint64_t(client) + 1; }
uint16_t PortOf(int client) { return uint16_t(40000 + client); }

// A server transport whose remotes are the clients of this program.
class FuzzPeer final : public IServerPeer {
public:
    void Deliver(int client, std::span<const uint8_t> message) {
        PooledPacket packet(pool);
        if (!packet->FromUserBytes(message)) return;
        packet->OverrideSender({GuidOf(client), Loopback, PortOf(client), {}});
        inbox.push_back(std::move(packet));
    }

    std::vector<std::vector<uint8_t>> TakeSent(int client) { return std::exchange(sent[GuidOf(client)], {}); }

    void Shutdown() override { inbox.clear(); }
    void Dispose() override { inbox.clear(); }
    bool ContainsGuid(uint64_t guid) const override { return guid >= 1 && guid <= Clients; }
    std::optional<uint64_t> GetGuidByEndpoint(uint32_t address, uint16_t port) const override {
        for (int client = 0; client < Clients; ++client)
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
    const Shared<PacketPool> pool = MakeShared<OutgoingPacketPool>(8);
    std::deque<PacketPoolItemRef> inbox;
    std::map<uint64_t, std::vector<std::vector<uint8_t>>> sent;
};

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
};

class LiveRoom {
public:
    LiveRoom() : socket(MakeShared<InstanceServer::ServerSocket>(InstanceServer::ServerOptions{}, peer)) {
        for (int client = 0; client < Clients; ++client)
            Event(client, MessageContentCode::Connect,
                  {{EventKey::NetworkApiVersion, "3.3"},
                   {EventKey::BuildVersion, "1.0"},
                   {EventKey::DeviceId, "device"},
                   {EventKey::MasterServerPlayerId, client}});
        Event(0, MessageContentCode::CreateOrJoinRoom,
              {{EventKey::RoomCreationType, 0},
               {EventKey::RoomName, "arena"},
               {EventKey::MaxPlayers, uint8_t(8)},
               {EventKey::StartGameDelay, 2.f},
               {EventKey::GameModeType, uint8_t(1)},
               {EventKey::GameModePresetId, uint8_t(1)},
               {EventKey::Map, uint8_t(1)},
               {EventKey::PlayArea, std::vector<float>{0, 2000, 0, 2000}},
               {EventKey::PlayerCustomParameters, EventDictionary()},
               {EventKey::RoomCustomParameters, EventDictionary()}});
        for (int client = 1; client < Clients; ++client)
            Event(client, MessageContentCode::CreateOrJoinRoom,
                  {{EventKey::RoomCreationType, 1},
                   {EventKey::RoomId, 1},
                   {EventKey::PlayerCustomParameters, EventDictionary()}});
    }

    ~LiveRoom() { socket->ShutDown(); }

    void Event(int client, MessageContentCode code, const EventDictionary& data) {
        const FuzzClient& sender = clients[size_t(client)];
        peer->Deliver(client, DataSender::EncodeEvent(data, code, sender.sessionId, *sender.keys.EventEncryptionKey()));
        Pass();
    }

    void Regular(int client, std::span<const uint8_t> record) {
        const FuzzClient& sender = clients[size_t(client)];
        PooledPacket packet(pool);
        PacketWriter(*packet).Write(record);
        DataHandler::SerializePacket(*packet, MessageTypeCode::RegularData, MessageContentCode::RegularMessage,
                                     sender.sessionId, *sender.keys.RegularDataEncryptionKey());
        EncryptionHandler::Encrypt(packet->UserData(), KeyController::CommonEncryptionKey());
        peer->Deliver(client, packet->UserData());
        Pass();
    }

    void Raw(int client, std::span<const uint8_t> bytes) {
        peer->Deliver(client, bytes);
        Pass();
    }

    void Tick(double seconds) {
        SteppedClock::Advance(seconds);
        socket->Context().timer.OnTimedEvent();
        Pass();
    }

private:
    // Lets the server handle what has arrived and run its tasks; then each client reads its answers.
    void Pass() {
        socket->ReceiveDataLoopIteration();
        SteppedClock::Advance(0.001);
        for (int client = 0; client < Clients; ++client)
            for (std::vector<uint8_t>& datagram : peer->TakeSent(client)) ReadDatagram(client, datagram);
    }

    void ReadDatagram(int client, std::span<uint8_t> datagram) {
        if (datagram.empty()) return;
        const std::span<uint8_t> userData = datagram.subspan(1);
        if (datagram[0] != uint8_t(MessageID::ID_USER_MERGED_PACKET_ENUM))
            return clients[size_t(client)].Read(userData);
        for (size_t offset = 0; offset + 3 <= userData.size();) {
            const size_t length =
                std::min<size_t>(userData[offset] | userData[offset + 1] << 8, userData.size() - offset - 3);
            clients[size_t(client)].Read(userData.subspan(offset + 3, length));
            offset += 3 + length;
        }
    }

    const Shared<FuzzPeer> peer = MakeShared<FuzzPeer>();
    const Shared<PacketPool> pool = MakeShared<OutgoingPacketPool>(4);
    const Shared<InstanceServer::ServerSocket> socket;
    std::array<FuzzClient, Clients> clients;
};

// Keys that the server's handlers read, so that most entries mean something to it.
constexpr uint8_t KnownKeys[] = {0,  1,  2,  8,  9,  11, 13, 15, 18, 20, 21, 23, 25, 26, 28, 32, 33,
                                 34, 35, 36, 37, 38, 40, 42, 43, 49, 50, 51, 52, 65, 66, 72, 73};

TaggedValue FuzzValue(FuzzInput& input, int depth);

EventDictionary FuzzDictionary(FuzzInput& input, int depth) {
    EventDictionary dictionary;
    for (int entries = input.Byte() % 6; entries > 0; --entries) {
        const uint8_t choice = input.Byte();
        const uint8_t key = choice < 200 ? KnownKeys[choice % std::size(KnownKeys)] : input.Byte();
        dictionary.Set(key, FuzzValue(input, depth + 1));
    }
    return dictionary;
}

TaggedValue FuzzValue(FuzzInput& input, int depth) {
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
    case 9: return FuzzDictionary(input, depth);
    default: {
        TaggedList list;
        for (int items = input.Byte() % 4; items > 0; --items) list.push_back(FuzzValue(input, depth + 1));
        return list;
    }
    }
}

} // namespace
} // namespace Torvane::Fuzzing

using namespace Torvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    // Time passes only as the input says, and tasks run in order.
    static SteppedClock clock;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::FuzzInput input(data, size);
    Fuzzing::LiveRoom room;
    for (int step = 0; step < 64 && !input.IsEmpty(); ++step) {
        const uint8_t op = input.Byte();
        const int client = input.Byte() % Fuzzing::Clients;
        switch (op % 8) {
        case 4: room.Regular(client, input.Bytes(input.Byte())); break;
        case 5: room.Tick(input.Byte() / 8.0); break;
        case 6: room.Raw(client, input.Bytes(input.Byte())); break;
        default:
            room.Event(client, NetworkBase::MessageContentCode(input.Byte() % 51), Fuzzing::FuzzDictionary(input, 0));
        }
    }
    return 0;
}
