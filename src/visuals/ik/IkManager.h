#pragma once

#include "engine/scene/Component.h"
#include "visuals/ik/AnimatorIK.h"

namespace Torvane {

class BaseController;
class PlayerController;
class Skin;

// Sets up the hand and gaze IK of its actor's skin once the local player is in the match and the skin has loaded.
class IkManager : public Component {
public:
    Ref<BaseController> playerController;
    Ref<IKLibrary> ikLibrary;
    IkTransfornContainer ikTransfornContainer;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnLocalPlayerSpawned(Ref<PlayerController> localPlayer);
    void OnSkinLoaded(Ref<Skin> skin);
};

// Drives all four limbs, the body and the gaze of its animator from scene objects, or, while it is off, moves
// those objects to where the animation puts them. Its objects and weights are those that a skin's IK takes from its
// container and its library.
class IK : public Component, public IkTransfornContainer, public IkWeights {
public:
    bool ikActive = false;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnIkPass(int layer);

    Ref<Animator> avatar;
};

} // namespace Torvane
