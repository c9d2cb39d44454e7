#include "peer/UdpHost.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <enet/time.h>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace Torvane::PeerModule {

namespace {

using namespace std::chrono_literals;

constexpr uint8_t UserPacket = 134;
constexpr uint8_t MergedPacket = 135;
constexpr size_t MaxPacketSize = 65536;
constexpr size_t MaxWaitingBytes = 16 * MaxPacketSize;
constexpr int MaxEventsPerPass = 8192;

constexpr uint32_t AttemptTimeoutMs = 5000, HandshakeTimeoutMs = 2 * AttemptTimeoutMs;
constexpr uint32_t SilenceTimeoutMs = 30000;
constexpr uint32_t GoodbyeTimeoutMs = 3000;
constexpr uint32_t FirstRetryMs = 100;
constexpr auto KeepAlivePeriod = 100ms;
constexpr uint32_t LongestRetryWaitMs = 1000, RetryWaitRoundTrips = 4;
// A send waits so long in Wait for others to share its datagram, as a pass every millisecond would make them.
constexpr int SendGatheringMs = 1;
constexpr auto LingerTime = 1s;

// A client needs spare slots while its earlier connections are still saying goodbye.
constexpr size_t ClientSlots = 8;
constexpr size_t SpareSlots = 64;
// Sent with a disconnection; a time-out gives 0.
constexpr uint32_t Deliberate = 1;

uint64_t NewGuid() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

uint64_t GuidOf(const ENetPeer& peer) { return reinterpret_cast<uintptr_t>(peer.data); }

uint32_t HashPassword(std::string_view password) {
    uint32_t hash = 0;
    for (const char c : password) hash = hash * 16777619 + uint8_t(c);
    return hash;
}

void SetTimeout(ENetPeer& peer, uint32_t milliseconds) { enet_peer_timeout(&peer, 0, milliseconds, milliseconds); }

// The protocol doubles the wait before each new try of a reliable datagram, without end. Where one in five is lost,
// now and then one datagram takes so many tries that its waits add up to the silence time-out, and the connection
// ends; before that, all that follows it waits for it, for many seconds. A few round trips between tries are enough.
void BoundRetryWaits(ENetPeer& peer) {
    const uint32_t longest = std::max(LongestRetryWaitMs, RetryWaitRoundTrips * peer.roundTripTime);
    uint32_t next = peer.nextTimeout;
    for (ENetListIterator item = enet_list_begin(&peer.sentReliableCommands);
         item != enet_list_end(&peer.sentReliableCommands); item = enet_list_next(item)) {
        ENetOutgoingCommand& command = *reinterpret_cast<ENetOutgoingCommand*>(item);
        command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
        if (ENET_TIME_LESS(command.sentTime + command.roundTripTimeout, next))
            next = command.sentTime + command.roundTripTimeout;
    }
    for (ENetListIterator item = enet_list_begin(&peer.outgoingCommands); item != enet_list_end(&peer.outgoingCommands);
         item = enet_list_next(item)) {
        ENetOutgoingCommand& command = *reinterpret_cast<ENetOutgoingCommand*>(item);
        command.roundTripTimeout = std::min(command.roundTripTimeout, longest);
    }
    if (!enet_list_empty(&peer.sentReliableCommands)) peer.nextTimeout = next;
}

// The interception callback takes no context.
thread_local UdpHost* servicingHost = nullptr;

template <class Value> Value ReadAt(const uint8_t* bytes) {
    Value value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

ENetHost* OpenHost(const ENetAddress& address, size_t slots) {
    static const bool initialized = enet_initialize() == 0;
    return initialized ? enet_host_create(&address, slots, 1, 0, 0) : nullptr;
}

} // namespace

std::unique_ptr<UdpHost> UdpHost::CreateClient() {
    ENetHost* host = OpenHost({ENET_HOST_ANY, ENET_PORT_ANY}, ClientSlots);
    if (!host) return nullptr;
    host->duplicatePeers = 0; // refuses every incoming connection
    return std::unique_ptr<UdpHost>(new UdpHost(host, false, 0));
}

std::unique_ptr<UdpHost> UdpHost::CreateServer(const char* address, uint16_t port, std::string_view password,
                                               int maxClients) {
    ENetAddress bound{ENET_HOST_ANY, port};
    if (maxClients < 1 || (*address && enet_address_set_host(&bound, address) != 0)) return nullptr;
    ENetHost* host = OpenHost(bound, std::min<size_t>(maxClients, ENET_PROTOCOL_MAXIMUM_PEER_ID));
    if (!host) return nullptr;
    return std::unique_ptr<UdpHost>(new UdpHost(host, true, HashPassword(password)));
}

UdpHost::UdpHost(ENetHost* host, bool isServer, uint32_t passwordHash)
    : host(host), capacity(host->peerCount), isServer(isServer), passwordHash(passwordHash), guid(NewGuid()),
      sendSignal(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    host->maximumPacketSize = MaxPacketSize;
    host->maximumWaitingData = MaxWaitingBytes;
    if (isServer) host->intercept = &UdpHost::Intercept;
    // Every pass walks all slots, so they are opened only as they fill.
    host->peerCount = std::min(capacity, 2 * SpareSlots);
    keeper = std::thread(&UdpHost::KeepAlive, this);
}

UdpHost::~UdpHost() {
    {
        std::scoped_lock lock(mutex);
        ending = true;
    }
    wakeKeeper.notify_one();
    keeper.join();

    DisconnectAll();
    const auto deadline = std::chrono::steady_clock::now() + LingerTime;
    for (Service(); undeliveredReliable > 0 && std::chrono::steady_clock::now() < deadline; Service())
        std::this_thread::sleep_for(1ms);
    enet_host_destroy(host);
    if (sendSignal >= 0) close(sendSignal);
}

bool UdpHost::Connect(const char* address, uint16_t port, std::string_view password) {
    ENetAddress server{0, port};
    if (isServer || port == 0 || enet_address_set_host(&server, address) != 0) return false;

    std::scoped_lock lock(mutex);
    for (const auto& [remote, peer] : remotes) {
        if (!peer || peer->address.host != server.host || peer->address.port != port) continue;
        Notify(AlreadyConnected, remote, server);
        return true;
    }
    DisconnectAll();
    attempt = enet_host_connect(host, &server, 1, HashPassword(password));
    if (!attempt) return false;
    attempt->roundTripTime = FirstRetryMs;
    SetTimeout(*attempt, AttemptTimeoutMs);
    WakeWaiter();
    return true;
}

void UdpHost::Disconnect() {
    std::scoped_lock lock(mutex);
    DisconnectAll();
    enet_host_flush(host);
    WakeWaiter();
}

void UdpHost::DisconnectAll() {
    if (attempt) enet_peer_disconnect_now(std::exchange(attempt, nullptr), Deliberate);
    for (const auto& [remote, peer] : remotes)
        if (peer) SayGoodbye(*peer);
    remotes.clear();
    inbox.clear();
}

void UdpHost::Close(uint64_t remote) {
    std::scoped_lock lock(mutex);
    const auto found = remotes.find(remote);
    if (found == remotes.end() || !found->second) return;
    ENetPeer& peer = *found->second;
    Forget(peer, Disconnected);
    SayGoodbye(peer);
    WakeWaiter();
}

// The goodbye is an empty reliable packet, and its receiver hangs up. Hanging up from this side would make the
// receiver discard whatever arrived in the same pass.
void UdpHost::SayGoodbye(ENetPeer& peer) {
    peer.data = nullptr;
    SetTimeout(peer, GoodbyeTimeoutMs);
    ENetPacket* goodbye = enet_packet_create(nullptr, 0, ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(&peer, 0, goodbye) != 0) enet_packet_destroy(goodbye);
}

bool UdpHost::Send(uint64_t remote, std::span<const uint8_t> bytes, bool reliable) {
    std::scoped_lock lock(mutex);
    const auto found = remotes.find(remote);
    return found != remotes.end() && (!found->second || Queue(*found->second, bytes, reliable));
}

bool UdpHost::SendToAllBut(uint64_t excluded, std::span<const uint8_t> bytes, bool reliable) {
    std::scoped_lock lock(mutex);
    bool accepted = true;
    for (const auto& [remote, peer] : remotes)
        if (peer && remote != excluded) accepted &= Queue(*peer, bytes, reliable);
    return accepted;
}

bool UdpHost::Queue(ENetPeer& peer, std::span<const uint8_t> bytes, bool reliable) {
    if (bytes.empty()) return false;
    // Without the fragment flag a large unreliable packet would turn reliable.
    constexpr uint32_t Unreliable = ENET_PACKET_FLAG_UNSEQUENCED | ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
    ENetPacket* packet =
        enet_packet_create(bytes.data(), bytes.size(), reliable ? uint32_t(ENET_PACKET_FLAG_RELIABLE) : Unreliable);
    if (!packet) return false;
    if (reliable) {
        ++undeliveredReliable;
        packet->userData = &undeliveredReliable;
        packet->freeCallback = [](ENetPacket* freed) { --*static_cast<int*>(freed->userData); };
    }
    if (enet_peer_send(&peer, 0, packet) != 0) {
        enet_packet_destroy(packet);
        return false;
    }
    WakeWaiter();
    return true;
}

void UdpHost::WakeWaiter() {
    if (!waiting || std::exchange(sendSignalled, true)) return;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(sendSignal, &one, sizeof one);
}

std::unique_ptr<ReceivedPacket> UdpHost::Receive() {
    std::scoped_lock lock(mutex);
    if (!inPass) Service();
    inPass = !inbox.empty();
    if (!inPass) return nullptr;

    std::unique_ptr<ReceivedPacket> packet = std::move(inbox.front());
    inbox.pop_front();
    const uint8_t id = packet->data->data[0];
    if (id == Disconnected || id == Lost) {
        remotes.erase(packet->guid);
        toldTooLong.erase(packet->guid);
    }
    return packet;
}

bool UdpHost::Wait(int wakeHandle, int timeoutMs) {
    {
        std::scoped_lock lock(mutex);
        // Whatever else changes the connections without a datagram, a send, a connection or a hang-up from another
        // thread or the keeper's pass, raises the send signal, so the time to the next work is the whole sleep.
        if (const int due = MillisecondsToWork(); due >= 0) timeoutMs = due;
        if (sendSignal < 0) timeoutMs = std::min(timeoutMs, 1);
        waiting = true;
    }
    pollfd ready[] = {{host->socket, POLLIN, 0}, {wakeHandle, POLLIN, 0}, {sendSignal, POLLIN, 0}};
    poll(ready, std::size(ready), timeoutMs);
    bool woken = ready[1].revents & POLLIN;
    if ((ready[2].revents & POLLIN) && !(ready[0].revents & POLLIN) && !woken) {
        poll(ready, 2, SendGatheringMs);
        woken = ready[1].revents & POLLIN;
    }

    std::scoped_lock lock(mutex);
    waiting = false;
    if (std::exchange(sendSignalled, false)) {
        uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(sendSignal, &count, sizeof count);
    }
    return woken;
}

// Retries, acknowledgements, handshakes, pings and delayed datagrams are timed by the clock, which no socket shows. A
// reliable datagram that waits for its acknowledgement falls due only when its retry does: the acknowledgement itself
// comes through the socket. A connection with nothing on its way is pinged once it has heard nothing for a while.
int UdpHost::MillisecondsToWork() const {
    constexpr int Soon = 1;
    if (simulator || attempt || !inbox.empty() || !enet_list_empty(&host->dispatchQueue)) return Soon;
    const uint32_t now = enet_time_get();
    std::optional<int> due;
    // After a connection the host tells the others its limits, at its next pass of the bandwidth throttle.
    if (host->recalculateBandwidthLimits && host->connectedPeers > 0) {
        const uint32_t at = host->bandwidthThrottleEpoch + ENET_HOST_BANDWIDTH_THROTTLE_INTERVAL;
        due = std::max(ENET_TIME_LESS(now, at) ? int(at - now) : 0, Soon);
    }
    for (const ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
        if (peer->state == ENET_PEER_STATE_DISCONNECTED) continue;
        if (peer->state != ENET_PEER_STATE_CONNECTED || !enet_list_empty(&peer->acknowledgements) ||
            !enet_list_empty(&peer->outgoingCommands))
            return Soon;
        const uint32_t at = enet_list_empty(&peer->sentReliableCommands) ? peer->lastReceiveTime + peer->pingInterval
                                                                         : peer->nextTimeout;
        const int wait = ENET_TIME_LESS(now, at) ? int(at - now) : 0;
        due = std::min(due.value_or(wait), std::max(wait, Soon));
    }
    return due.value_or(-1);
}

void UdpHost::Simulate(float loss, int minDelayMs, int delayVarianceMs) {
    std::scoped_lock lock(mutex);
    simulator.emplace(loss, minDelayMs, delayVarianceMs, guid);
    WakeWaiter();
}

// Stands in for an owner that polls seldom, whose connections would otherwise time out.
void UdpHost::KeepAlive() {
    std::unique_lock lock(mutex);
    while (!wakeKeeper.wait_for(lock, KeepAlivePeriod, [this] { return ending; })) {
        if (!servicedLately) Service();
        servicedLately = false;
        // An owner asleep in Wait would not see what this pass took from the socket.
        if (!inbox.empty()) WakeWaiter();
    }
}

void UdpHost::Service() {
    servicedLately = true;
    if (host->peerCount < capacity && host->peers[host->peerCount - SpareSlots].state != ENET_PEER_STATE_DISCONNECTED)
        host->peerCount = std::min(capacity, host->peerCount + SpareSlots);

    for (const auto& [remote, peer] : remotes)
        if (peer) BoundRetryWaits(*peer);
    // A remote that opens a connection and goes no further would hold its place for half a minute, and a flood of
    // them every place. A client gives up its own attempt far sooner; the handshake keeps trying often enough to get
    // through a lossy link within its time.
    for (ENetPeer* peer = host->peers; peer < host->peers + host->peerCount; ++peer) {
        if (peer->state != ENET_PEER_STATE_ACKNOWLEDGING_CONNECT) continue;
        if (peer->timeoutMaximum != HandshakeTimeoutMs) SetTimeout(*peer, HandshakeTimeoutMs);
        BoundRetryWaits(*peer);
    }

    servicingHost = this;
    ENetEvent event;
    for (int i = 0; i < MaxEventsPerPass; ++i) {
        if ((simulator ? simulator->Service(*host, event) : enet_host_service(host, &event, 0)) <= 0) return;
        if (event.type == ENET_EVENT_TYPE_CONNECT) OnConnected(*event.peer, event.data);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) OnReceived(*event.peer, event.packet);
        if (event.type == ENET_EVENT_TYPE_DISCONNECT) OnDisconnected(*event.peer, event.data == Deliberate);
    }
}

int UdpHost::Intercept(ENetHost*, ENetEvent*) {
    servicingHost->CheckForTooLong();
    return 0;
}

// The protocol refuses a fragment of a message longer than a packet holds without a word, and leaves it
// unacknowledged, so that the sender's reliable messages wait behind it until the connection times out. The owner
// hears of it here, once for each remote, to end the connection at once. Only what the protocol itself would take as
// the remote's counts: the datagram comes from the remote's address, in its session.
void UdpHost::CheckForTooLong() {
    const uint8_t* const data = host->receivedData;
    const size_t length = host->receivedDataLength;
    if (length < sizeof(uint16_t)) return;
    const uint16_t header = ENET_NET_TO_HOST_16(ReadAt<uint16_t>(data));
    const uint16_t peerId = header & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
    const unsigned session = (header & ENET_PROTOCOL_HEADER_SESSION_MASK) >> ENET_PROTOCOL_HEADER_SESSION_SHIFT;
    if ((header & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) || peerId >= host->peerCount) return;
    const ENetPeer& peer = host->peers[peerId];
    const uint64_t remote = GuidOf(peer);
    if (!remote || peer.state != ENET_PEER_STATE_CONNECTED || session != peer.incomingSessionID ||
        peer.address.host != host->receivedAddress.host || peer.address.port != host->receivedAddress.port ||
        toldTooLong.contains(remote))
        return;

    size_t at = (header & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : sizeof(uint16_t);
    while (at + sizeof(ENetProtocolCommandHeader) <= length) {
        const uint8_t number = data[at] & ENET_PROTOCOL_COMMAND_MASK;
        const size_t size = number < ENET_PROTOCOL_COMMAND_COUNT ? enet_protocol_command_size(data[at]) : 0;
        if (size == 0 || at + size > length) return;
        ENetProtocol command;
        std::memcpy(&command, data + at, size);
        at += size;
        switch (number) {
        case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
            if (ENET_NET_TO_HOST_32(command.sendFragment.totalLength) > host->maximumPacketSize) {
                toldTooLong.insert(remote);
                return Notify(TooLong, remote, peer.address);
            }
            at += ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
            break;
        case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: at += ENET_NET_TO_HOST_16(command.sendReliable.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: at += ENET_NET_TO_HOST_16(command.sendUnreliable.dataLength); break;
        case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
            at += ENET_NET_TO_HOST_16(command.sendUnsequenced.dataLength);
            break;
        default: break;
        }
    }
}

void UdpHost::OnConnected(ENetPeer& peer, uint32_t theirPasswordHash) {
    if (ending || (isServer && theirPasswordHash != passwordHash)) return enet_peer_disconnect_now(&peer, Deliberate);
    attempt = nullptr;
    SetTimeout(peer, SilenceTimeoutMs);
    // The throttle would drop most unreliable packets after any rise in latency.
    enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    const uint64_t remote = NewGuid();
    peer.data = reinterpret_cast<void*>(uintptr_t(remote));
    remotes[remote] = &peer;
    Notify(isServer ? NewIncoming : Accepted, remote, peer.address);
}

void UdpHost::OnReceived(ENetPeer& peer, ENetPacket* packet) {
    ReceivedPacket received{{packet, enet_packet_destroy}, GuidOf(peer), peer.address};
    if (packet->dataLength == 0) {
        Forget(peer, Disconnected);
        // A client that says goodbye closes its socket at once, and the system may hand its port to the next client
        // that opens one. An answer from here would reach that newcomer and end its connection attempt unheard.
        if (isServer) return enet_peer_reset(&peer);
        enet_peer_disconnect_now(&peer, Deliberate);
        return;
    }
    // Any other first byte would pass for a notice.
    const bool isUserData = packet->data[0] == UserPacket || packet->data[0] == MergedPacket;
    if (isUserData && received.guid) inbox.push_back(std::make_unique<ReceivedPacket>(std::move(received)));
}

void UdpHost::OnDisconnected(ENetPeer& peer, bool saidSo) {
    if (&peer != attempt) return Forget(peer, saidSo ? Disconnected : Lost);
    attempt = nullptr;
    Notify(AttemptFailed, 0, peer.address);
}

void UdpHost::Forget(ENetPeer& peer, Notice notice) {
    const uint64_t remote = GuidOf(peer);
    if (!remote) return;
    peer.data = nullptr;
    remotes[remote] = nullptr;
    Notify(notice, remote, peer.address);
}

void UdpHost::Notify(Notice notice, uint64_t remote, const ENetAddress& address) {
    ReceivedPacket packet{{enet_packet_create(&notice, 1, 0), enet_packet_destroy}, remote, address};
    if (packet.data) inbox.push_back(std::make_unique<ReceivedPacket>(std::move(packet)));
}

} // namespace Torvane::PeerModule
