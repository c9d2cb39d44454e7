/*
 * Shows the chosen skin as a preview model, lets a drag turn it, and hides or moves an object as
 * tabs change. A new character and the next and previous operations all end in ChangeModel, which
 * stores the skin in the preset and swaps the model. SkinRotate asks SkinPreview for the current
 * model at each turn, so a spin carries over to a model swapped in meanwhile. SkinPodSwitcher
 * reacts to tab switches, and FoolProofness passes pointer enter and exit on to SkinRotate.
 */
#include "ui/menus/customization/SkinPreview.h"

#include "actors/characters/Character.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/maths/Scalar.h"
#include "engine/render/materials/Texture.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/HoverTrigger.h"
#include "foundation/DebugUtils.h"
#include "shell/data/GameData.h"
#include "ui/menus/customization/CharacterChooser.h"
#include "visuals/skins/Skin.h"

namespace Torvane {

REGISTER(SkinPreview);
REGISTER(SkinRotate);
REGISTER(SkinPodSwitcher);
REGISTER(FoolProofness);

namespace {

const std::vector<Ref<Skin>>& Skins() {
    static const std::vector<Ref<Skin>> none;
    const Ref<GameData> data = GameData::Current();
    return data && data->skinLibrary ? data->skinLibrary->skins : none;
}

// The primary pointer: the left mouse button or the first finger.
const ScreenTouch* PrimaryPointer() {
    const std::vector<ScreenTouch>& touches = Input::Touches();
    return touches.empty() ? nullptr : &touches.front();
}

} // namespace

void SkinPreview::Describe(Fields& f) {
    f("skinParent", skinParent);
    f("characterChooser", characterChooser);
}

void SkinPreview::DescribeOperations(Operations& op) {
    op("NextModel", &SkinPreview::NextModel);
    op("PrevModel", &SkinPreview::PrevModel);
}

void SkinPreview::WhenCreated() {
    // CharacterChooser raises this event from its own WhenStarted for the stored character, so a
    // listener must be in place by then to get it.
    if (characterChooser) characterChooser->OnCharacterChanged.Add(this, &SkinPreview::OnCharacterChanged);
}

void SkinPreview::WhenDestroyed() {
    if (characterChooser) characterChooser->OnCharacterChanged.RemoveAll(this);
}

// The last skin of the character's type, or the library's first.
void SkinPreview::OnCharacterChanged(Ref<Character> character) {
    const std::vector<Ref<Skin>>& skins = Skins();
    if (skins.empty() || !character) return;
    // Later matches overwrite earlier ones: for types A, B, A and a character of type A the result
    // is 2. With no match it stays 0.
    int found = 0;
    for (size_t i = 0; i < skins.size(); ++i)
        if (skins[i] && skins[i]->type == character->skinToSpawn) found = int(i);
    currentSkinIndex = found;
    ChangeModel(skins[size_t(found)]);
}

void SkinPreview::ChangeModel(Ref<Skin> skin) {
    if (!skin) return;
    if (const Ref<GameData> data = GameData::Current()) data->playerPreset.skin = skin->type;
    Vector3 position;
    Quaternion rotation;
    // The new model takes over the old one's place and turn, so a model that the player has
    // rotated keeps its angle. Both are read before Destroy.
    if (currentSkinObject) {
        position = currentSkinObject->GetTransform()->LocalPosition();
        rotation = currentSkinObject->GetTransform()->LocalRotation();
        currentSkinObject->Destroy();
    }
    currentModel = skin;
    currentSkinObject = nullptr;
    if (!skin->skinLobbyObject) return Log::Error("[SkinPreview] The skin {0} has no lobby model", skin->Name());
    currentSkinObject = Instantiate(skin->skinLobbyObject, skinParent);
    currentSkinObject->GetTransform()->SetLocalPosition(position);
    currentSkinObject->GetTransform()->SetLocalRotation(rotation);
    currentSkinObject->SetName(skin->Name());
}

// The index must lie within the list. A null entry keeps the old model but still moves the index,
// so the next press goes past it.
void SkinPreview::ShowSkinAt(int index) {
    currentSkinIndex = index;
    ChangeModel(Skins()[size_t(index)]);
}

void SkinPreview::NextModel() {
    const int count = int(Skins().size());
    if (count == 0) return;
    ShowSkinAt(currentSkinIndex + 1 >= count ? 0 : currentSkinIndex + 1);
}

void SkinPreview::PrevModel() {
    const int count = int(Skins().size());
    if (count == 0) return;
    // With three skins, index 0 gives -1 and so wraps to 2.
    ShowSkinAt(currentSkinIndex - 1 < 0 ? count - 1 : currentSkinIndex - 1);
}

void SkinRotate::Describe(Fields& f) {
    f("skinPreview", skinPreview);
    f("sensitivity", sensitivity);
    f("slipBraking", slipBraking);
}

void SkinRotate::DescribeOperations(Operations& op) {
    op("BorderEnter", &SkinRotate::BorderEnter);
    op("BorderExit", &SkinRotate::BorderExit);
}

void SkinRotate::Turn(float degrees) const {
    const Ref<SceneObject> model = skinPreview ? skinPreview->CurrentSkinObject() : nullptr;
    if (model) model->GetTransform()->Rotate({0, degrees, 0});
}

void SkinRotate::Update() {
    const ScreenTouch* pointer = PrimaryPointer();
    const Vector2 position = Input::PointerPosition();
    // A drag must begin inside the border but may then leave it, as the border is not tested
    // again. The new press also stops a spin still running.
    if (pointer && pointer->phase == TouchPhase::Began && withinBorder) {
        lastPosition = position;
        deltaStrange = 0;
        moved = true;
    } else if (pointer && !pointer->IsOver() && moved) {
        if (position != lastPosition) {
            // Moving left turns by a positive angle when the sensitivity is positive: at 2, a move
            // from x 300 to 290 gives 5 degrees. A purely vertical move gives 0, which also clears
            // the spin to come.
            deltaRotate = (lastPosition.x - position.x) / sensitivity;
            deltaStrange = deltaRotate;
            if (deltaRotate != 0) {
                Turn(deltaRotate);
                lastPosition = position;
            }
        }
    } else if (moved && (!pointer || pointer->IsOver())) {
        moved = false;
    }
    // The spin that a drag leaves dies away, and is divided by the sensitivity once more as it turns the model.
    if (deltaStrange != 0 && !moved) {
        // Already runs in the frame of the release, since moved was cleared above. With
        // slipBraking 5 and a frame of 0.02 s, each frame keeps nine tenths: 10, 9, 8.1.
        deltaStrange = Lerp(deltaStrange, 0.0f, slipBraking * Time::Delta());
        Turn(deltaStrange / sensitivity);
    }
}

void SkinPodVisibilityParams::Describe(Fields& f) {
    f("tabType", tabType);
    f("isVisible", isVisible);
    f("xzOffset", xzOffset);
}

void SkinPodSwitcher::Describe(Fields& f) {
    f("visibilityParams", visibilityParams);
    f("tabController", tabController);
}

void SkinPodSwitcher::WhenCreated() {
    visibility.clear();
    for (const SkinPodVisibilityParams& params : visibilityParams)
        if (!visibility.try_emplace(params.tabType, params).second)
            Log::Error("Tab type {0} is already exist in current visibility params!", EnumName(params.tabType));
    if (tabController) tabController->TabSwitched.Add(this, &SkinPodSwitcher::OnTabSwitched);
}

void SkinPodSwitcher::WhenDestroyed() {
    if (tabController) tabController->TabSwitched.RemoveAll(this);
}

void SkinPodSwitcher::OnTabSwitched(Ref<Tab> tab) {
    const auto found = tab ? visibility.find(tab->Type()) : visibility.end();
    // No tab, or a type without an entry, hides the object and leaves it where it was.
    if (found == visibility.end()) return SetActive(false);
    SetActive(found->second.isVisible);
    const Vector3 position = GetTransform()->Position();
    // The offset's y is the world z, and the height stays: (2, 5) at height 1 gives (2, 1, 5).
    GetTransform()->SetPosition({found->second.xzOffset.x, position.y, found->second.xzOffset.y});
}

void SkinPodSwitcher::SetActive(bool state) {
    if (Host()->IsActiveSelf() != state) Host()->SetActive(state);
}

void FoolProofness::Describe(Fields& f) {
    f("mainMenuUi", mainMenuUi);
    f("eventTrigger", eventTrigger);
    f("skinRotate", skinRotate);
}

void FoolProofness::WhenStarted() {
    if (!eventTrigger || !skinRotate) return;
    // The lambda holds its own reference and tests it at each call, not just here.
    eventTrigger->Entered.Add(this, [rotate = skinRotate] {
        if (rotate) rotate->BorderEnter();
    });
    eventTrigger->Exited.Add(this, [rotate = skinRotate] {
        if (rotate) rotate->BorderExit();
    });
}

} // namespace Torvane
