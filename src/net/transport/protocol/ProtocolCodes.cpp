/*
 * Turns protocol codes into readable names for logs. Each ToString overload owns a constant table
 * in which a name's position is its code's number, and hands table and code to NameOfCode, which
 * picks the name or falls back to the digits. Nothing ties the tables to the enums at compile
 * time, so an enumerator added, removed or renumbered in the header needs the same change here, at
 * the same position. The calls share no changing state and may come in any order.
 */
#include "net/transport/protocol/ProtocolCodes.h"

#include <span>
#include <string_view>

namespace Torvane::NetworkBase {
namespace {

// Serves all three enums because each caller passes its code as a plain int beside its own table.
// The table is indexed directly, so it must begin with the name for 0 and have no gaps. A number
// without a name still yields printable text, so logging an unexpected code does not fail.
std::string NameOfCode(std::span<const std::string_view> names, int code) {
    // The cast to size_t lets one comparison guard both ends: -1 becomes a huge unsigned number,
    // fails the test and comes out as "-1". With the twelve names of DataErrorCode, 11 gives
    // "ServerWasShutDown" and 12 gives "12".
    return size_t(code) < names.size() ? std::string(names[code]) : std::to_string(code);
}

} // namespace

std::string ToString(MessageContentCode code) {
    // Holds 51 names for the codes 0 to 50. A dropped entry would silently shift all later names:
    // without "Echo" at 5, code 6 would be logged as "Ping" and code 50 as bare digits.
    static constexpr std::string_view Names[] = {"None",
                                                 "Connect",
                                                 "Disconnect",
                                                 "MessageReceived",
                                                 "RegularMessage",
                                                 "Echo",
                                                 "GetServerTime",
                                                 "Ping",
                                                 "StartApplicationPause",
                                                 "EndApplicationPause",
                                                 "Login",
                                                 "UpdatePlayerCustomParameters",
                                                 "UpdatePlayerName",
                                                 "GetInstanceServerRoom",
                                                 "CreateOrJoinRoom",
                                                 "JoinRoom",
                                                 "LeaveRoom",
                                                 "RoomIsReady",
                                                 "RoomIsStartGame",
                                                 "SomeoneJoinTheRoom",
                                                 "SomeoneLeaveRoom",
                                                 "FindFreeRooms",
                                                 "ChatMessage",
                                                 "MasterClientChanged",
                                                 "StartGameForced",
                                                 "CloseRoom",
                                                 "CreateMatchMakingGroup",
                                                 "JoinMatchMakingGroup",
                                                 "LeaveMatchMakingGroup",
                                                 "FindMatchMakingRoom",
                                                 "SomeoneJoinMatchMakingGroup",
                                                 "SomeoneLeaveMatchMakingGroup",
                                                 "Rpc",
                                                 "ChangeNetworkObjectOwner",
                                                 "ChangeNetworkObjectParameters",
                                                 "InstantiateNetworkObject",
                                                 "InitializeCachedNetworkObject",
                                                 "InitializeStaticNetworkObjects",
                                                 "DestroyNetworkObject",
                                                 "WeaponFire",
                                                 "WeaponHit",
                                                 "RejectWeaponHit",
                                                 "SpeedHackReport",
                                                 "WallHackReport",
                                                 "DataServerRequest",
                                                 "AdminPanelOperation",
                                                 "InstanceIsLaunched",
                                                 "FindAndJoinToMatchMakingRoom",
                                                 "JoinInstanceServerPeerToRoom",
                                                 "LeaveInstanceServerPeerFromRoom",
                                                 "Statistic"};
    // The underlying type is a byte, so only 51 to 255 can miss the table.
    return NameOfCode(Names, int(code));
}

std::string ToString(DataErrorCode code) {
    // Holds twelve names for 0 to 11. The numbering is separate from DisconnectionReasonCode even
    // where the names are alike: an idle time-out is 4 here and 1 there.
    static constexpr std::string_view Names[] = {"None",
                                                 "ClientIsNotExistOnServerSide",
                                                 "RoomIsNotExistOrWasDisposed",
                                                 "DisconnectedByGameTimeout",
                                                 "DisconnectedByIdleTimeout",
                                                 "MaxCCUReached",
                                                 "NotCompatibleNetworkApiVersion",
                                                 "NotEnoughAccessRights",
                                                 "RoomCreateFail",
                                                 "RoomJoinFail",
                                                 "RoomInstanceLaunchFailed",
                                                 "ServerWasShutDown"};
    // This enum is a signed 32-bit one, so a negative value can arrive here, unlike in the two
    // byte-wide enums.
    return NameOfCode(Names, int(code));
}

std::string ToString(DisconnectionReasonCode code) {
    // Holds eight names for 0 to 7. Print a code through its own enum type: 5 is "Error" here but
    // "MaxCCUReached" in DataErrorCode.
    static constexpr std::string_view Names[] = {"None",
                                                 "IdleTimeOut",
                                                 "GameTimeOut",
                                                 "PauseTimeOut",
                                                 "ManualDisconnect",
                                                 "Error",
                                                 "NotCompatibleNetworkApiVersion",
                                                 "NotCompatibleBuildVersion"};
    return NameOfCode(Names, int(code));
}

} // namespace Torvane::NetworkBase
