/*
 * Lets touch controls be dragged, resized and put back, and keeps their places and sizes in
 * Preferences. MovableElementsController finds the elements below it, has each record its template
 * state in Init, and only then applies what was stored. While editing, a finished drag travels as
 * OnPositionSet to SavePosition, and a click as OnSelected to SelectElement, which binds the
 * SizeSlider; slider changes come back as OnSizeChanged to SaveSize. Dragging and loading both
 * move an element while it hangs under its root, then return it to its parent.
 */
#include "ui/hud/layout/MovableElements.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Screen.h"
#include "engine/ui/graphics/Effects.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"
#include "foundation/DebugUtils.h"
#include "shell/GameManager.h"

#include <charconv>
#include <fmt/core.h>

namespace Torvane {

REGISTER(MovableElement);
REGISTER(SizeSlider);
REGISTER(MovableElementsController);

namespace TouchLayoutPrefs {

namespace {

// At most seven significant digits, and a point.
std::string Number(float value) { return fmt::format("{:.7g}", value); }

// Reads N numbers joined by ';'. For N = 3, "12.5;40;0" gives all three, "12.5;40" fails for want
// of a separator after 40, and "1;2;3;4" yields 1, 2 and 3, because whatever follows a further ';'
// is ignored. std::from_chars skips no leading spaces, so "1; 2" is refused.
template <size_t N> std::optional<std::array<float, N>> ParseNumbers(const std::string& text) {
    std::array<float, N> numbers{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (size_t i = 0; i < N; ++i) {
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        // from_chars also accepts "inf" and "nan", which would otherwise reach a control as a
        // coordinate or a size.
        if (error != std::errc() || !std::isfinite(numbers[i])) return std::nullopt;
        at = next;
        if (i + 1 < N) {
            if (at == end || *at != ';') return std::nullopt;
            ++at;
        }
    }
    // Text glued to the last number fails the whole: "1;2px" gives nothing for N = 2.
    if (at != end && *at != ';') return std::nullopt;
    return numbers;
}

} // namespace

std::string PositionKey(int id) { return std::to_string(id); }
std::string SizeKey(int id) { return std::to_string(id) + "size"; }
std::string FormatPosition(Vector3 p) { return Number(p.x) + ";" + Number(p.y) + ";" + Number(p.z); }
std::string FormatSize(Vector2 s) { return Number(s.x) + ";" + Number(s.y); }
// 1920 by 1080 becomes "19201080". LoadPosition compares the text as a whole and does not parse it
// back.
std::string FormatResolution(int width, int height) { return std::to_string(width) + std::to_string(height); }

std::optional<Vector3> ParsePosition(const std::string& text) {
    const auto numbers = ParseNumbers<3>(text);
    return numbers ? std::optional(Vector3((*numbers)[0], (*numbers)[1], (*numbers)[2])) : std::nullopt;
}

std::optional<Vector2> ParseSize(const std::string& text) {
    const auto numbers = ParseNumbers<2>(text);
    return numbers ? std::optional(Vector2((*numbers)[0], (*numbers)[1])) : std::nullopt;
}

} // namespace TouchLayoutPrefs

void MovableElement::Describe(Fields& f) {
    f("id", id);
    f("onElementMoved", onElementMoved);
    f("componentsToDisableOnMovement", componentsToDisableOnMovement);
    f("debug", debug);
}

// Records the state that Toggle and ResetElement go back to, so it must run before a stored place
// or size is applied; otherwise the player's arrangement would be taken for the template.
void MovableElement::Init() {
    startingPosition = GetTransform()->Position();
    if (debug) Log::Info(DebugUtils::AddColorTag(fmt::format("{0}", startingPosition), Colors::Blue));
    parentTransform = Host()->Parent();
    startingSize = GetRect()->Size();
    childrenImageStartingState.clear();
    // The element's own image stays out of the list, so Toggle leaves its takesHits alone and it
    // can go on receiving clicks and drags.
    const Ref<Image> own = FindComponent<Image>();
    for (const Ref<Image>& image : FindAllInChildren<Image>(Inactive::Include))
        if (image != own) childrenImageStartingState.emplace_back(image, image->takesHits);
    outline = FindComponent<UiOutline>();
    if (!outline)
        outline = Host()->AddComponent<UiOutline>([](UiOutline& added) {
            added.color = Colors::Green;
            added.SetEnabled(false);
        });
}

// Child images stop taking hits during editing, so that presses go to the element instead.
// Afterwards each gets back the value Init recorded, and an image that took no hits before does
// not start to.
void MovableElement::Toggle(bool flag) {
    isEnabled = flag;
    if (outline) outline->SetEnabled(flag);
    for (const auto& [image, takesHits] : childrenImageStartingState)
        if (image) image->takesHits = flag ? false : takesHits;
    for (const Ref<Component>& component : componentsToDisableOnMovement)
        if (component) component->SetEnabled(!flag);
}

// Raised whether or not editing is on; SelectElement is what ignores the click while the editor is
// off.
void MovableElement::OnPointerClick(const PointerEvent&) { OnSelected(this); }

void MovableElement::Detach() {
    const Ref<SceneObject> top = Host()->Root();
    if (top && Host()->Parent() != top) Host()->SetParent(top, KeepPose::World);
}

void MovableElement::OnBeginDrag(const PointerEvent& event) {
    if (!isEnabled) return;
    isDragged = true;
    // Keeps the control from jumping to the pointer. With the control at (100, 50) and the pointer
    // at (110, 55) the offset is (-10, -5), so a pointer moved to (210, 155) puts the control at
    // (200, 150).
    dragOffset = Vector2(GetTransform()->Position()) - event.position;
    Detach();
}

void MovableElement::OnDrag(const PointerEvent& event) {
    if (!isEnabled || !isDragged) return;
    GetTransform()->SetPosition(Vector3(event.position + dragOffset, GetTransform()->Position().z));
}

void MovableElement::OnEndDrag(const PointerEvent&) {
    if (!isEnabled || !isDragged) return;
    isDragged = false;
    // Reported while the element still hangs under the root, as it does when LoadPosition sets the
    // place again. onElementMoved comes last, once the element is back under its parent.
    OnPositionSet(id, GetTransform()->Position());
    ResetParent();
    onElementMoved();
}

void MovableElement::ResetParent() {
    // Does nothing without a recorded parent, when that parent is the root itself, or when the
    // element is already back.
    if (parentTransform && parentTransform != Host()->Root() && Host()->Parent() != parentTransform)
        Host()->SetParent(parentTransform, KeepPose::World);
}

// Scales the template size, not the present one, so repeated slider steps do not compound: from
// 100 by 80, a coefficient of 1.5 gives 150 by 120 each time.
void MovableElement::SetSize(float coefficient) { GetRect()->SetSize(startingSize * coefficient); }

// The starting place is stored again through OnPositionSet, whereas the size key is removed, so a
// later LoadSize leaves the template size alone.
void MovableElement::ResetElement() {
    GetTransform()->SetPosition(startingPosition);
    GetRect()->SetSize(startingSize);
    OnPositionSet(id, startingPosition);
    onElementMoved();
    Preferences::Remove(TouchLayoutPrefs::SizeKey(id));
}

void SizeSlider::Describe(Fields& f) { f("slider", slider); }

void SizeSlider::DescribeOperations(Operations& op) { op("OnSliderValueChanged", &SizeSlider::OnSliderValueChanged); }

void SizeSlider::Init() {
    if (slider) slider->SetValue(0.5f);
}

void SizeSlider::SetSliderPosition(Ref<MovableElement> element) {
    if (!element) return;
    // Cleared before the slider moves: if SetValue reports a change, OnSliderValueChanged finds no
    // element and neither resizes nor saves one.
    currentSelectedElement = nullptr;
    const float startingWidth = element->StartingSize().x;
    // Inverse of OnSliderValueChanged: a width of 150 against a template of 100 gives 1.5 - 0.5 =
    // 1. The check on startingWidth keeps the division from meeting zero.
    if (slider && startingWidth > 0) slider->SetValue(element->GetRect()->Width() / startingWidth - 0.5f);
}

void SizeSlider::OnSliderValueChanged() {
    if (!currentSelectedElement || !slider) return;
    currentSelectedElement->SetSize(slider->Value() + 0.5f);
    OnSizeChanged(currentSelectedElement);
}

void MovableElementsController::Describe(Fields& f) {
    f("resetButton", resetButton);
    f("sizeSlider", sizeSlider);
}

void MovableElementsController::DescribeOperations(Operations& op) {
    op("Toggle", &MovableElementsController::Toggle);
    op("ResetPositions", &MovableElementsController::ResetPositions);
}

void MovableElementsController::WhenStarted() {
    ShowEditControls();
    StartRoutine(LoadLayout());
}

// The layout settles over the first frames.
Routine MovableElementsController::LoadLayout() {
    // Init measures each element, so the waits come first; an earlier reading could record a place
    // or size that the layout is about to change.
    co_await EndOfFrame();
    co_await EndOfFrame();
    movableElements = FindAllInChildren<MovableElement>();
    for (const Ref<MovableElement>& element : movableElements) {
        element->Init();
        // Bound before LoadPosition, which may call ResetElement, whose OnPositionSet has to reach
        // SavePosition.
        element->OnPositionSet.Add(this, &MovableElementsController::SavePosition);
        element->OnSelected.Add(this, &MovableElementsController::SelectElement);
        // Comes before LoadSize: on a changed screen it removes the size key, and LoadSize then
        // finds nothing to apply.
        LoadPosition(element);
        LoadSize(element);
    }
    if (sizeSlider) {
        sizeSlider->Init();
        sizeSlider->OnSizeChanged.Add(this, &MovableElementsController::SaveSize);
    }
    // Written only after the loop, since each LoadPosition compares the old value with the present
    // screen; written earlier, a change of screen would go unnoticed.
    Preferences::SetString(TouchLayoutPrefs::lastResolutionKey,
                           TouchLayoutPrefs::FormatResolution(Screen::Width(), Screen::Height()));
    loaded = true;
}

void MovableElementsController::Toggle() {
    isEnabled = !isEnabled;
    for (const Ref<MovableElement>& element : movableElements)
        if (element) element->Toggle(isEnabled);
    if (sizeSlider) sizeSlider->currentSelectedElement = nullptr;
    ShowEditControls();
    if (GameManager::instance) GameManager::instance->LockCursor(!isEnabled);
}

void MovableElementsController::ShowEditControls() {
    if (resetButton) resetButton->Host()->SetActive(isEnabled);
    // Hidden even while editing, until SelectElement has a control to bind the slider to.
    if (sizeSlider) sizeSlider->Host()->SetActive(false);
}

void MovableElementsController::ResetPositions() {
    for (const Ref<MovableElement>& element : movableElements)
        if (element) element->ResetElement();
}

void MovableElementsController::SelectElement(Ref<MovableElement> element) {
    if (!isEnabled || !sizeSlider) return;
    if (!sizeSlider->Host()->IsActiveSelf()) sizeSlider->Host()->SetActive(true);
    sizeSlider->SetSliderPosition(element);
    // Must follow SetSliderPosition, which clears the selection.
    sizeSlider->currentSelectedElement = element;
}

void MovableElementsController::SavePosition(int id, Vector3 position) {
    Preferences::SetString(TouchLayoutPrefs::PositionKey(id), TouchLayoutPrefs::FormatPosition(position));
    Preferences::Save();
}

void MovableElementsController::SaveSize(Ref<MovableElement> element) {
    if (!element) return;
    Preferences::SetString(TouchLayoutPrefs::SizeKey(element->Id()),
                           TouchLayoutPrefs::FormatSize(element->GetRect()->Size()));
    Preferences::Save();
}

void MovableElementsController::LoadPosition(Ref<MovableElement> element) {
    element->Detach();
    const std::string resolution = TouchLayoutPrefs::FormatResolution(Screen::Width(), Screen::Height());
    const std::string key = TouchLayoutPrefs::PositionKey(element->Id());
    // With no resolution stored yet there is nothing to compare, so a stored place is still
    // applied.
    if (Preferences::Has(TouchLayoutPrefs::lastResolutionKey) &&
        Preferences::GetString(TouchLayoutPrefs::lastResolutionKey) != resolution) {
        element->ResetElement();
    } else if (Preferences::Has(key)) {
        // Text that does not parse is logged and stays in the preferences, and the element keeps
        // its starting place.
        if (const auto position = TouchLayoutPrefs::ParsePosition(Preferences::GetString(key)))
            element->GetTransform()->SetPosition(*position);
        else
            Log::Warning("[MovableElementsController] Skips the stored place of control {0}: \"{1}\"", element->Id(),
                         Preferences::GetString(key));
    }
    element->ResetParent();
}

void MovableElementsController::LoadSize(Ref<MovableElement> element) {
    const std::string key = TouchLayoutPrefs::SizeKey(element->Id());
    if (!Preferences::Has(key)) return;
    if (const auto size = TouchLayoutPrefs::ParseSize(Preferences::GetString(key)))
        element->GetRect()->SetSize(*size);
    else
        Log::Warning("[MovableElementsController] Skips the stored size of control {0}: \"{1}\"", element->Id(),
                     Preferences::GetString(key));
}

} // namespace Torvane
