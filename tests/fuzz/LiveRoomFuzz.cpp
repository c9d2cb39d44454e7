// Plays well-framed messages of three clients into a live room: the first has made it and the others have joined.
// The fuzz input chooses who says what, with which payload, and how time passes. The server runs whole, behind a
// transport of this program that hands it datagrams and keeps its answers, so each client can follow its keys.
#include "engine/core/Clock.h"
#include "fuzz/FuzzPeer.h"
#include "net/transport/serialization/PacketWriter.h"
#include "server/ServerSocket.h"

#include <array>

namespace Torvane::Fuzzing {
namespace {

constexpr int Clients = 3;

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
        peer->DeliverEvent(client, clients[size_t(client)], code, data);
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
        peer->Answer(clients);
    }

    const Shared<FuzzPeer> peer = MakeShared<FuzzPeer>(Clients);
    const Shared<PacketPool> pool = MakeShared<OutgoingPacketPool>(4);
    const Shared<InstanceServer::ServerSocket> socket;
    std::array<FuzzClient, Clients> clients;
};

// Keys that the server's handlers read.
constexpr uint8_t KnownKeys[] = {0,  1,  2,  8,  9,  11, 13, 15, 18, 20, 21, 23, 25, 26, 28, 32, 33,
                                 34, 35, 36, 37, 38, 40, 42, 43, 49, 50, 51, 52, 65, 66, 72, 73};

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
            room.Event(client, NetworkBase::MessageContentCode(input.Byte() % 51),
                       Fuzzing::FuzzDictionary(input, Fuzzing::KnownKeys));
        }
    }
    return 0;
}
