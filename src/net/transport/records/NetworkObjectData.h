#pragma once

#include "net/transport/serialization/TaggedValue.h"

#include <string>

namespace Torvane::NetworkBase {

// How a replicated object is announced to the server and to other clients.
struct NetworkObjectData {
    std::string name;
    int netId = 0;
    int ownerNetId = 0;
    bool isStatic = false;
    // Its regular data goes to every player, however far away.
    bool alwaysUpdate = false;
    // Two lists of three floats: the position, then Euler angles in degrees.
    TaggedValue transformData;
    EventDictionary customParameters;

    EventDictionary ToNetData() const;
    // Fails unless every key is present.
    static NetworkObjectData FromNetData(const EventDictionary& data);
};

} // namespace Torvane::NetworkBase
