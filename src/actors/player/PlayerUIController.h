#pragma once

#include "net/replication/objects/NetworkBehaviour.h"

#include <vector>

namespace Torvane {

class Image;
class PlayerController;
class PlayerUI;

// Creates the local human player's battle HUD on a client, and routes the menu key to it.
class PlayerUIController : public NetworkBehaviour {
public:
    Event<Ref<SceneObject>> OnUiSpawned;
    Ref<SceneObject> hudTemplate;
    Ref<PlayerController> playerController;
    Ref<Transform> nickname, allyIcon;
    std::vector<Ref<Image>> hpBars;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void OnNetworkObjectInitialize() override;

    // Null but for the local human player on a client.
    Ref<SceneObject> PlayerUi() const { return playerUi; }
    // The root of that HUD, which holds its panels and message lines.
    Ref<PlayerUI> Hud() const;
    void ShowInventory();
    void ShowMap();
    void ShowInfo() {}
    void ShowMenu();
    void HideAll();

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDestroyed() override;
    bool HasHud() const;

    Ref<SceneObject> playerUi;
};

// The image of the player's world canvas that marks a detected player.
class PlayerCanvasContainer : public Component {
public:
    Ref<Image> detectionIcon;

    void Describe(Fields& f) override;
};

} // namespace Torvane
