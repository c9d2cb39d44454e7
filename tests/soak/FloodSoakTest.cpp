#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/protocol/DataConst.h"
#include "net/transport/protocol/EventKey.h"
#include "scenarios/MatchPlay.h"
#include "support/RawDatagrams.h"
#include "support/RecordingClient.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Torvane {
namespace {

using Code = NetworkBase::MessageContentCode;
using NetworkBase::EventKey;

constexpr int HalfOpenConnects = 2000, SilentConnects = 1000, RoomSeekers = 64;

// The room request of a player that has logged in.
EventDictionary Preset() {
    return {
        {EventKey::Map, uint8_t(7)}, {EventKey::GameModeType, uint8_t(1)}, {EventKey::GameModePresetId, uint8_t(120)}};
}

// Many players log in and ask for a room at once; then come connections that never log in, more than the master has
// places for, and connections that go no further than the transport's first datagram. The services keep answering,
// and a player who comes afterwards logs in and gets a room in good time.
TEST(FloodSoak, HalfOpenAndSilentConnectsAndABurstOfRoomRequestsLeaveTheServicesAnswering) {
    Match match;
    match.Script("flood", [&] {
        const int master = std::stoi(match.Await("master port"));
        std::vector<std::unique_ptr<RecordingClient>> seekers;
        for (int i = 0; i < RoomSeekers; ++i) {
            seekers.push_back(std::make_unique<RecordingClient>());
            seekers.back()->InitializeSocket(*seekers.back(), "127.0.0.1", master);
            seekers.back()->SendEvent(
                {{EventKey::PlayerName, fmt::format("Seeker {}", i)},
                 {EventKey::BuildVersion, std::string(TORVANE_VERSION)},
                 {EventKey::NetworkApiVersion, NetworkBase::DataConst::NetworkApiVersion.ToString()}},
                Code::Connect);
        }
        // Each asks for a room as soon as it has logged in, and is answered.
        std::vector<bool> asked(seekers.size());
        WaitUntil(
            [&] {
                bool answered = true;
                for (size_t i = 0; i < seekers.size(); ++i) {
                    RecordingClient& seeker = *seekers[i];
                    seeker.Proceed();
                    if (seeker.greeted && !asked[i]) {
                        seeker.SendEvent(Preset(), Code::FindAndJoinToMatchMakingRoom);
                        asked[i] = true;
                    }
                    answered &= std::ranges::count(seeker.eventCodes, Code::JoinRoom) + seeker.errors.size() > 0;
                }
                return answered;
            },
            120);
        // More than the master has places for.
        std::vector<std::unique_ptr<NetworkLib::ClientPeer>> silent;
        for (int i = 0; i < SilentConnects; ++i) {
            silent.push_back(std::make_unique<NetworkLib::ClientPeer>());
            silent.back()->Initialize();
            silent.back()->Connect("127.0.0.1", uint16_t(master), "");
        }
        const std::vector<uint8_t> opening = OpeningDatagram();
        std::vector<int> halfOpen;
        // In waves, so that the master opens all of its places to them.
        for (int i = 0; i < HalfOpenConnects; ++i) {
            halfOpen.push_back(SendFromNewSocket(master, opening));
            if (i % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        match.Signal("flooded");
        match.Await("played");
        for (const int socket : halfOpen) close(socket);
    });
    match.Script("player", [&] {
        Player player(match.Await("config"));
        match.Await("flooded");
        // The master's places that the openings took come free within seconds; until then an attempt can fail, and
        // the player tries again.
        const double start = Clock::Seconds();
        for (bool in = false; !in;) {
            player.Network().ConnectToMasterServer();
            try {
                player.Until([&] { return player.Master().IsConnected() && Player::IsIn(Scenes::MainMenu); }, 8);
                in = true;
            } catch (const std::runtime_error&) {
                if (Clock::Seconds() - start > 45) throw;
            }
        }
        const double loggedIn = Clock::Seconds();
        player.Play();
        Log::Info("Logged in {0:.1f} s after the flood, and in a room {1:.1f} s later", loggedIn - start,
                  Clock::Seconds() - loggedIn);
        match.Signal("played");
    });
    match.Run([&] {
        const std::string config = match.Configure(5, "", "master.room_sizes=120=16\n");
        match.StartServices(config);
        match.Signal("master port", std::to_string(match.masterPort));
        match.Start("flood");
        match.Start("player");
        match.AwaitExit("player");
        match.AwaitExit("flood");
    });
}

} // namespace
} // namespace Torvane
