#include "peer/NetworkSimulator.h"

#include <algorithm>

namespace Torvane::PeerModule {

namespace {
// The interception callback takes no context.
thread_local NetworkSimulator* servicingSimulator = nullptr;
// The host's own interception, which sees each datagram that the simulator lets through.
thread_local ENetInterceptCallback passedOn = nullptr;
// Far longer than a knock takes through the loopback, even to a host that is serviced seldom.
constexpr std::chrono::milliseconds LostKnockTime(200);
} // namespace

NetworkSimulator::NetworkSimulator(float loss, int minDelayMs, int delayVarianceMs, uint64_t seed)
    : loss(loss), minDelayMs(std::max(minDelayMs, 0)), delayVarianceMs(std::max(delayVarianceMs, 0)), random(seed) {}

int NetworkSimulator::Service(ENetHost& host, ENetEvent& event) {
    KnockForDueDatagrams(host);
    servicingSimulator = this;
    passedOn = host.intercept;
    host.intercept = [](ENetHost* receiver, ENetEvent* received) {
        if (servicingSimulator->Swallows(*receiver)) return 1;
        return passedOn ? passedOn(receiver, received) : 0;
    };
    const int result = enet_host_service(&host, &event, 0);
    host.intercept = passedOn;
    return result;
}

// A host reads only from its socket. So it sends itself one byte for each datagram that is due, and the
// interception puts the datagram in that byte's place. A full socket loses knocks like any datagram: one that has not
// come back for a while is taken for lost and sent again, or its datagram would wait for good.
void NetworkSimulator::KnockForDueDatagrams(ENetHost& host) {
    ENetAddress self = host.address;
    if (self.host == ENET_HOST_ANY) self.host = ENET_HOST_TO_NET_32(INADDR_LOOPBACK);
    uint8_t knock = 0;
    const ENetBuffer buffer{&knock, 1};
    const Time now = std::chrono::steady_clock::now();
    while (!knocks.empty() && now - knocks.front() > LostKnockTime) knocks.pop_front();
    size_t due = 0;
    for (auto datagram = delayed.begin(); datagram != delayed.end() && datagram->first <= now; ++datagram) ++due;
    for (; knocks.size() < due; knocks.push_back(now)) enet_socket_send(host.socket, &self, &buffer, 1);
}

bool NetworkSimulator::Swallows(ENetHost& host) {
    if (host.receivedDataLength == 1 && host.receivedAddress.port == host.address.port) {
        if (!knocks.empty()) knocks.pop_front();
        // A knock sent again may find its datagram gone with the first.
        if (!IsDue(std::chrono::steady_clock::now())) return true;
        // Into the host's own buffer, where the knock lies: the protocol reads whole commands there, past the end
        // of a short datagram.
        const Datagram due = std::move(delayed.extract(delayed.begin()).mapped());
        std::ranges::copy(due.bytes, host.packetData[0]);
        host.receivedAddress = due.sender;
        host.receivedData = host.packetData[0];
        host.receivedDataLength = due.bytes.size();
        return false;
    }

    if (std::uniform_real_distribution<float>()(random) < loss) return true;
    const std::chrono::milliseconds delay(int64_t(minDelayMs) +
                                          std::uniform_int_distribution(0, delayVarianceMs)(random));
    if (delay.count() == 0) return false;
    delayed.emplace(std::chrono::steady_clock::now() + delay,
                    Datagram{host.receivedAddress, {host.receivedData, host.receivedData + host.receivedDataLength}});
    return true;
}

} // namespace Torvane::PeerModule
