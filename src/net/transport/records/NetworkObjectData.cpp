/*
 * Converts a replicated object's description to and from the keyed dictionary that is sent. The
 * two methods mirror each other, so a field added to one needs the same key and a matching type in
 * the other.
 */
#include "net/transport/records/NetworkObjectData.h"

#include "net/transport/protocol/EventKey.h"

namespace Torvane::NetworkBase {

EventDictionary NetworkObjectData::ToNetData() const {
    return {{EventKey::NetworkObjectName, name},
            {EventKey::NetworkObjectId, netId},
            {EventKey::OwnerId, ownerNetId},
            {EventKey::IsStatic, isStatic},
            {EventKey::AlwaysUpdate, alwaysUpdate},
            {EventKey::TransformData, transformData},
            {EventKey::NetworkObjectParameters, customParameters}};
}

NetworkObjectData NetworkObjectData::FromNetData(const EventDictionary& data) {
    NetworkObjectData object;
    object.name = data.Get<std::string>(EventKey::NetworkObjectName);
    object.netId = data.Get<int>(EventKey::NetworkObjectId);
    object.ownerNetId = data.Get<int>(EventKey::OwnerId);
    object.isStatic = data.Get<bool>(EventKey::IsStatic);
    object.alwaysUpdate = data.Get<bool>(EventKey::AlwaysUpdate);
    // Taken over as a tagged value without conversion, so the shape of the position and angle
    // lists is not checked here.
    object.transformData = data[EventKey::TransformData];
    object.customParameters = data.Get<EventDictionary>(EventKey::NetworkObjectParameters);
    return object;
}

} // namespace Torvane::NetworkBase
