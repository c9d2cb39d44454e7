#pragma once

#include "engine/core/Event.h"
#include "engine/maths/Vector.h"
#include "net/replication/session/ReplicatedObjects.h"
#include "net/transport/serialization/TaggedValue.h"
#include <string>
#include <vector>

namespace Torvane {

class NetworkView;
namespace NetworkBase {
class NetworkPlayerRegularData;
}

// One player of the instance room as this client sees it. Held as Shared: it may be kept after the player has left.
class NetworkPlayer final : public Object {
public:
    // A view no farther from the player than this can stand for the player's position in a record.
    static constexpr float MaxPositionViewDistance = 6.4f;

    Event<> CustomParametersUpdated;
    // The last known world position, by which the server filters what this player is sent.
    Vector3 position{};

    NetworkPlayer(int playerNetId, int playerNetIdOnMasterServer, bool isMine, bool isMasterClient);

    bool IsMine() const { return isMine; }
    int PlayerNetId() const { return playerNetId; }
    int PlayerNetIdOnMasterServer() const { return playerNetIdOnMasterServer; }
    bool IsMasterClient() const { return isMasterClient; }
    void SetIsMasterClient(bool value) { isMasterClient = value; }
    const std::string& Nickname() const { return nickname; }
    void SetNickname(std::string value) { nickname = std::move(value); }

    // The views that the player owns, whose regular data it writes or receives.
    void AddListener(Ref<IRegularDataView> view);
    // Those views that are network views, in the order in which they were added.
    std::vector<Ref<NetworkView>> Views() const;
    void RemoveListener(Ref<IRegularDataView> view);

    const EventDictionary& CustomParameters() const { return customParameters; }
    void SetCustomParameters(EventDictionary parameters);
    // These warn of an absent key, and give false, null or zero.
    bool ContainParameter(ByteKey key) const;
    template <class T = TaggedValue> T GetCustomParameter(ByteKey key) const {
        return ContainParameter(key) ? customParameters.Get<T>(key) : T();
    }
    // These change the local copy and send all of it to the room.
    void UpdateCustomParameter(ByteKey key, const TaggedValue& value) { UpdateCustomParameter({{key, value}}); }
    void UpdateCustomParameter(const EventDictionary& parameters);

    // Appends the views and the position to the local player's record.
    void SendRegularData(NetworkLib::PacketWriter& writer);
    void ReceiveRegularData(const NetworkBase::NetworkPlayerRegularData& record);

private:
    struct Listener {
        int netId;
        Ref<IRegularDataView> view;
    };

    void OnClearNetworkData();

    std::vector<Listener> listeners;
    const bool isMine;
    const int playerNetId;
    const int playerNetIdOnMasterServer;
    bool isMasterClient;
    std::string nickname;
    EventDictionary customParameters;
};

} // namespace Torvane
