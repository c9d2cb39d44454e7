#pragma once

#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"
#include "shell/data/PlayerPreset.h"

#include <vector>

namespace Torvane {

class Collider;
class PlayerController;
class Label;

// Splits the player object into its local or its remote form.
class PlayerSettings : public NetworkBehaviour {
public:
    RemoteSettableBool namesEnabled{"names_enabled", true};
    Ref<PlayerController> playerController;
    // The name plate above the player; may be unset.
    Ref<Label> playerNameText;
    std::vector<Ref<Component>> componentsToDisableOnRemotePlayer;
    std::vector<Ref<Collider>> collidersToDisableOnRemotePlayer;
    std::vector<Ref<SceneObject>> sceneObjectsToDisableOnRemotePlayer;
    std::vector<Ref<Component>> componentsToDisableOnLocalPlayer;
    std::vector<Ref<Collider>> collidersToDisableOnLocalPlayer;
    std::vector<Ref<SceneObject>> sceneObjectsToDisableOnLocalPlayer;
    PlayerPreset playerPreset;

    void Describe(Fields& f) override;

    // Registers the player and takes the form: remote for other peers' players and for every bot.
    void InitPlayer();
};

} // namespace Torvane
