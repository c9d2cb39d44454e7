/*
 * Brings a skin to life on its actor and keeps the library that skins are made from. OnValidate
 * gathers and checks the snap points in content, the library instantiates a skin by type, and Init
 * then ties it to the actor's snap points, network view, foot IK and step sounds. Init fires
 * onInit last, which is what the ragdoll waits for. SkinLibrary::Init has to run before a skin can
 * be found by type.
 */
#include "visuals/skins/Skin.h"

#include "actors/BaseController.h"
#include "actors/movement/MovementController.h"
#include "audio/players/StepAudio.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/materials/Texture.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/sync/AnimatorView.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"
#include "shell/scenes/LoadingManager.h"
#include "vfx/materials/ActorMaterialController.h"
#include "visuals/ik/AnimatorIK.h"
#include "visuals/ik/FootIKSmooth.h"
#include "visuals/ragdoll/RagdollController.h"
#include "visuals/skins/SnapPoint.h"

#include <algorithm>
#include <set>

namespace Torvane {

REGISTER(MeshSkinContainer);
REGISTER(Skin);
REGISTER(SkinLibrary);

// Gathered once, so renderers added below it later are not in the list.
void MeshSkinContainer::WhenCreated() { skinMeshRenderers = FindAllInChildren<SkinnedMeshRenderer>(); }

void Skin::Describe(Fields& f) {
    f("type", type);
    f("displayImage", displayImage);
    f("animator", animator);
    f("animatorView", animatorView);
    f("disabledViewScenes", disabledViewScenes);
    f("meshSkinContainer", meshSkinContainer);
    f("skinLobbyObject", skinLobbyObject);
    f("animatorIk", animatorIk);
    f("footIkSmooth", footIkSmooth);
    f("actorMaterialController", actorMaterialController);
}

// While content is loaded: the snap points below, each type once and the mandatory ones present.
void Skin::OnValidate() {
    stepAudioController = FindComponent<StepAudioController>();
    // Points that are already stored are kept and not checked again.
    if (!snapPoints.empty()) return;
    snapPoints = Host()->FindAllInChildren<SnapPoint>(Inactive::Include);
    if (snapPoints.empty())
        return Log::Error("Snap point not found on skin! Skin have to contain snap points to proper work of VFX spawn "
                          "system");
    std::set<SnapPointType> types;
    // The first duplicate ends the check, so missing mandatory types are reported only once the
    // duplicates are gone.
    for (const Ref<SnapPoint>& point : snapPoints)
        if (!types.insert(point->type).second)
            return Log::Error("Duplicated snap point type [{0}] founded! Snap points should not have the same "
                              "SnapPointType!",
                              EnumName(point->type));
    for (SnapPointType mandatory : SkinLibrary::mandatorySnapPoints)
        if (!types.contains(mandatory))
            Log::Error("Snap point type [{0}] not founded! Add a SnapPoint of that type to the skin template.",
                       EnumName(mandatory));
}

void Skin::WhenCreated() {
    const Ref<LoadingManager> loading = GameLoading();
    if (!animatorView || !loading) return;
    // In the listed scenes the animator's network view is switched off; without a view or a
    // loading manager nothing changes.
    if (std::ranges::find(disabledViewScenes, loading->CurrentScene()) != disabledViewScenes.end())
        animatorView->SetEnabled(false);
}

// The controller may still be null here. Snap points and the network view are then set up all the
// same, while foot IK and step sounds are left out.
void Skin::Init(Ref<SnapController> snapController, Ref<NetworkView> actorView) {
    if (snapController) snapController->Init(snapPoints);
    if (actorView && animatorView) {
        actorView->AddListener(animatorView);
        animatorView->OnNetworkObjectInitialize();
    }
    // Foot IK reads the controller through this skin, so it is set up only when there is one, and
    // not on a dedicated server.
    if (!ServerMode::IsDedicatedServer() && footIkSmooth && controller) {
        footIkSmooth->IkActive = true;
        footIkSmooth->SetUp();
    }
    if (!ServerMode::IsDedicatedServer() && controller) SetUpSteps();
    // Last, because listeners read what was set above; RagdollController::SetUp, for one, takes
    // the controller from this skin.
    onInit.InvokeEvent();
}

void Skin::SetUpSteps() {
    // Covers an instance that did not get its step audio from OnValidate.
    if (!stepAudioController) stepAudioController = FindComponent<StepAudioController>();
    if (!stepAudioController) return;
    const Ref<MovementController> movement = controller->FindComponent<MovementController>();
    const Ref<PlayerManager> players = MatchPlayers();
    if (!movement || !players) return;
    // The skins of those already in a room load before a joiner's own player is there, and none of them is his.
    stepAudioController->SetUp(movement,
                               players->IsLocalPlayerSpawned() && players->IsLocalPlayer(controller->NetId()));
}

// Leaves a separate ragdoll at the skin's own position and rotation and switches the skin off. If
// no preset is found it returns null before touching the skin, which then stays as it was.
Ref<RagDollBehaviour> Skin::InitRagdoll() {
    const Ref<GameData> data = GameData::Current();
    const Ref<RagDollBehaviour> preset =
        data && data->ragdollLibrary ? data->ragdollLibrary->GetRagdollBySkinType(type) : nullptr;
    if (!preset) return nullptr;
    const Ref<Transform> own = GetTransform();
    const Ref<SceneObject> ragdoll = Instantiate(preset->Host(), own->Position(), own->Rotation());
    Host()->SetActive(false);
    return ragdoll->FindComponent<RagDollBehaviour>();
}

// The controller is stored first because the other Init tests it and SetUpSteps dereferences it.
// The actor must not be null.
void Skin::Init(Ref<BaseController> actor) {
    controller = actor;
    Init(actor->FindComponent<SnapController>(), actor->NetworkViewObserver());
}

void SkinLibrary::Describe(Fields& f) { f("skins", skins); }

// Rebuilds the lookup from the list, so a repeated call picks up changes. If two skins share a
// type, try_emplace keeps the earlier one and the later one is only logged. Entries must not be
// null.
void SkinLibrary::Init() {
    skinsDictionary.clear();
    for (const Ref<Skin>& skin : skins)
        if (!skinsDictionary.try_emplace(skin->type, skin).second)
            Log::Error("Find dublicate of {0} skin type! SkinLibrary can't have few skins with same type!",
                       EnumName(skin->type));
}

// Reads the lookup and not the list, so it returns null for an unlisted type and for any type
// before Init has run.
Ref<Skin> SkinLibrary::FindSkin(SkinType type) const {
    const auto found = skinsDictionary.find(type);
    return found == skinsDictionary.end() ? nullptr : found->second;
}

Ref<Skin> SkinLibrary::InstantiateSkin(Ref<SceneObject> skinParent, SkinType type) const {
    const Ref<Skin> skin = FindSkin(type);
    if (!skin) {
        Log::Error("Skin with type {0} not found!", EnumName(type));
        return nullptr;
    }
    const Ref<Skin> made = Instantiate(skin, skinParent);
    // Zeroing the local pose places the new skin exactly on its parent, whatever offset the
    // template was saved with.
    made->GetTransform()->SetLocalPosition({});
    made->GetTransform()->SetLocalRotation({});
    return made;
}

} // namespace Torvane
