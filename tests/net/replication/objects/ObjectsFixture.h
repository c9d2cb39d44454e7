#pragma once

#include "net/replication/SessionFixture.h"
#include "net/replication/objects/NetworkObjectsManager.h"
#include "net/replication/values/DataHelper.h"
#include "net/transport/records/NetworkObjectData.h"

#include <string>

namespace Torvane {

// The objects manager of player 2, who joins a room with the master client 1.
struct Objects : Session {
    Objects() : Session("net/session") { Join(); }

    // The server's answer to an instantiation, or its news of another player's object.
    void Answer(int netId, int ownerId, int instantiationId, const std::string& templateName = "mover") {
        const NetworkBase::NetworkObjectData object{.name = templateName,
                                                    .netId = netId,
                                                    .ownerNetId = ownerId,
                                                    .transformData = DataHelper::SerializeTransformData({1, 2, 3}, {})};
        EventDictionary data = object.ToNetData();
        data.Set(EventKey::InstantiationId, instantiationId);
        Say(Code::InstantiateNetworkObject, data);
    }

    Ref<NetworkView> Spawn() {
        return NetworkObjectsManager::InstantiateNetworkObject(Load<SceneObject>("net/objects/mover"), {}, {});
    }
};

} // namespace Torvane
