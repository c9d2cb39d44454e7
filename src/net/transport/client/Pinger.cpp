#include "net/transport/client/Pinger.h"

#include "engine/core/Clock.h"
#include "engine/platform/RepeatingTimer.h"
#include "net/transport/messages/DataSender.h"
#include <algorithm>

namespace Torvane::NetworkBase {

namespace {

constexpr double PingPollPeriod = 0.001;
constexpr double PingPhaseTimeout = 5;
constexpr double NoPing = -1;
constexpr int PingPoolSize = 4;

} // namespace

Pinger::Pinger() : pingerPacketPool(MakeShared<NetworkLib::OutgoingPacketPool>(PingPoolSize)) {}
Pinger::~Pinger() = default;

void Pinger::Ping(const ComparableEndPoint& server, PingCallback onResult) {
    if (running) return;
    pingTask.reset();
    // A server that listens on every address answers its own process from the loopback one.
    target = server.Address() ? server : ComparableEndPoint::Parse("127.0.0.1", server.Port());
    callback = std::move(onResult);
    phase = Phase::Starting;
    running = true;
    pingTask = std::make_unique<RepeatingTimer>(PingPollPeriod, RepeatingTimer::UntilDone(), [this] {
        Step();
        return !running;
    });
}

void Pinger::FinishPingTask() {
    pingTask.reset();
    pingerNetPeer.reset();
    running = false;
}

void Pinger::Step() {
    if (phase == Phase::Starting) OpenConnection();
    pingerNetPeer->Update();
    const bool replied = TakeReply();
    const double elapsed = Clock::Seconds() - startTime;

    if (phase == Phase::Connecting && pingerNetPeer->Connected())
        SendPing();
    else if (phase == Phase::AwaitingReply && replied)
        Report(elapsed * 1000);
    else if (elapsed >= PingPhaseTimeout || (phase == Phase::AwaitingReply && !pingerNetPeer->Connected()))
        Report(NoPing);
}

void Pinger::OpenConnection() {
    if (pingerNetPeer) pingerNetPeer->Update();
    // Only a live connection to the same server is kept; any other is replaced, so a server that comes back is heard.
    if (!pingerNetPeer || !pingerNetPeer->Connected() || pingerNetPeer->ServerInfo().EndPoint() != target) {
        pingerNetPeer = std::make_unique<NetworkLib::ClientPeer>();
        pingerNetPeer->Initialize();
        pingerNetPeer->Connect(target.AddressText(), target.Port(), "");
    }
    phase = Phase::Connecting;
    startTime = Clock::Seconds();
}

void Pinger::SendPing() {
    const NetworkLib::PooledPacket packet(pingerPacketPool);
    packet->FromUserBytes(DataSender::EncodeEvent("", MessageContentCode::Ping));
    phase = Phase::AwaitingReply;
    startTime = Clock::Seconds();
    pingerNetPeer->Send(packet, NetworkLib::PacketPriority::Medium, NetworkLib::PacketReliability::Unreliable);
    pingerNetPeer->Update();
}

// The reply is not deciphered: anything but zeros counts.
bool Pinger::TakeReply() {
    bool replied = false;
    while (const PacketPoolItemRef packet = pingerNetPeer->ReceivePacket())
        replied |= std::ranges::any_of(packet->UserData(), [](uint8_t byte) { return byte != 0; });
    return replied;
}

void Pinger::Report(double ping) {
    // Cleared first, so that the owner may ask for the next ping as soon as it has heard of this one.
    running = false;
    callback(ping);
}

} // namespace Torvane::NetworkBase
