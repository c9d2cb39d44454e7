/*
 * Turns a client's spawn request into the server's record of an object, keeps its transform
 * current and writes the record out again for other clients. Malformed or non-finite points in a
 * request end in a ProtocolError before a record is returned. The transform travels as a list with
 * the position first and the rotation second, in both directions.
 */
#include "server/room/NetworkObject.h"

#include "net/transport/protocol/EventKey.h"
#include "net/transport/protocol/ProtocolError.h"
#include "net/transport/records/NetworkObjectData.h"
#include "net/transport/records/TransformViewData.h"

#include <cmath>

namespace Torvane::InstanceServer {
namespace {

// Numbers past the third are ignored; fewer than three are refused before they are indexed.
NetworkLib::Point3 ToPoint3(const TaggedValue& value) {
    const auto numbers = value.To<std::vector<float>>();
    if (numbers.size() < 3) throw ProtocolError("A point needs three numbers");
    const NetworkLib::Point3 point{numbers[0], numbers[1], numbers[2]};
    RequireFinite(point);
    return point;
}

TaggedValue ToArray(NetworkLib::Point3 point) { return TaggedList{point.x, point.y, point.z}; }

} // namespace

void RequireFinite(NetworkLib::Point3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        throw ProtocolError("The point {0} is not finite", point.ToString());
}

NetworkObject NetworkObject::FromRequest(const EventDictionary& data, int ownerNetId) {
    const TaggedList& transform = data[EventKey::TransformData].As<TaggedList>();
    if (transform.size() < 2) throw ProtocolError("Transform data needs a position and a rotation");
    NetworkObject object;
    object.name = data.Get<std::string>(EventKey::NetworkObjectName);
    // The owner is the caller's argument, not something read from the request. The id stays 0 and
    // isStatic stays false until someone sets them.
    object.ownerNetId = ownerNetId;
    object.alwaysUpdate = data.Get<bool>(EventKey::AlwaysUpdate);
    object.position = ToPoint3(transform[0]);
    object.rotation = ToPoint3(transform[1]);
    object.customParameters = data.Get<EventDictionary>(EventKey::NetworkObjectParameters);
    return object;
}

EventDictionary NetworkObject::ToNetData() const {
    const TaggedList transform{ToArray(position), ToArray(rotation)};
    return NetworkObjectData{name, netId, ownerNetId, isStatic, alwaysUpdate, transform, customParameters}.ToNetData();
}

// A dictionary with only PositionX changes x and leaves the other five numbers alone, and unknown
// keys are passed over. Nothing here tests for NaN or infinity, so the caller must do so first, as
// RegularDataRelay::Read does for positions.
void NetworkObject::UpdateTransformData(const NetworkLib::PacketDictionaryReader& transformData) {
    using namespace TransformViewDataKeys;
    for (const auto& [key, item, nested] : transformData.Entries()) {
        switch (key) {
        case PositionX: position.x = FastSerializer::ReadFloat4(item); break;
        case PositionY: position.y = FastSerializer::ReadFloat4(item); break;
        case PositionZ: position.z = FastSerializer::ReadFloat4(item); break;
        case RotationX: rotation.x = FastSerializer::ReadFloatAsFixedU9f7(item); break;
        case RotationY: rotation.y = FastSerializer::ReadFloatAsFixedU9f7(item); break;
        case RotationZ: rotation.z = FastSerializer::ReadFloatAsFixedU9f7(item); break;
        }
    }
}

} // namespace Torvane::InstanceServer
