#pragma once

#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "net/transport/protocol/EventKey.h"
#include "net/transport/sockets/ApplicationBase.h"
#include "support/FreePort.h"
#include "support/ScriptedServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Torvane {

using NetworkBase::EventKey;
using OperationsHandlers::Room;
using Code = NetworkBase::MessageContentCode;

// Eighteen digits, the last four a fraction of the second: 203001020304056789 is 2030-01-02
// 03:04:05.6789.
constexpr std::string_view NetworkTime = "yyyyMMddHHmmssffff";

// The session against a server that says only what the test makes it say.
class Session : public testing::Test, public Object {
protected:
    explicit Session(const std::string& sessionTemplate = "network/session")
        : session(Instantiate(Load<InstanceServerClient>(sessionTemplate))) {
        // Reads answersEchoes anew at each request, so a test can silence the echoes midway.
        server->onEvent = [this](NetworkBase::RequestMessage& request) {
            if (request.messageContentCode == Code::Echo && answersEchoes) request.SendResponse();
        };
        server->Bind("127.0.0.1", port);
        NetworkBase::ApplicationBase::SetServerSocket(server);
        // Preset 4 is the one that JoinReply names; a reply with another id, such as 9, finds no
        // preset.
        room->SetPresetFinder([](uint8_t id) {
            return id == 4 ? std::optional(RoomPreset{4, GameModeType::Deathmatch, Scenes::SmallMap}) : std::nullopt;
        });
        session->OnDisconnect.Add(this, [this](DisconnectionReasonCode reason) { disconnections.push_back(reason); });
        Connect();
    }
    ~Session() override { NetworkBase::ApplicationBase::SetServerSocket(nullptr); }

    void Connect() {
        session->InitializeSocket("127.0.0.1", port, 55);
        EXPECT_TRUE(world.StepUntil([&] { return session->IsConnected(); }));
    }

    // The step is what lets the client handle the message before the test looks at its effect.
    void Say(Code code, const EventDictionary& data = {}) {
        server->Session()->SendEventMessage(data, code);
        world.Step(0.04f);
    }

    static EventDictionary Player(int id, const std::string& name, bool isMaster) {
        return {{EventKey::PlayerId, id},
                {EventKey::MasterServerPlayerId, 100 + id},
                {EventKey::PlayerName, name},
                {EventKey::IsMasterClient, isMaster},
                {EventKey::PlayerCustomParameters, EventDictionary{{0, name}}}};
    }

    // As player 2, with the master client 1 already there.
    void Join(const EventDictionary& changes = {}) { Say(Code::CreateOrJoinRoom, JoinReply(changes)); }

    // The server's session takes the room's key at once.
    EventDictionary JoinReply(const EventDictionary& changes = {}) {
        const std::vector<uint8_t> keyPart{5, 6, 7};
        EventDictionary reply = Player(2, "", false);
        reply.Merge({{EventKey::Players, TaggedList{Player(1, "Ann", true)}},
                     {EventKey::KeyPart, keyPart},
                     {EventKey::RoomId, 3},
                     {EventKey::RoomUid, 30},
                     {EventKey::RoomName, "hall"},
                     {EventKey::GameModePresetId, uint8_t(4)},
                     {EventKey::BuildVersion, "1.0"},
                     {EventKey::MaxPlayers, uint8_t(11)},
                     {EventKey::PlayersCount, 2},
                     {EventKey::RoomCustomParameters, EventDictionary{{3, uint8_t(4)}}},
                     {EventKey::StartGameDelay, 10.f},
                     {EventKey::DestroyedStaticObjects, TaggedList{}}});
        // Merged last, so that a test's changes replace the values above.
        reply.Merge(changes);
        // Takes the default key part even when the changes put another one into the reply.
        server->Session()->ApplyRegularDataKey(keyPart);
        return reply;
    }

    TestWorld world;
    const int port = FreePort();
    bool answersEchoes = true;
    Shared<ScriptedServer> server = MakeShared<ScriptedServer>();
    Ref<InstanceServerClient> session;
    // Initialised from session, so it must stay declared after it.
    Ref<Room> room = session->GetRoom();
    std::vector<DisconnectionReasonCode> disconnections;
};

} // namespace Torvane
