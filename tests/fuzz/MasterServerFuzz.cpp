// Plays messages of three clients into the master server: two players and an instance, each of whom has connected,
// and the instance has taken the first player's room. The fuzz input chooses who says what, with which payload, what
// the instance manager reports and how time passes. The master runs whole, behind a transport of this program.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzPeer.h"
#include "services/MasterServer.h"

#include <array>
#include <cstdlib>
#include <filesystem>

namespace Torvane::Fuzzing {
namespace {

constexpr int Clients = 3;
constexpr int Instance = 2;
const char* const Password = "instance password";

// Starts nothing: every room gets a ticket at once, and the instance of the input's choice can claim it.
class TicketLauncher final : public Services::InstanceLauncher {
public:
    std::optional<Services::InstanceTicket> Launch(const Services::InstanceOrder& order) override {
        if (order.roomId % 5 == 4) return std::nullopt;
        return Services::InstanceTicket{"instance-" + std::to_string(order.roomId), Password, "127.0.0.1",
                                        30000 + order.roomId};
    }
};

class Master {
public:
    Master() : master(launcher, peer) {
        for (int client = 0; client < Clients; ++client)
            Event(client, MessageContentCode::Connect,
                  {{EventKey::NetworkApiVersion, "3.3"},
                   {EventKey::BuildVersion, "1.0"},
                   {EventKey::DeviceId, "device"},
                   {EventKey::PlayerName, "player"},
                   {EventKey::AccessPassword, client == Instance ? Password : ""}});
        Event(0, MessageContentCode::FindAndJoinToMatchMakingRoom, {{EventKey::GameModePresetId, uint8_t(1)}});
        Event(Instance, MessageContentCode::JoinInstanceServerPeerToRoom, {{EventKey::RoomId, 1}});
        master.OnInstanceReady("instance-1");
        Pass();
    }

    void Event(int client, MessageContentCode code, const EventDictionary& data) {
        peer->DeliverEvent(client, clients[size_t(client)], code, data);
        Pass();
    }

    void Raw(int client, std::span<const uint8_t> bytes) {
        peer->Deliver(client, bytes);
        Pass();
    }

    void Tick(double seconds) {
        SteppedClock::Advance(seconds);
        Pass();
    }

    void InstanceReady(int room) { master.OnInstanceReady("instance-" + std::to_string(room)); }
    void InstanceGone(int room) { master.OnInstanceGone("instance-" + std::to_string(room)); }

    void Check() const {
        for (const auto& [id, room] : master.Rooms())
            if (room.players.size() > room.maxPlayers || room.playerIds.size() != room.players.size()) abort();
    }

private:
    void Pass() {
        master.Step();
        SteppedClock::Advance(0.001);
        peer->Answer(clients);
    }

    TicketLauncher launcher;
    const Shared<FuzzPeer> peer = MakeShared<FuzzPeer>(Clients);
    Services::MasterServer master;
    std::array<FuzzClient, Clients> clients;
};

// Keys that the master's handlers read.
constexpr uint8_t KnownKeys[] = {uint8_t(EventKey::NetworkApiVersion),
                                 uint8_t(EventKey::BuildVersion),
                                 uint8_t(EventKey::DeviceId),
                                 uint8_t(EventKey::PlayerName),
                                 uint8_t(EventKey::AccessPassword),
                                 uint8_t(EventKey::GameModePresetId),
                                 uint8_t(EventKey::Map),
                                 uint8_t(EventKey::GameModeType),
                                 uint8_t(EventKey::RoomCreationType),
                                 uint8_t(EventKey::RoomId),
                                 uint8_t(EventKey::RoomName),
                                 uint8_t(EventKey::MaxPlayers),
                                 uint8_t(EventKey::Players),
                                 uint8_t(EventKey::Statistics),
                                 uint8_t(EventKey::SessionId)};

} // namespace
} // namespace Torvane::Fuzzing

using namespace Torvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    Log::SetConsoleLevel(LogLevel::Error);
    // Statistics that an instance sends are written where nothing else lives.
    const std::filesystem::path state = std::filesystem::temp_directory_path() / "torvane-master-fuzz";
    std::filesystem::create_directories(state);
    setenv("XDG_STATE_HOME", state.c_str(), 1);
    static SteppedClock clock;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::FuzzInput input(data, size);
    Fuzzing::Master master;
    for (int step = 0; step < 64 && !input.IsEmpty(); ++step) {
        const uint8_t op = input.Byte();
        const int client = input.Byte() % Fuzzing::Clients;
        switch (op % 10) {
        case 5: master.Tick(input.Byte() / 4.0); break;
        case 6: master.Raw(client, input.Bytes(input.Byte())); break;
        case 7: master.InstanceReady(input.Byte() % 4); break;
        case 8: master.InstanceGone(input.Byte() % 4); break;
        default:
            master.Event(client, NetworkBase::MessageContentCode(input.Byte() % 64),
                         Fuzzing::FuzzDictionary(input, Fuzzing::KnownKeys));
        }
        master.Check();
    }
    return 0;
}
