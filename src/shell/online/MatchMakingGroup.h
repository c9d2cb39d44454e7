#pragma once

#include "engine/scene/Component.h"
#include "net/transport/serialization/TaggedValue.h"

namespace Torvane {

// The handlers of the protocol's group messages. No server offers groups, so they only check a message's form.
class MatchMakingGroup : public Component {
public:
    void OnCreateMatchMakingGroup(const EventDictionary&) {}
    void OnJoinMatchMakingGroup(const EventDictionary& data);
    void OnLeaveMatchMakingGroup(const EventDictionary&) {}
    void OnSomeoneJoinMatchMakingGroup(const EventDictionary& data);
    void OnSomeoneLeaveMatchMakingGroup(const EventDictionary& data);
    void OnFindMatchMakingRoom(const EventDictionary&) {}
};

} // namespace Torvane
