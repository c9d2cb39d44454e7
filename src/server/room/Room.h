#pragma once

#include "engine/core/DateTime.h"
#include "net/transport/ConsoleLogger.h"
#include "net/transport/SharedSlot.h"
#include "net/transport/messages/RequestMessage.h"
#include "server/Forward.h"
#include "server/room/BufferedCalls.h"
#include "server/room/InterestsManager.h"
#include "server/room/RoomConfig.h"
#include "server/room/RoomObjects.h"
#include "server/room/VotingSystem.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace Torvane::InstanceServer {

enum class RoomsState { WaitingForPlayers = 0, Ready = 1, InGame = 2, GameEnded = 3 };

namespace Logic {

// The server's room. Once removed it takes no newcomers and gets no ticks, but serves those who are still in it.
class Room : public std::enable_shared_from_this<Room> {
public:
    Room(ServerContext& server, RoomConfig config);

    const RoomConfig& Config() const { return roomConfig; }
    int Uid() const { return roomConfig.uid; }
    TaggedValue CustomParameters() const;
    void SetCustomParameters(TaggedValue parameters);
    // What the room query and the join reply say of the room.
    EventDictionary Summary() const;
    // Every member derives the same regular-data key from it.
    const std::vector<uint8_t>& EncryptionKeyPart() const { return roomEncryptionKeyPart; }

    // Announces the start time, and starts the game at the first tick after it.
    void SetRoomIsReady();
    // Tells a newcomer of a start that was announced before he came, as those present heard it: the ready with its
    // start time, and that the game has started if it has. Without it his match would never begin.
    void AnnounceStartTo(const Session& newcomer) const;
    // Puts the room and its votes on the server timer; the manager calls it once the room is shared.
    void Subscribe();
    void OnTimerTick();
    // Takes the room and its votes off the timer, and out of the manager.
    void RemoveRoom();

    // A full room answers the player with an error.
    void JoinPlayer(const Session& player);
    void RemovePlayer(ServerClient::ServerPeer& player);
    // A snapshot, in the order of joining. Safe on any thread.
    Shared<const Sessions> Players() const;
    // Counts as activity.
    Sessions GetPlayersExcept(const ServerClient::ServerPeer& player);
    Sessions GetPlayers(const std::set<int>& playerNetIds) const;
    Session GetPlayer(int playerNetId) const;
    Session GetMasterClient() const;
    // Without the master client of a dedicated instance, which is no person.
    std::vector<std::string> GetPlayerNamesList() const;
    void SendToAll(MessageContentCode code, const EventDictionary& data) const;

    RoomObjects& Objects() { return objects; }
    const RoomObjects& Objects() const { return objects; }
    BufferedCalls& Calls() { return bufferedRpc; }
    VotingSystem& Votes() { return votingSystem; }
    // With the calls buffered for it.
    void RemoveNetworkObject(int netId);

    // Passes a record on to each other player, cut down to the views that player sees. Runs as a task.
    void HandleRegularMessage(ServerClient::ServerPeer& messageSender, RequestMessage& request);
    // The views of others' objects that senders sent, which went to nobody.
    int64_t DroppedStrayViews() const { return strayViews; }

private:
    void RecordActivity();
    double SecondsSinceActivity() const;
    void AnnounceStart(MessageContentCode code) const;
    void ChangeAllNetworkObjectOwnerNetId(const ServerClient::ServerPeer& oldOwner, ServerClient::ServerPeer& newOwner);

    static inline const ConsoleClassLogger logger{"Room"};

    ServerContext& server;
    RoomConfig roomConfig;
    // The timer sets these, a newcomer's thread reads them.
    mutable std::mutex startLocker;
    RoomsState state = RoomsState::WaitingForPlayers;
    DateTime startGameTime;
    mutable std::mutex roomParametersLocker;
    TaggedValue roomCustomParameters;
    std::vector<uint8_t> roomEncryptionKeyPart;
    BufferedCalls bufferedRpc;
    VotingSystem votingSystem{*this};

    // The relay uses these. The players list is replaced whole, so a reader keeps the snapshot it took.
    mutable std::mutex roomActivityTimeLocker;
    double lastRequestTime = Clock::Seconds();
    mutable std::mutex playersLocker;
    Shared<const Sessions> players = MakeShared<Sessions>();
    RoomObjects objects;
    InterestsManager interestsManager;
    std::atomic<int64_t> strayViews = 0;
};

} // namespace Logic
} // namespace Torvane::InstanceServer
