#pragma once

#include <cstdint>
#include <string>

// The numbers that the instance protocol and the master-server protocol share. Outside peers rely on all of them.
namespace Torvane::NetworkBase {

// The first byte of a message's trailer.
enum class MessageTypeCode : uint8_t { None = 0, RegularData = 1, Event = 2, Error = 3 };

// The second byte of a message's trailer: the operation.
enum class MessageContentCode : uint8_t {
    None = 0,
    Connect = 1,
    Disconnect = 2,
    MessageReceived = 3,
    RegularMessage = 4,
    Echo = 5,
    GetServerTime = 6,
    Ping = 7,
    StartApplicationPause = 8,
    EndApplicationPause = 9,
    Login = 10,
    UpdatePlayerCustomParameters = 11,
    UpdatePlayerName = 12,
    GetInstanceServerRoom = 13,
    CreateOrJoinRoom = 14,
    JoinRoom = 15,
    LeaveRoom = 16,
    RoomIsReady = 17,
    RoomIsStartGame = 18,
    SomeoneJoinTheRoom = 19,
    SomeoneLeaveRoom = 20,
    FindFreeRooms = 21,
    ChatMessage = 22,
    MasterClientChanged = 23,
    StartGameForced = 24,
    CloseRoom = 25,
    CreateMatchMakingGroup = 26,
    JoinMatchMakingGroup = 27,
    LeaveMatchMakingGroup = 28,
    FindMatchMakingRoom = 29,
    SomeoneJoinMatchMakingGroup = 30,
    SomeoneLeaveMatchMakingGroup = 31,
    Rpc = 32,
    ChangeNetworkObjectOwner = 33,
    ChangeNetworkObjectParameters = 34,
    InstantiateNetworkObject = 35,
    InitializeCachedNetworkObject = 36,
    InitializeStaticNetworkObjects = 37,
    DestroyNetworkObject = 38,
    WeaponFire = 39,
    WeaponHit = 40,
    RejectWeaponHit = 41,
    SpeedHackReport = 42,
    WallHackReport = 43,
    DataServerRequest = 44,
    AdminPanelOperation = 45,
    InstanceIsLaunched = 46,
    FindAndJoinToMatchMakingRoom = 47,
    JoinInstanceServerPeerToRoom = 48,
    LeaveInstanceServerPeerFromRoom = 49,
    Statistic = 50,
};

// Travels as a byte, under EventKey::ErrorCode of an error message.
enum class DataErrorCode : int32_t {
    None = 0,
    ClientIsNotExistOnServerSide = 1,
    RoomIsNotExistOrWasDisposed = 2,
    DisconnectedByGameTimeout = 3,
    DisconnectedByIdleTimeout = 4,
    MaxCCUReached = 5,
    NotCompatibleNetworkApiVersion = 6,
    NotEnoughAccessRights = 7,
    RoomCreateFail = 8,
    RoomJoinFail = 9,
    RoomInstanceLaunchFailed = 10,
    ServerWasShutDown = 11,
};

// Travels as a 32-bit integer, under EventKey::DisconnectionReason.
enum class DisconnectionReasonCode : uint8_t {
    None = 0,
    IdleTimeOut = 1,
    GameTimeOut = 2,
    PauseTimeOut = 3,
    ManualDisconnect = 4,
    Error = 5,
    NotCompatibleNetworkApiVersion = 6,
    NotCompatibleBuildVersion = 7,
};

// The state of a session on the server, which decides its time-out.
enum class ClientStateCode : int32_t { Idle = 0, Paused = 1, InGame = 2 };

enum class MatchMakingType : int32_t { Single = 0, Group = 1 };

enum class RoomCreationType : uint8_t { CreateAndJoin = 0, Join = 1 };

enum class AdminPanelOperation : uint8_t {
    GetRoomsList = 0,
    GetPlayersList = 1,
    GetRoomData = 2,
    GetPlayerData = 3,
    GetPlayersCount = 4,
    GetBufferedRPC = 5,
    GetNetworkObjects = 6,
};

// The enumerator's name for log lines, or its number if it has none.
std::string ToString(MessageContentCode code);
std::string ToString(DataErrorCode code);
std::string ToString(DisconnectionReasonCode code);

} // namespace Torvane::NetworkBase
