#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

#include <map>
#include <optional>
#include <vector>

namespace Torvane {

class Button;
class Image;
class Slider;
class UiOutline;

// Listeners that the layout binds, called after every placing of a control.
using OnElementMoved = Event<>;

// The touch layout as stored in the preferences: a control's place under its id, its size under the id and "size",
// and the screen's size under "lastResolution". Numbers always take a point, whatever the device's language.
namespace TouchLayoutPrefs {

constexpr const char* lastResolutionKey = "lastResolution";

std::string PositionKey(int id);
std::string SizeKey(int id);
std::string FormatPosition(Vector3 position);
std::string FormatSize(Vector2 size);
std::string FormatResolution(int width, int height);
// Empty when the text is not that many numbers.
std::optional<Vector3> ParsePosition(const std::string& text);
std::optional<Vector2> ParseSize(const std::string& text);

} // namespace TouchLayoutPrefs

// A touch control that the player may move and resize while the layout editor is on.
class MovableElement : public UiElement, public ClickHandler, public DragHandler {
public:
    Event<int, Vector3> OnPositionSet;
    Event<Ref<MovableElement>> OnSelected;
    int id = 0;
    OnElementMoved onElementMoved;
    // The control's own behaviours, which rest while it is being arranged.
    std::vector<Ref<Component>> componentsToDisableOnMovement;
    bool debug = false;

    void Describe(Fields& f) override;

    int Id() const { return id; }
    Vector2 StartingSize() const { return startingSize; }
    Vector3 StartingPosition() const { return startingPosition; }
    bool IsEditing() const { return isEnabled; }

    void Init();
    void Toggle(bool flag);
    void ResetElement();
    void ResetParent();
    void SetSize(float coefficient);
    // To the topmost object of its hierarchy, where nothing lays it out.
    void Detach();

    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

private:
    Vector3 startingPosition;
    Vector2 dragOffset, startingSize;
    Ref<SceneObject> parentTransform;
    Ref<UiOutline> outline;
    bool isEnabled = false, isDragged = false;
    std::vector<std::pair<Ref<Image>, bool>> childrenImageStartingState;
};

// The slider that resizes the selected control: its value v stands for v + 0.5 times the template size.
class SizeSlider : public Component {
public:
    float DefaultValue = 0.5f;
    Event<Ref<MovableElement>> OnSizeChanged;
    Ref<Slider> slider;
    Ref<MovableElement> currentSelectedElement;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Init();
    void SetSliderPosition(Ref<MovableElement> element);
    void OnSliderValueChanged();
};

// The touch-layout editor: an edit button switches it, each control below it may then be dragged and resized, a reset
// button puts them all back, and the layout is kept across matches until the screen's size changes.
class MovableElementsController : public Component {
public:
    Ref<Button> resetButton;
    Ref<SizeSlider> sizeSlider;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    bool IsEditing() const { return isEnabled; }
    bool IsLoaded() const { return loaded; }
    const std::vector<Ref<MovableElement>>& MovableElements() const { return movableElements; }

    void Toggle();
    void ResetPositions();
    void SelectElement(Ref<MovableElement> element);
    void SavePosition(int id, Vector3 position);
    void SaveSize(Ref<MovableElement> element);
    void LoadPosition(Ref<MovableElement> element);
    void LoadSize(Ref<MovableElement> element);

private:
    void WhenStarted() override;
    Routine LoadLayout();
    void ShowEditControls();

    bool isEnabled = false, loaded = false;
    std::vector<Ref<MovableElement>> movableElements;
};

} // namespace Torvane
