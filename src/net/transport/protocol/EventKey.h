#pragma once

#include <cstdint>

namespace Torvane::NetworkBase {

// The keys of event payloads, with the type in which each value travels. A key keeps its meaning in both protocols.
enum class EventKey : uint8_t {
    KeyPart = 0,                  // list of bytes
    ChatText = 1,                 // text
    DeviceId = 2,                 // text
    SessionId = 4,                // uint32
    ServerTime = 5,               // text, "yyyyMMddHHmmssffff"
    ErrorCode = 6,                // byte
    DisconnectionReason = 7,      // int32
    NetworkApiVersion = 8,        // text
    RoomId = 9,                   // int32
    RoomUid = 10,                 // int32
    PlayArea = 11,                // list of floats: x min, x max, y min, y max
    MaxPlayers = 13,              // byte
    PlayersCount = 14,            // int32
    Map = 15,                     // byte
    BufferedCalls = 17,           // list of dictionaries
    RoomCreationType = 18,        // byte; int32 in an instance's join request
    AccessPassword = 19,          // text
    RoomCustomParameters = 20,    // dictionary
    RoomName = 21,                // text
    FreeRooms = 22,               // list of dictionaries
    StartGameDelay = 23,          // float, seconds
    StartGameTime = 24,           // text, "yyyyMMddHHmmssffff"
    PlayerId = 25,                // int32
    PlayerName = 26,              // text
    Players = 27,                 // list of dictionaries; of int32 in a Statistic request
    PlayerCustomParameters = 28,  // dictionary
    IsMasterClient = 29,          // bool
    TransformData = 32,           // two lists of three floats: position, Euler angles
    OwnerId = 33,                 // int32
    InstantiationId = 34,         // int32
    NetworkObjectParameters = 35, // dictionary
    DestroyParameters = 36,       // dictionary
    NetworkObjectName = 37,       // text
    NetworkObjectId = 38,         // int32
    DestroyedStaticObjects = 39,  // list of int32
    StaticObjects = 40,           // list of dictionaries
    IsStatic = 41,                // bool
    AlwaysUpdate = 42,            // bool
    IsDestroyed = 43,             // bool
    ProjectileId = 44,            // int32
    WeaponId = 45,                // int32
    RpcParameters = 49,           // list
    RpcTargets = 50,              // byte
    RpcTargetPlayers = 51,        // list of int32
    RpcMethodName = 52,           // text
    MatchMakingType = 55,         // int32
    MatchMakingGroupId = 56,      // int32
    GroupMemberId = 58,           // int32
    GroupMembers = 59,            // list of dictionaries
    AdminPanelOperation = 60,     // byte
    AdminPanelData = 61,          // dictionary
    InstanceAddress = 63,         // text
    InstancePort = 64,            // int32
    GameModeType = 65,            // byte
    BuildVersion = 66,            // text
    InstanceGuid = 67,            // text
    SystemMemorySize = 68,        // int32, megabytes
    GraphicsDeviceName = 69,      // text
    ProcessorType = 70,           // text
    Statistics = 71,              // list of JSON texts
    GameModePresetId = 72,        // byte
    MasterServerPlayerId = 73,    // int32
    IsTester = 74,                // bool
};

} // namespace Torvane::NetworkBase
