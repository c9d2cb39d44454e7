#pragma once

#include <cstdint>

namespace Torvane {
namespace NetworkBase {

// Who receives a remote call. The room keeps the buffered ones for players who join later.
enum class RpcTargets : uint8_t {
    All = 0,
    Me = 1,
    Others = 2,
    MasterClient = 3,
    Custom = 4,
    AllBuffered = 100,
    MeBuffered = 101,
    OthersBuffered = 102,
    MasterClientBuffered = 103,
    CustomBuffered = 104,
};

} // namespace NetworkBase

using NetworkBase::RpcTargets;

} // namespace Torvane
