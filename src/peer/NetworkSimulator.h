#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <enet/enet.h>
#include <map>
#include <random>
#include <vector>

namespace Torvane::PeerModule {

// Loses and delays the raw datagrams that reach a host, before the protocol sees them.
class NetworkSimulator {
public:
    NetworkSimulator(float loss, int minDelayMs, int delayVarianceMs, uint64_t seed);

    // Runs one service pass of the host with the simulator in the way.
    int Service(ENetHost& host, ENetEvent& event);

private:
    using Time = std::chrono::steady_clock::time_point;

    struct Datagram {
        ENetAddress sender;
        std::vector<uint8_t> bytes;
    };

    void KnockForDueDatagrams(ENetHost& host);
    bool Swallows(ENetHost& host);
    bool IsDue(Time now) const { return !delayed.empty() && delayed.begin()->first <= now; }

    float loss;
    int minDelayMs;
    int delayVarianceMs;
    std::mt19937 random;
    std::multimap<Time, Datagram> delayed;
    // When each knock that has not come back yet was sent, oldest first.
    std::deque<Time> knocks;
};

} // namespace Torvane::PeerModule
