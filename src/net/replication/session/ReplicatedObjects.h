// What the session needs of the replicated objects above it.
#pragma once

#include "engine/maths/Vector.h"
#include <cstdint>
#include <optional>
#include <string>

namespace Torvane {

namespace NetworkLib {
class PacketWriter;
}
namespace NetworkBase {
class NetworkViewRegularData;
}

// A network view, as its owner's regular data sees it.
class IRegularDataView {
public:
    virtual int NetId() const = 0;
    virtual std::string ViewName() const = 0;
    // Appends the view's components and transform; false when it has nothing to send.
    virtual bool GetRegularData(NetworkLib::PacketWriter& writer) = 0;
    // Called for every record of the owner, with its server time. The data is null when the record omits the view.
    virtual void SetNetworkViewRegularData(const NetworkBase::NetworkViewRegularData* data, int64_t serverTime) = 0;
    // The replicated position, if the view has a transform component.
    virtual std::optional<Vector3> GetNetworkTransformViewPosition() const = 0;

protected:
    ~IRegularDataView() = default;
};

// The objects manager, as the room sees it: a component beside the room's.
class IRoomObjects {
public:
    virtual void InstantiateOwnerWaitingNetworkObjects(int ownerNetId) = 0;
    virtual void CollectStaticNetworkObjects() = 0;
    virtual void InitializeStaticNetworkObjects() = 0;
    virtual void InitializeStaticNetworkObject(int ownerNetId, int netId) = 0;
    virtual void DestroyStaticNetworkObject(int netId) = 0;

protected:
    ~IRoomObjects() = default;
};

} // namespace Torvane
