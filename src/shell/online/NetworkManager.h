#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/session/RoomInfo.h"

#include <string>
#include <string_view>

namespace Torvane {

class GameModePreset;
class MasterServerClient;
namespace Network {
class ServerSettings;
}
namespace NetworkApi {
class InstanceServerClient;
}

// Owns the two connections, and carries the player from the master's room to the instance's.
class NetworkManager : public Component {
public:
    Ref<Network::ServerSettings> serverSettings;
    Ref<MasterServerClient> masterServerClient;
    Ref<NetworkApi::InstanceServerClient> instanceServerClient;

    // A dedicated instance takes these four from its command line.
    std::string instanceGuid, serverAccessPassword;
    int instanceRoomId = 0;
    uint8_t defaultMaxPlayers = 16;

    std::string defaultRoomName;
    // Seconds from a dedicated instance's room closing to its exit.
    float instanceServerCloseTime = 10;
    RemoteSettableFloat gameStartDelay{"game_start_delay", 10};
    RemoteSettableFloat emptyInstanceRoomTimeout{"empty_instance_room_timeout", 60};

    void Describe(Fields& f) override;
    void OnValidate() override;

    void ConnectToMasterServer();
    void DisconnectFromMasterServer();
    void ConnectToInstanceServer();
    void DisconnectFromInstanceServer();
    bool IsConnectedToMasterServer() const;
    bool IsConnectedToInstanceServer() const;

    // These select the room's preset, load its map, and send their request once the map's hub exists.
    // The short forms take the default name and size, and the selected preset.
    void LoadRoomLevelAndCreateRoom(const std::string& roomName, uint8_t maxPlayers,
                                    Ref<GameModePreset> gameModePreset);
    void LoadRoomLevelAndCreateRoom(const std::string& roomName, uint8_t maxPlayersCount);
    void LoadRoomLevelAndCreateRoom(const std::string& roomName) {
        LoadRoomLevelAndCreateRoom(roomName, defaultMaxPlayers);
    }
    void LoadRoomLevelAndCreateRoom() { LoadRoomLevelAndCreateRoom(defaultRoomName); }
    void LoadRoomLevelAndJoin(const RoomInfo& roomInfo);

    void FindInstanceServerRoomAndJoin();
    void LeaveRoom();

    EventDictionary PlayerCustomParameters() const;

private:
    void WhenCreated() override;
    void ListenToMaster();
    void ListenToInstance();

    void OnMasterConnected();
    void OnMasterDisconnected();
    void OnMasterRoomLeft();
    void OnReadyToConnectToInstance();
    void OnInstanceConnected();
    void OnInstanceDisconnected();
    void OnInstanceRoomFound(const RoomInfo& roomInfo);
    void OnInstanceRoomClosed();
    void OnInstanceRoomLeft();
    void LeaveMasterRoom();

    void LoadRoomLevel(Scenes mapScene, void (NetworkManager::*request)());
    void StopWaitingForLevel();
    void JoinLoadedRoom();
    void CreateLoadedRoom();
    void Note(std::string_view text) const;

    Color debugLogColor{1, 0, 0.6f};
    int roomId = 0;
    RoomParameters roomMainParametersForCreate;
    EventDictionary roomCustomParametersForCreate;
    bool isLeavingMasterRoom = false;
};

} // namespace Torvane
