#pragma once

#include "engine/core/Clock.h"
#include "net/transport/client/GameClient.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include "net/transport/serialization/PacketReader.h"
#include "net/transport/serialization/PacketWriter.h"
#include "server/ServerApplication.h"
#include "server/ServerSocket.h"
#include "server/room/Room.h"
#include "server/session/ServerPeer.h"
#include "support/FreePort.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

namespace Torvane::InstanceServer::Testing {

using Code = MessageContentCode;
using Key = EventKey;

// One view of a record that a test writes: a net id and a position, as a transform view sends it.
struct ViewPosition {
    int netId;
    NetworkLib::Point3 position;
};

// A game client of its own, so that one test process can hold a room full of them.
class Player final : public NetworkBase::GameClient, public NetworkBase::INetworkPeerListener {
public:
    struct Event {
        Code code;
        EventDictionary data;
    };

    Player() : GameClient(+[](Shared<NetworkBase::SocketBase>) {}) {}
    ~Player() override { Disconnect(); }

    std::vector<Event> events;
    std::vector<EventDictionary> errors;
    // Of each record relayed to this player: its sender and its views' net ids.
    std::vector<std::pair<int, std::vector<int>>> records;
    uint32_t sessionId = 0;
    int netId = 0;
    int instantiations = 0;

    // Opens the session with the given versions; an empty text leaves its key out.
    void Connect(int port, const std::string& apiVersion = "3.3", const std::string& buildVersion = "1.0") {
        InitializeSocket(*this, "127.0.0.1", port);
        EventDictionary request{{Key::DeviceId, "device"}, {Key::MasterServerPlayerId, 7}};
        if (!apiVersion.empty()) request.Add(Key::NetworkApiVersion, apiVersion);
        if (!buildVersion.empty()) request.Add(Key::BuildVersion, buildVersion);
        SendEvent(request, Code::Connect);
    }

    void Greet(int port) {
        Connect(port);
        Await(Code::Connect);
    }

    EventDictionary Request(Code code, const EventDictionary& data = {}) {
        const size_t before = events.size();
        SendEvent(data, code);
        return Await(code, before);
    }

    // The next event of a code from the given index on, once it has come.
    EventDictionary Await(Code code, size_t from = 0) {
        const Event* found = nullptr;
        WaitUntil([&] {
            Proceed();
            return (found = Find(code, from)) != nullptr;
        });
        return found->data;
    }

    const Event* Find(Code code, size_t from = 0) const {
        for (size_t i = from; i < events.size(); ++i)
            if (events[i].code == code) return &events[i];
        return nullptr;
    }

    size_t Count(Code code) const { return size_t(std::ranges::count(events, code, &Event::code)); }

    std::vector<Code> Codes() const {
        std::vector<Code> codes;
        for (const Event& event : events) codes.push_back(event.code);
        return codes;
    }

    // A room of a map from 0 to 2000 along both axes.
    EventDictionary Create(int maxPlayers) {
        const size_t before = events.size();
        SendCreate(maxPlayers);
        return Await(Code::CreateOrJoinRoom, before);
    }

    void SendCreate(int maxPlayers) {
        SendEvent({{Key::RoomCreationType, 0},
                   {Key::RoomName, "arena"},
                   {Key::MaxPlayers, uint8_t(maxPlayers)},
                   {Key::StartGameDelay, 10.f},
                   {Key::GameModeType, uint8_t(1)},
                   {Key::GameModePresetId, uint8_t(2)},
                   {Key::Map, uint8_t(3)},
                   {Key::PlayArea, std::vector<float>{0, 2000, 0, 2000}},
                   {Key::PlayerCustomParameters, EventDictionary()},
                   {Key::RoomCustomParameters, EventDictionary{{1, 2}}}},
                  Code::CreateOrJoinRoom);
    }

    void SendJoin() {
        SendEvent({{Key::RoomCreationType, 1}, {Key::RoomId, 1}, {Key::PlayerCustomParameters, EventDictionary()}},
                  Code::CreateOrJoinRoom);
    }

    EventDictionary Join() {
        const size_t before = events.size();
        SendJoin();
        return Await(Code::CreateOrJoinRoom, before);
    }

    // Waits for the answer, which is known by its instantiation id.
    int Instantiate(NetworkLib::Point3 at, bool alwaysUpdate = false) {
        const int instantiationId = ++instantiations;
        SendEvent({{Key::NetworkObjectName, "mage"},
                   {Key::InstantiationId, instantiationId},
                   {Key::AlwaysUpdate, alwaysUpdate},
                   {Key::TransformData, TaggedList{std::vector<float>{at.x, at.y, at.z}, std::vector<float>{0, 0, 0}}},
                   {Key::NetworkObjectParameters, EventDictionary()}},
                  Code::InstantiateNetworkObject);
        int netIdGiven = 0;
        WaitUntil([&] {
            Proceed();
            for (const Event& event : events)
                if (event.code == Code::InstantiateNetworkObject && event.data.Get<int>(Key::OwnerId) == netId &&
                    event.data.Get<int>(Key::InstantiationId) == instantiationId)
                    netIdGiven = event.data.Get<int>(Key::NetworkObjectId);
            return netIdGiven != 0;
        });
        return netIdGiven;
    }

    // A record as a client writes it, with the player's position given outright.
    void SendRecord(const std::vector<ViewPosition>& views, NetworkLib::Point3 position, int asPlayer = -1) {
        auto packet = NetworkLib::PooledPacket::FromDefaultPool();
        WriteRecord(*packet, asPlayer < 0 ? netId : asPlayer, views, position);
        SendRegularMessage(packet);
    }

    static void WriteRecord(NetworkLib::Packet& packet, int playerNetId, const std::vector<ViewPosition>& views,
                            NetworkLib::Point3 position) {
        NetworkLib::PacketWriter writer(packet);
        writer.Write(uint16_t(playerNetId));
        writer.WriteDateTime(0);
        writer.Write(uint8_t(views.size()));
        for (const ViewPosition& view : views) {
            writer.Write(uint16_t(view.netId));
            writer.Write(uint8_t(0));
            // The transform dictionary with x, y and z: two mask bytes, then three floats.
            writer.Write(uint8_t(0x07));
            writer.Write(uint8_t(0));
            for (const float coordinate : {view.position.x, view.position.y, view.position.z})
                writer.Write(std::bit_cast<uint32_t>(coordinate));
        }
        writer.Write(NetworkBase::NetworkPlayerRegularData::NoPositionView);
        writer.Write(position);
    }

private:
    void OnEventReceived(const EventDictionary& data, Code code) override {
        if (code == Code::Connect) {
            sessionId = data.Get<uint32_t>(Key::SessionId);
            ApplyEventKey(data.Get<std::vector<uint8_t>>(Key::KeyPart));
        }
        if (code == Code::CreateOrJoinRoom) {
            netId = data.Get<int>(Key::PlayerId);
            ApplyRegularDataKey(data.Get<std::vector<uint8_t>>(Key::KeyPart));
        }
        events.push_back({code, data});
    }

    void OnRegularMessageReceived(NetworkLib::PacketReader& reader) override {
        NetworkBase::NetworkPlayerRegularData record;
        if (!record.ReadFrom(reader)) return;
        std::vector<int> ids;
        for (const auto& view : record.NetworkViews()) ids.push_back(view.Id);
        records.emplace_back(record.PlayerNetId, std::move(ids));
    }

    void OnErrorReceived(const EventDictionary& data) override { errors.push_back(data); }
};

// A running instance server on a free loopback port, on the stepped clock unless a test asks for real time.
class InstanceRig : public testing::Test {
protected:
    void SetUp() override { Start({}); }
    void TearDown() override { ServerApplication::Stop(); }

    void Start(const ServerOptions& settings) {
        ServerApplication::Stop();
        ServerApplication::Start("127.0.0.1", port, settings);
    }

    static ServerContext& Server() {
        return std::dynamic_pointer_cast<ServerSocket>(NetworkBase::ApplicationBase::GetServerSocket())->Context();
    }
    static Shared<Logic::Room> Room() { return Server().rooms.GetActiveRoom(); }

    // Lets the clock run while every player takes what has come.
    static void Pass(double seconds, std::initializer_list<Player*> players = {}) {
        const double end = Clock::Seconds() + seconds;
        while (Clock::Seconds() < end) {
            Clock::Sleep(0.005);
            for (Player* player : players) player->Proceed();
        }
    }

    SteppedClock clock;
    const int port = FreePort();
};

} // namespace Torvane::InstanceServer::Testing
