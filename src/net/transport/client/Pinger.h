#pragma once

#include "net/transport/ComparableEndPoint.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include <atomic>
#include <functional>
#include <memory>

namespace Torvane {
class RepeatingTimer;
}

namespace Torvane::NetworkBase {

// Measures round trips, one at a time, over a connection of its own that it keeps between pings.
class Pinger {
public:
    // Gets the milliseconds, or -1 without an answer, on the ping's own thread.
    using PingCallback = std::function<void(double)>;

    Pinger();
    ~Pinger();

    // Does nothing while an earlier ping is running.
    void Ping(const ComparableEndPoint& server, PingCallback callback);
    // Abandons a running ping and closes the connection.
    void FinishPingTask();

private:
    enum class Phase { Starting, Connecting, AwaitingReply };

    void Step();
    void OpenConnection();
    void SendPing();
    bool TakeReply();
    void Report(double ping);

    ComparableEndPoint target;
    PingCallback callback;
    Phase phase = Phase::Starting;
    double startTime = 0; // of the phase
    std::atomic<bool> running = false;
    Shared<NetworkLib::PacketPool> pingerPacketPool;
    std::unique_ptr<NetworkLib::ClientPeer> pingerNetPeer;
    std::unique_ptr<RepeatingTimer> pingTask;
};

} // namespace Torvane::NetworkBase
