#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "ui/menus/tabs/TabController.h"

#include <map>
#include <vector>

namespace Torvane {

class Canvas;
class Character;
class CharacterChooser;
class HoverTrigger;
class Skin;
class Tab;

// The chosen skin as a model on the lobby's pod. It follows the chosen character, and pages through the skins.
class SkinPreview : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void NextModel();
    void PrevModel();
    void ChangeModel(Ref<Skin> skin);
    Ref<Skin> CurrentModel() const { return currentModel; }
    Ref<SceneObject> CurrentSkinObject() const { return currentSkinObject; }
    int CurrentSkinIndex() const { return currentSkinIndex; }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnCharacterChanged(Ref<Character> character);
    void ShowSkinAt(int index);

    Ref<SceneObject> skinParent;
    Ref<CharacterChooser> characterChooser;
    Ref<Skin> currentModel;
    Ref<SceneObject> currentSkinObject;
    int currentSkinIndex = 0;
};

// Turns the preview model while the pointer drags across the preview area, and lets it spin on a little after.
class SkinRotate : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void BorderEnter() { withinBorder = true; }
    void BorderExit() { withinBorder = false; }
    float DeltaRotate() const { return deltaRotate; }

private:
    void Update() override;
    void Turn(float degrees) const;

    Ref<SkinPreview> skinPreview;
    float sensitivity = 3; // pointer pixels a degree
    float slipBraking = 3;
    bool withinBorder = false, moved = false;
    Vector2 lastPosition;
    float deltaRotate = 0, deltaStrange = 0;
};

// Where the pod stands, and whether it shows, on one tab.
struct SkinPodVisibilityParams : Described {
    TabType tabType = TabType::MainMenu;
    bool isVisible = false;
    Vector2 xzOffset;

    void Describe(Fields& f) override;
};

// Moves the pod under the model to its place on each tab, or hides it.
class SkinPodSwitcher : public Component {
public:
    void Describe(Fields& f) override;
    void SetActive(bool state);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnTabSwitched(Ref<Tab> tab);

    std::vector<SkinPodVisibilityParams> visibilityParams;
    std::map<TabType, SkinPodVisibilityParams> visibility;
    Ref<TabController> tabController;
};

// Connects the preview area's pointer to the model's turning.
class FoolProofness : public Component {
public:
    void Describe(Fields& f) override;

private:
    void WhenStarted() override;

    Ref<Canvas> mainMenuUi;
    Ref<HoverTrigger> eventTrigger;
    Ref<SkinRotate> skinRotate;
};

} // namespace Torvane
