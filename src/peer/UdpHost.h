#pragma once

#include "peer/NetworkSimulator.h"
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <enet/enet.h>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace Torvane::PeerModule {

// A datagram or a notice, which owns its bytes.
struct ReceivedPacket {
    std::unique_ptr<ENetPacket, decltype(&enet_packet_destroy)> data;
    uint64_t guid;
    ENetAddress sender;
};

// One UDP socket and its connections.
class UdpHost {
public:
    static std::unique_ptr<UdpHost> CreateClient();
    static std::unique_ptr<UdpHost> CreateServer(const char* address, uint16_t port, std::string_view password,
                                                 int maxClients);
    ~UdpHost();

    uint64_t Guid() const { return guid; }
    ENetAddress Address() const { return host->address; }

    bool Connect(const char* address, uint16_t port, std::string_view password);
    void Disconnect();
    void Close(uint64_t remote);

    bool Send(uint64_t remote, std::span<const uint8_t> bytes, bool reliable);
    bool SendToAllBut(uint64_t excluded, std::span<const uint8_t> bytes, bool reliable);
    std::unique_ptr<ReceivedPacket> Receive();
    // Sleeps until a datagram arrives, a send waits to leave, the handle reads as ready, or the connections' next work
    // by the clock falls due, however far off that is; with no connection, until the time is up. While the
    // connections have such work at once, it sleeps a millisecond at most, as a poll would.
    // Whether the handle was seen ready.
    bool Wait(int wakeHandle, int timeoutMs);

    void Simulate(float loss, int minDelayMs, int delayVarianceMs);

private:
    enum Notice : uint8_t {
        Accepted = 16,
        AttemptFailed = 17,
        AlreadyConnected = 18,
        NewIncoming = 19,
        Disconnected = 21,
        Lost = 22,
        TooLong = 23,
    };

    UdpHost(ENetHost* host, bool isServer, uint32_t passwordHash);

    void Service();
    static int Intercept(ENetHost* receiver, ENetEvent* event);
    void CheckForTooLong();
    void KeepAlive();
    void OnConnected(ENetPeer& peer, uint32_t theirPasswordHash);
    void OnReceived(ENetPeer& peer, ENetPacket* packet);
    void OnDisconnected(ENetPeer& peer, bool saidSo);
    bool Queue(ENetPeer& peer, std::span<const uint8_t> bytes, bool reliable);
    // Ends the owner's sleep in Wait, if it sleeps there, for work that came from outside it.
    void WakeWaiter();
    void SayGoodbye(ENetPeer& peer);
    void DisconnectAll();
    void Forget(ENetPeer& peer, Notice notice);
    void Notify(Notice notice, uint64_t remote, const ENetAddress& address);
    // How long until something falls due by the clock alone, or -1 if nothing will.
    int MillisecondsToWork() const;

    ENetHost* const host;
    const size_t capacity;
    const bool isServer;
    const uint32_t passwordHash;
    const uint64_t guid;

    std::mutex mutex;
    ENetPeer* attempt = nullptr;
    // A remote that has gone stays here, as null, until the owner has collected the notice.
    std::unordered_map<uint64_t, ENetPeer*> remotes;
    std::deque<std::unique_ptr<ReceivedPacket>> inbox;
    // The remotes whose owner has been told that they sent more than a packet holds.
    std::unordered_set<uint64_t> toldTooLong;
    bool inPass = false;
    int undeliveredReliable = 0;
    std::optional<NetworkSimulator> simulator;

    // Raised by a send while the owner sleeps in Wait.
    const int sendSignal;
    bool waiting = false, sendSignalled = false;

    bool servicedLately = false;
    bool ending = false;
    std::condition_variable wakeKeeper;
    std::thread keeper;
};

} // namespace Torvane::PeerModule
