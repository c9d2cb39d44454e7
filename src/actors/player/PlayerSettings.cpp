#include "actors/player/PlayerSettings.h"

#include "actors/player/PlayerController.h"
#include "actors/switchers/ComponentSwitchers.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/components/ComponentLinkCache.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "shell/GameHubs.h"
#include "shell/GameManager.h"
#include "visuals/camera/CameraManager.h"
#include "visuals/camera/CameraSnapGroup.h"

namespace Torvane {

REGISTER(PlayerSettings);

void PlayerSettings::Describe(Fields& f) {
    f("namesEnabled", namesEnabled);
    f("playerController", playerController);
    f("playerNameText", playerNameText);
    f("componentsToDisableOnRemotePlayer", componentsToDisableOnRemotePlayer);
    f("collidersToDisableOnRemotePlayer", collidersToDisableOnRemotePlayer);
    f("sceneObjectsToDisableOnRemotePlayer", sceneObjectsToDisableOnRemotePlayer);
    f("componentsToDisableOnLocalPlayer", componentsToDisableOnLocalPlayer);
    f("collidersToDisableOnLocalPlayer", collidersToDisableOnLocalPlayer);
    f("sceneObjectsToDisableOnLocalPlayer", sceneObjectsToDisableOnLocalPlayer);
}

namespace {

void Disable(const std::vector<Ref<Component>>& components, const std::vector<Ref<Collider>>& colliders,
             const std::vector<Ref<SceneObject>>& objects) {
    for (const Ref<Component>& component : components)
        if (component) component->SetEnabled(false);
    for (const Ref<Collider>& collider : colliders)
        if (collider) collider->SetEnabled(false);
    for (const Ref<SceneObject>& object : objects)
        if (object) object->SetActive(false);
}

} // namespace

void PlayerSettings::InitPlayer() {
    const Ref<PlayerManager> players = MatchPlayers();
    const bool isBot = playerController->Actor()->IsBot();
    if (!IsMine() || isBot) {
        // Before the registry announces the player, whose HUD indicator may then take the plate's place.
        if (playerNameText) playerNameText->Host()->SetActive(namesEnabled);
        if (players) players->RegisterPlayer(playerController);
        Disable(componentsToDisableOnRemotePlayer, collidersToDisableOnRemotePlayer,
                sceneObjectsToDisableOnRemotePlayer);
    } else {
        if (GameManager::instance) GameManager::instance->LockCursor(true);
        if (players) players->RegisterLocalPlayer(playerController);
        Disable(componentsToDisableOnLocalPlayer, collidersToDisableOnLocalPlayer, sceneObjectsToDisableOnLocalPlayer);
        const Ref<CameraSnapGroup> group = playerController->cameraSnapGroup;
        // The aim turns the rig freely, so it leaves the body and only keeps its place beside it.
        if (group) group->Follow(playerController->GetTransform());
        const Ref<CameraManager> cameras = GameCameras();
        // The map's camera may come later than the player.
        if (cameras && group && group->CurrentSnapPoint())
            cameras->cameraAdded.WaitEvent(this, [cameras, group] {
                if (group && group->CurrentSnapPoint()) cameras->SwitchCamera(group->CurrentSnapPoint());
            });
    }
    // Only now, with the form taken, do the switchers record what they restore and arm their triggers.
    for (const Ref<ComponentsStateDisabler>& disabler : FindComponents<ComponentsStateDisabler>())
        disabler->CacheElementsOriginState();
    if (playerNameText) playerNameText->SetText("");
}

} // namespace Torvane
