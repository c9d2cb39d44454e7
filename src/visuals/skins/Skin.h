#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "foundation/GameEvent.h"
#include "foundation/ids/Scenes.h"
#include "visuals/SkinType.h"
#include "visuals/skins/SnapPointType.h"

#include <array>
#include <map>
#include <vector>

namespace Torvane {

class ActorMaterialController;
class Animator;
class AnimatorIK;
class BaseController;
class FootIKSmooth;
class RagDollBehaviour;
class AnimatorView;
class NetworkView;
class SkinnedMeshRenderer;
class SnapController;
class SnapPoint;
class StepAudioController;
class Texture;

// The skinned meshes of a skin, which effects and colours reach through it.
class MeshSkinContainer : public Component {
public:
    const std::vector<Ref<SkinnedMeshRenderer>>& SkinMeshRenderers() const { return skinMeshRenderers; }

private:
    void WhenCreated() override;

    std::vector<Ref<SkinnedMeshRenderer>> skinMeshRenderers;
};

// The visible body of an actor: its model, animator, snap points and the pictures the menus show of it.
class Skin : public Component {
public:
    // Latched; raised at the end of `Init`.
    GameEvent<> onInit;
    SkinType type = SkinType::DefaultMan;
    Ref<Texture> displayImage;
    Ref<Animator> animator;
    Ref<AnimatorView> animatorView;
    // Where the animator view is switched off from the start.
    std::vector<Scenes> disabledViewScenes;
    Ref<MeshSkinContainer> meshSkinContainer;
    // What the lobby's preview shows.
    Ref<SceneObject> skinLobbyObject;
    // The actor that wears it, once it is set up.
    Ref<BaseController> controller;
    Ref<AnimatorIK> animatorIk;
    Ref<FootIKSmooth> footIkSmooth;
    Ref<ActorMaterialController> actorMaterialController;
    // The one on the same object, found when content is loaded.
    Ref<StepAudioController> stepAudioController;

    void Describe(Fields& f) override;
    void OnValidate() override;

    const std::vector<Ref<SnapPoint>>& SnapPoints() const { return snapPoints; }
    // Hands the skin's points to the actor and its animator to the actor's view, and plants its feet off a
    // dedicated instance.
    void Init(Ref<SnapController> snapController, Ref<NetworkView> actorView);
    // The same for the actor's controller, its snap points and its view.
    void Init(Ref<BaseController> actor);
    bool IsInitialised() const { return onInit.IsEventCaused(); }
    // Puts the skin's separate ragdoll where it stands, and hides the skin.
    Ref<RagDollBehaviour> InitRagdoll();

private:
    void WhenCreated() override;
    void SetUpSteps();

    std::vector<Ref<SnapPoint>> snapPoints;
};

// Every skin by its type.
class SkinLibrary : public Asset {
public:
    static constexpr std::array mandatorySnapPoints{SnapPointType::Head, SnapPointType::Center, SnapPointType::LeftHand,
                                                    SnapPointType::RightHand};

    std::vector<Ref<Skin>> skins;

    void Describe(Fields& f) override;
    void Init();
    Ref<Skin> FindSkin(SkinType type) const;
    // Placed at the parent's origin; null, after an error, for a type it lacks.
    Ref<Skin> InstantiateSkin(Ref<SceneObject> skinParent, SkinType type) const;

private:
    std::map<SkinType, Ref<Skin>> skinsDictionary;
};

} // namespace Torvane
