#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/RoomInfo.h"
#include "net/transport/protocol/ProtocolCodes.h"
#include "net/transport/records/NetworkPlayerRegularData.h"
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

namespace Torvane {

class NetworkView;

namespace NetworkApi {

class InstanceServerClient;

namespace OperationsHandlers {

// The client's picture of the instance room that it is in. It stands beside the session.
class Room final : public Component {
public:
    using PresetFinder = std::function<std::optional<RoomPreset>(uint8_t presetId)>;

    // Latched until the room is left; both carry the game's start time by the server's clock.
    static inline GameEvent<DateTime> onReady, onStartGame;
    static inline Event<const RoomInfo&> OnGetInstanceServerRoomResponse;
    // Raised before the other players are in the table.
    static inline Event<Shared<NetworkPlayer>> OnLocalPlayerJoined;
    // Raised after the table has changed.
    static inline Event<Shared<NetworkPlayer>> OnSomeoneJoinTheRoom, OnSomeoneLeaveRoom;
    static inline Event<NetworkBase::DataErrorCode> OnDisconnect;

    // By net id. The objects manager keeps it.
    OrderedMap<int, Ref<NetworkView>> networkViews;

    // How the game's presets are looked up. A room whose preset is unknown can be neither described nor joined.
    void SetPresetFinder(PresetFinder finder) { findPreset = std::move(finder); }

    static bool IsGameStarted() { return onStartGame.IsEventCaused(); }
    static DateTime GameStartTime() { return gameStartTime; }

    // Each is null outside a room.
    const Shared<NetworkPlayer>& LocalPlayer() const { return localPlayer; }
    const Shared<NetworkPlayer>& MasterClient() const { return masterClient; }
    Shared<const RoomInfo> GetRoomInfo() const { return roomInfo; }

    // By net id, the local player included.
    const OrderedMap<int, Shared<NetworkPlayer>>& NetworkPlayers() const { return networkPlayers; }
    Shared<NetworkPlayer> GetNetworkPlayer(int playerNetId) const { return networkPlayers.ValueOr(playerNetId); }
    Ref<NetworkView> GetNetworkView(int netId) const { return networkViews.ValueOr(netId); }

    // Outside a room these warn. An absent key gives false, null or zero.
    bool ContainParameter(ByteKey parameterKey) const;
    template <class T = TaggedValue> T GetCustomParameter(ByteKey parameterKey) const {
        return ContainParameter(parameterKey) ? roomInfo->customParameters.Get<T>(parameterKey) : T();
    }

    static void LogRooms(std::span<const RoomInfo> rooms);
    static void BroadcastOnDisconnect(NetworkBase::DataErrorCode code) { OnDisconnect(code); }

private:
    struct JoinReply;

    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;

    RoomInfo ReadRoomInfo(const EventDictionary& data) const;
    JoinReply ReadJoinReply(const EventDictionary& data) const;
    void Enter(const JoinReply& reply);
    void AddPlayer(const Shared<NetworkPlayer>& player);

    void OnRoomJoined(const EventDictionary& data);
    void OnRoomLeft();
    void OnRoomIsReady(const EventDictionary& data);
    void OnRoomIsStartGame(const EventDictionary& data);
    void OnPlayerJoined(const EventDictionary& data);
    void OnPlayerLeft(const EventDictionary& data);
    void OnPlayerNameUpdated(const EventDictionary& data);
    void OnPlayerCustomParametersUpdated(const EventDictionary& data);
    void OnStaticNetworkObjectInitialized(const EventDictionary& data);
    void OnRegularMessage(NetworkLib::PacketReader& reader);
    void OnClearNetworkData();

    static inline DateTime gameStartTime;

    Ref<InstanceServerClient> session;
    Ref<IRoomObjects> objects;
    PresetFinder findPreset;
    OrderedMap<int, Shared<NetworkPlayer>> networkPlayers;
    std::unordered_map<int, std::string> playersNameWaitingForInitialization;
    std::unordered_map<int, EventDictionary> playersCustomParametersWaitingForInitialization;
    Shared<NetworkPlayer> masterClient, localPlayer;
    Shared<RoomInfo> roomInfo;
    NetworkBase::NetworkPlayerRegularData record; // reused, so that reading allocates nothing
};

} // namespace OperationsHandlers
} // namespace NetworkApi

namespace OperationsHandlers = NetworkApi::OperationsHandlers;

} // namespace Torvane
