#pragma once

#include "net/transport/serialization/PacketDictionary.h"
#include "net/transport/serialization/Point.h"
#include "net/transport/serialization/TaggedValue.h"
#include "server/Forward.h"

#include <string>

namespace Torvane::InstanceServer {

// The server's record of a replicated object, from which it tells later players about it.
struct NetworkObject {
    std::string name;
    int netId = 0;
    int ownerNetId = 0;
    bool isStatic = false;
    bool alwaysUpdate = false;
    NetworkLib::Point3 position;
    // Euler angles in degrees.
    NetworkLib::Point3 rotation;
    EventDictionary customParameters;

    // From a client's request to spawn or register it, as yet without an id.
    static NetworkObject FromRequest(const EventDictionary& data, int ownerNetId);
    EventDictionary ToNetData() const;

    // Takes the coordinates and angles that a view's transform dictionary holds, and keeps the rest.
    void UpdateTransformData(const NetworkLib::PacketDictionaryReader& transformData);
};

// A ProtocolError for NaN or infinity, which the interest grid cannot place.
void RequireFinite(NetworkLib::Point3 point);

} // namespace Torvane::InstanceServer
