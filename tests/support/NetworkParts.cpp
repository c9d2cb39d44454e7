/*
 * Calls the network set-up hook by hand, where no room would call it. `PlaceShippedPlayer` lays
 * the ground before the player and runs the hook last, once the player's object and its components
 * exist.
 */
#include "support/NetworkParts.h"

#include "actors/player/PlayerController.h"
#include "engine/content/Content.h"
#include "net/replication/objects/NetworkBehaviour.h"

namespace Torvane {

void InitializeNetworkParts(const Ref<SceneObject>& object) {
    for (const Ref<NetworkBehaviour>& part : object->FindComponents<NetworkBehaviour>())
        part->OnNetworkObjectInitialize();
}

Ref<PlayerController> PlaceShippedPlayer() {
    Instantiate(Load<SceneObject>("maps/AutoTestMap/land"));
    const Ref<PlayerController> player =
        Instantiate(Load<PlayerController>("actors/player"), Vector3(0, 0.5f, 0), Quaternion());
    InitializeNetworkParts(player->Host());
    return player;
}

} // namespace Torvane
