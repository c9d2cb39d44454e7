#pragma once

#include "actors/aim/AimControllers.h"
#include "actors/movement/Movement.h"
#include "actors/player/PlayerController.h"
#include "engine/render/components/Camera.h"
#include "net/replication/objects/NetworkView.h"
#include "support/Pictures.h"
#include "support/TestGame.h"

namespace Torvane {

// Two mages in the hamlet, both set up as copies that this peer does not own, on the battle camera, drawn in 1280 by
// 720: this peer's own at the south gate, aimed as its player would, and the other a few strides ahead of it, where
// the test puts it.
struct HamletPair {
    explicit HamletPair(TestGame& game, Vector3 otherAt = {1, 5, -48}, Quaternion otherFacing = Euler(0, 180, 0)) {
        OpenGraphics({1280, 720});
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
        Instantiate(Load<SceneObject>("maps/Mobile5x5/land"));
        camera = Instantiate(Load<Camera>("camera/battle_camera"), Vector3(), Quaternion());
        mine = Add({-2, 5, -56}, Quaternion(), 2001);
        other = Add(otherAt, otherFacing, 2002);
        // Its own peer aims this mage, which pitches the camera rig by the aim's offset; without it the view would
        // look down from higher than in a match.
        const Ref<PlayerAimController> aim = mine->GetPlayerAimController();
        aim->SetEnabled(true);
        aim->SetTargetRotation({0, 0});
        // The plates over this peer's own mage are put away, as the game puts them away over its own player.
        mine->Host()->Child("Labels")->SetActive(false);
        // Dropped from above the ground, they must land before the pictures: the marks that the game lays at their
        // feet lie on the ground, not under a mage still in the air.
        const auto landed = [](const Ref<PlayerController>& player) {
            return player->IsSkinLoaded() && player->FindComponent<Movement>()->IsGrounded();
        };
        ready = game.StepUntil([&] { return landed(mine) && landed(other); });
    }

    static Ref<PlayerController> Add(Vector3 position, Quaternion rotation, int netId) {
        const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"), position, rotation);
        player->FindComponent<NetworkView>()->SetNetId(netId);
        player->OnNetworkObjectInitialize();
        return player;
    }

    Ref<Camera> camera;
    Ref<PlayerController> mine, other;
    bool ready = false;
};

} // namespace Torvane
