// The instance server's relay of regular data under a full room: sixty clients on loopback, each sending one record
// twenty times a second, all seeing all. The yardstick is a bare ENet host that forwards the same datagrams to every
// other client, flushing every 10 ms. Each server runs in a child process of its own, so that its processor time
// is its own; the clients run here, on one thread.
#include "benchmarks/Bench.h"
#include "engine/core/Clock.h"
#include "net/transport/ConsoleLogger.h"
#include "net/transport/messages/DataHandler.h"
#include "net/transport/messages/DataSender.h"
#include "net/transport/messages/EncryptionHandler.h"
#include "net/transport/messages/KeyController.h"
#include "net/transport/packets/PacketPools.h"
#include "net/transport/peers/ClientPeer.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"
#include "server/ServerApplication.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <enet/enet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Torvane {
namespace {

using namespace NetworkLib;
using namespace NetworkBase;
using namespace std::chrono_literals;
using Code = MessageContentCode;
using SteadyClock = std::chrono::steady_clock;

// Each record goes to 59 others, so at full rate the server sends out 60 × 20 × 59 = 70,800
// records a second.
constexpr int ClientCount = 60;
constexpr auto SendPeriod = 50ms;
constexpr auto Warmup = 2s;
constexpr auto Window = 6s;

int64_t NowNs() { return SteadyClock::now().time_since_epoch().count(); }

// User and system time of all threads of the calling process, so it has to be called in the child
// to measure the server.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A server in a child process, which measures its own processor time between two words from the parent.
class ChildServer {
public:
    // The child runs the server inside this constructor and never returns from it; only the parent
    // goes on. Build it before the run's clients, or the child would inherit their sockets.
    template <class Serve> explicit ChildServer(Serve serve) {
        int toChild[2], toParent[2];
        if (pipe(toChild) != 0 || pipe(toParent) != 0) throw std::runtime_error("no pipe");
        pid = fork();
        if (pid < 0) throw std::runtime_error("no fork");
        if (pid == 0) {
            // In either process commands is the end to read from and answers the end to write to,
            // so the parent's commands carry the child's replies.
            commands = toChild[0];
            answers = toParent[1];
            serve(*this);
            // _exit skips the destructors and exit handlers copied from the parent, and does not
            // write out its buffered output a second time.
            _exit(0);
        }
        commands = toParent[0];
        answers = toChild[1];
        // With the child's ends closed here, a child that dies ends the pipe, and the read in
        // StopMeasuring fails instead of waiting for ever.
        close(toChild[0]);
        close(toParent[1]);
    }

    ~ChildServer() {
        // Waits for the child to end, so that the servers of successive runs do not share the
        // machine.
        Say('q');
        waitpid(pid, nullptr, 0);
    }

    // The parent's side.
    void StartMeasuring() { Say('m'); }
    // Blocks until the child answers, and the clients stand still meanwhile. The double crosses as
    // raw bytes, which works because both processes are the same program.
    double StopMeasuring() {
        Say('s');
        double cpu = 0;
        if (read(commands, &cpu, sizeof cpu) != sizeof cpu) throw std::runtime_error("the server said nothing");
        return cpu;
    }

    // The child's side: answers the words while the server runs on other threads, or in the given loop.
    bool Answer(bool wait) {
        pollfd request{commands, POLLIN, 0};
        // With wait the thread sleeps until a word comes; without it the call returns at once. A
        // failed or interrupted poll counts as no word, and the server goes on.
        if (poll(&request, 1, wait ? -1 : 0) <= 0) return true;
        char word = 'q';
        if (read(commands, &word, 1) != 1) return false;
        // This reading is the zero of the measurement, so start-up, joining and warm-up stay out
        // of it.
        if (word == 'm') started = ProcessCpuSeconds();
        if (word == 's') {
            const double cpu = ProcessCpuSeconds() - started;
            if (write(answers, &cpu, sizeof cpu) != sizeof cpu) return false;
        }
        return word != 'q';
    }

private:
    void Say(char word) {
        if (write(answers, &word, 1) != 1) throw std::runtime_error("the server has gone");
    }

    pid_t pid = -1;
    int commands = -1, answers = -1;
    double started = 0;
};

// Forwards every datagram to every other client, flushing every 10 ms: the least that a relay can cost.
void ServeBare(ChildServer& child, int port) {
    if (enet_initialize() != 0) return;
    ENetAddress address{};
    enet_address_set_host(&address, "127.0.0.1");
    address.port = uint16_t(port);
    ENetHost* host = enet_host_create(&address, ClientCount + 4, 1, 0, 0);
    if (!host) return;
    std::vector<ENetPeer*> peers;
    // Each round is due 10 ms after the last one was due, not after it ended, so a late round is
    // followed by quicker ones and the rate holds.
    for (auto next = SteadyClock::now(); child.Answer(false); next += 10ms) {
        std::this_thread::sleep_until(next);
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                // A deceleration of 0 keeps ENet's throttle from falling when round trips grow.
                // Otherwise ENet would itself drop unreliable packets, and these would count as
                // losses.
                enet_peer_throttle_configure(event.peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                             ENET_PEER_PACKET_THROTTLE_SCALE, 0);
                peers.push_back(event.peer);
            } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
                std::erase(peers, event.peer);
            } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                if (event.packet->dataLength > 0)
                    for (ENetPeer* peer : peers)
                        if (peer != event.peer) enet_peer_send(peer, 0, event.packet);
                // Each send above queues the same packet and adds a reference, and ENet frees it
                // when the last one goes. A packet queued to nobody, as when a single client is
                // connected, has none and must be freed here.
                if (event.packet->referenceCount == 0) enet_packet_destroy(event.packet);
            }
        }
        enet_host_flush(host);
    }
    enet_host_destroy(host);
}

void ServeRelay(ChildServer& child, int port) {
    InstanceServer::ServerApplication::Start("127.0.0.1", port, {.EmptyRoomLifetime = 600});
    while (child.Answer(true)) {
    }
    InstanceServer::ServerApplication::Stop();
}

// A client that speaks the protocol over a bare transport peer, polled by the bench's one thread.
class BenchClient {
public:
    bool Connect(int port) {
        return peer.Initialize() && peer.Connect("127.0.0.1", uint16_t(port), "") && peer.WaitForConnected(5000);
    }

    // The Connect event goes out with session 0 and the key the controller starts with; the
    // replies handled in Read then set the session and the keys.
    void SendEvent(const EventDictionary& data, Code code) {
        const PooledPacket packet = PooledPacket::FromDefaultPool();
        packet->FromUserBytes(DataSender::EncodeEvent(data, code, sessionId, *keys.EventEncryptionKey()));
        peer.Send(packet, PacketPriority::Medium, PacketReliability::Reliable);
    }

    // One view, the player's object, with its position; its time stamp goes in the record's server time.
    void SendRecord(int64_t stamp) {
        const PooledPacket packet = PooledPacket::FromDefaultPool();
        PacketWriter writer(*packet);
        // Read takes the sender's id and then the stamp in this same order, so the two methods
        // must change together.
        writer.Write(uint16_t(netId));
        writer.WriteDateTime(stamp);
        writer.Write(uint8_t(1));
        writer.Write(uint16_t(bodyId));
        writer.Write(uint8_t(0));
        writer.Write(uint8_t(0x07));
        writer.Write(uint8_t(0));
        for (const float coordinate : {position.x, position.y, position.z})
            writer.Write(std::bit_cast<uint32_t>(coordinate));
        writer.Write(uint8_t(0));
        // The record's own key is applied first and the common key over it. Read takes them off in
        // reverse, as it looks at the message type only after the common key is undone.
        DataHandler::SerializePacket(*packet, MessageTypeCode::RegularData, Code::RegularMessage, sessionId,
                                     *keys.RegularDataEncryptionKey());
        EncryptionHandler::Encrypt(packet->UserData(), KeyController::CommonEncryptionKey());
        peer.Send(packet, PacketPriority::Medium, PacketReliability::Unreliable);
    }

    // Reads what has come; each record's age goes to the latencies when it was sent inside the window.
    void Poll(int64_t windowStart, int64_t windowEnd, std::vector<double>& latencies) {
        peer.Update();
        while (const PacketPoolItemRef root = peer.ReceivePacket()) {
            if (!root->IsMergedPacket()) {
                Read(*root, windowStart, windowEnd, latencies);
                continue;
            }
            // A merged packet holds several messages. One that cannot be split is passed over, and
            // its records show up as lost.
            if (root->SplitMergedPacket(subPackets))
                for (Packet* sub : subPackets) Read(*sub, windowStart, windowEnd, latencies);
        }
    }

    ClientPeer peer;
    KeyController keys;
    uint32_t sessionId = 0;
    int netId = 0, bodyId = 0, instantiationId = 0;
    Point3 position;
    bool joined = false;
    int64_t received = 0;

private:
    void Read(Packet& message, int64_t windowStart, int64_t windowEnd, std::vector<double>& latencies) {
        EncryptionHandler::Decrypt(message.UserData(), KeyController::CommonEncryptionKey());
        const MessageTypeCode type = DataHandler::GetMessageTypeFlag(message.UserData());
        if (type == MessageTypeCode::RegularData) {
            auto reader = DataHandler::DeserializePacket(message, *keys.RegularDataEncryptionKey());
            if (!reader) return;
            reader->ReadUShort();
            const int64_t stamp = reader->ReadDateTime();
            // The stamp decides, not the time of arrival, by the same test as Drive's count of
            // what was sent. A record sent just before the end still counts when it comes later.
            if (stamp < windowStart || stamp >= windowEnd) return;
            ++received;
            latencies.push_back(double(NowNs() - stamp) / 1e6);
        } else if (type == MessageTypeCode::Event) {
            const auto data = DataHandler::Deserialize(message.UserData(), *keys.EventEncryptionKey());
            if (!data) return;
            // Readable only once the message is open.
            const Code code = DataHandler::GetContentCode(message.UserData());
            if (code == Code::Connect) {
                sessionId = data->Get<uint32_t>(EventKey::SessionId);
                keys.InitializeEventEncryptionKey(data->Get<std::vector<uint8_t>>(EventKey::KeyPart));
            } else if (code == Code::CreateOrJoinRoom) {
                netId = data->Get<int>(EventKey::PlayerId);
                keys.InitializeRegularDataEncryptionKey(data->Get<std::vector<uint8_t>>(EventKey::KeyPart));
                joined = true;
            } else if (code == Code::InstantiateNetworkObject && data->Get<int>(EventKey::OwnerId) == netId &&
                       data->Get<int>(EventKey::InstantiationId) == instantiationId) {
                // The objects of the other clients carry instantiation id 1 as well, so it is the
                // owner that tells them apart.
                bodyId = data->Get<int>(EventKey::NetworkObjectId);
            }
        }
    }

    std::vector<Packet*> subPackets;
};

struct RunResult {
    double serverCpuSeconds = 0, p99Ms = 0;
    int64_t lost = 0;
};

// Polls all the clients made so far, not just the one that is joining, so that those already in
// the room keep reading what the server sends them.
template <class Condition> void PollUntil(std::vector<std::unique_ptr<BenchClient>>& clients, Condition done) {
    // The window from 0 to 0 admits no stamp, so this stays empty and no client's count moves.
    std::vector<double> ignored;
    for (const auto deadline = SteadyClock::now() + 20s; !done();) {
        if (SteadyClock::now() > deadline) throw std::runtime_error("the clients did not get into the room");
        for (auto& client : clients) client->Poll(0, 0, ignored);
        std::this_thread::sleep_for(1ms);
    }
}

// Sends at twenty hertz, spread over the period, and counts what arrives of the records sent in the window.
RunResult Drive(ChildServer& server, std::vector<std::unique_ptr<BenchClient>>& clients) {
    std::vector<double> latencies;
    // Room for 576,000 figures against the 60 × 59 × 20 × 6 = 424,800 expected, so that the list
    // need not grow while latencies are being taken.
    latencies.reserve(size_t(ClientCount) * ClientCount * 20 * 8);
    const auto start = SteadyClock::now();
    const int64_t windowStart = (start + Warmup).time_since_epoch().count();
    const int64_t windowEnd = (start + Warmup + Window).time_since_epoch().count();
    // The last half second gives records sent at the end of the window time to arrive. Sending
    // goes on, uncounted, so the load does not drop.
    const auto end = start + Warmup + Window + 500ms;
    std::vector<SteadyClock::time_point> nextSend;
    // Counted in whole milliseconds: clients 0 and 1 start at 0, client 30 at 25 and client 59 at
    // 49.
    for (int i = 0; i < ClientCount; ++i) nextSend.push_back(start + SendPeriod * i / ClientCount);
    int64_t sentInWindow = 0;
    bool measuring = false, measured = false;
    double cpu = 0;
    for (auto now = start; now < end; now = SteadyClock::now()) {
        const int64_t nowNs = now.time_since_epoch().count();
        if (!measuring && !measured && nowNs >= windowStart) {
            server.StartMeasuring();
            measuring = true;
        }
        if (measuring && nowNs >= windowEnd) {
            cpu = server.StopMeasuring();
            measuring = false;
            measured = true;
        }
        for (int i = 0; i < ClientCount; ++i) {
            if (now < nextSend[size_t(i)]) continue;
            // Adding to the due time, not to now, lets a late client catch up and keeps the mean
            // rate at twenty a second.
            nextSend[size_t(i)] += SendPeriod;
            // A fresh reading, since the sends before it in this pass have taken time that should
            // not count as latency.
            const int64_t stamp = NowNs();
            if (stamp >= windowStart && stamp < windowEnd) ++sentInWindow;
            clients[size_t(i)]->SendRecord(stamp);
        }
        for (auto& client : clients) client->Poll(windowStart, windowEnd, latencies);
        std::this_thread::sleep_for(500us);
    }
    int64_t received = 0;
    for (auto& client : clients) received += client->received;
    std::ranges::sort(latencies);
    // The index stays below the size: 424,800 figures give place 420,552. If nothing arrived, the
    // latency is infinite and not a flattering 0.
    const double p99 = latencies.empty() ? INFINITY : latencies[latencies.size() * 99 / 100];
    // Each record is due at 59 clients: 7,200 sent make 424,800, and 424,790 received would leave
    // 10 lost.
    return {cpu, p99, sentInWindow * (ClientCount - 1) - received};
}

RunResult RunBare() {
    const int port = FreeLoopbackPort();
    ChildServer server([port](ChildServer& child) { ServeBare(child, port); });
    std::vector<std::unique_ptr<BenchClient>> clients;
    for (int i = 0; i < ClientCount; ++i) {
        auto& client = *clients.emplace_back(std::make_unique<BenchClient>());
        if (!client.Connect(port)) throw std::runtime_error("a client could not reach the bare server");
        // The bare server assigns no ids and exchanges no keys. Each client keeps the keys its
        // controller starts with, and these must agree for the records to be readable.
        client.netId = i + 1;
        client.bodyId = 1001 + i;
    }
    return Drive(server, clients);
}

// Clients enter one at a time and each step waits for its reply, as the next needs it: the session
// before the room, the room's key and player id before the object, and the object's id before any
// record.
RunResult RunRelay() {
    const int port = FreeLoopbackPort();
    ChildServer server([port](ChildServer& child) { ServeRelay(child, port); });
    std::this_thread::sleep_for(200ms);
    std::vector<std::unique_ptr<BenchClient>> clients;
    for (int i = 0; i < ClientCount; ++i) {
        auto& client = *clients.emplace_back(std::make_unique<BenchClient>());
        if (!client.Connect(port)) throw std::runtime_error("a client could not reach the instance server");
        client.SendEvent({{EventKey::NetworkApiVersion, "3.3"},
                          {EventKey::BuildVersion, "bench"},
                          {EventKey::DeviceId, "bench"},
                          {EventKey::MasterServerPlayerId, i}},
                         Code::Connect);
        PollUntil(clients, [&] { return client.sessionId != 0; });
        // The first client creates the room and the others join it as room 1, which relies on each
        // run having a new server process.
        if (i == 0)
            client.SendEvent({{EventKey::RoomCreationType, 0},
                              {EventKey::RoomName, "bench"},
                              {EventKey::MaxPlayers, uint8_t(ClientCount - 1)},
                              {EventKey::StartGameDelay, 10.f},
                              {EventKey::GameModeType, uint8_t(0)},
                              {EventKey::GameModePresetId, uint8_t(0)},
                              {EventKey::Map, uint8_t(0)},
                              {EventKey::PlayArea, std::vector<float>{0, 2000, 0, 2000}},
                              {EventKey::PlayerCustomParameters, EventDictionary()},
                              {EventKey::RoomCustomParameters, EventDictionary()}},
                             Code::CreateOrJoinRoom);
        else
            client.SendEvent({{EventKey::RoomCreationType, 1},
                              {EventKey::RoomId, 1},
                              {EventKey::PlayerCustomParameters, EventDictionary()}},
                             Code::CreateOrJoinRoom);
        PollUntil(clients, [&] { return client.joined; });
        // Everybody stands near the middle of the map, so that all see all through the interest grid.
        client.position = {1000.f + float(i % 8) * 10, 0, 1000.f + float(i / 8) * 10};
        // Set before the event is sent, because Read matches the reply against it.
        client.instantiationId = 1;
        client.SendEvent(
            {{EventKey::NetworkObjectName, "mage"},
             {EventKey::InstantiationId, 1},
             {EventKey::AlwaysUpdate, false},
             {EventKey::TransformData,
              TaggedList{std::vector<float>{client.position.x, 0, client.position.z}, std::vector<float>{0, 0, 0}}},
             {EventKey::NetworkObjectParameters, EventDictionary()}},
            Code::InstantiateNetworkObject);
        PollUntil(clients, [&] { return client.bodyId != 0; });
    }
    // Lets the grid file every object.
    PollUntil(clients, [start = SteadyClock::now()] { return SteadyClock::now() - start > 1s; });
    return Drive(server, clients);
}

} // namespace

// Of two runs of each, taken in turn: the smaller processor time, since the machine's other work only ever adds
// to it, and the worse latency and losses.
RunResult Better(const RunResult& a, const RunResult& b) {
    return {std::min(a.serverCpuSeconds, b.serverCpuSeconds), std::max(a.p99Ms, b.p99Ms), std::max(a.lost, b.lost)};
}

BENCH(relay) {
    // Done before the first fork, so that the child servers inherit the setting.
    if (!getenv("RELAY_BENCH_LOG")) ConsoleLogger::SetOutput(+[](std::string_view) {});
    RunResult bare = RunBare();
    RunResult relay = RunRelay();
    bare = Better(bare, RunBare());
    relay = Better(relay, RunRelay());
    const double windowSeconds = std::chrono::duration<double>(Window).count();
    // Percent of one core: 3 s of processor time in the 6 s window make 50, and a server on
    // several threads can pass 100.
    ReportFigure("relay_bare_cpu_percent", 100 * bare.serverCpuSeconds / windowSeconds);
    ReportFigure("relay_server_cpu_percent", 100 * relay.serverCpuSeconds / windowSeconds);
    ReportFigure("relay_cpu_ratio", relay.serverCpuSeconds / bare.serverCpuSeconds);
    ReportFigure("relay_p99_ms", relay.p99Ms);
    ReportFigure("relay_bare_p99_ms", bare.p99Ms);
    ReportFigure("relay_lost_records", double(relay.lost));
    ReportFigure("relay_bare_lost_records", double(bare.lost));
}

} // namespace Torvane
