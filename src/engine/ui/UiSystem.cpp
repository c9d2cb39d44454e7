/*
 * Finds what lies under a screen point, holds the one selected widget, runs the layouts and hands
 * the canvases' drawings to the overlays. Hit tests, drawing and navigation all start from
 * `ShownCanvases`, which gives the canvases from bottom to top, so what is hit agrees with what is
 * drawn. At the start of a frame the canvases are fitted first, then a selection that can no
 * longer be used is dropped, and only then are pointers and keys handled.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/render/Overlays.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Effects.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/widgets/Selectable.h"

namespace Torvane {
namespace {

template <class T> bool HasEnabled(const SceneObject& object) {
    const Ref<T> component = object.FindComponent<T>();
    return component && component->IsEnabled();
}

// Appends in the order of drawing.
void CollectHits(SceneObject& object, Vector2 point, std::vector<Ref<SceneObject>>& hits) {
    // An object's own state is enough, as the walk comes down from an active canvas and stops at
    // the first inactive object.
    if (!object.IsActiveSelf()) return;
    if (const Ref<Canvas> canvas = object.FindComponent<Canvas>(); canvas && !canvas->IsEnabled()) return;
    const Ref<Graphic> graphic = object.FindComponent<Graphic>();
    if (graphic && graphic->IsEnabled() && graphic->takesHits && graphic->Covers(point)) hits.push_back(&object);
    // Comes after the object's own graphic was added: a clip or mask cuts off what is below it,
    // not itself.
    if ((HasEnabled<UiClip>(object) || HasEnabled<UiMask>(object)) && !UiRect::Of(&object)->ContainsScreenPoint(point))
        return;
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectHits(*object.ChildAt(i), point, hits);
}

int HierarchyDepth(Ref<SceneObject> object) {
    int depth = 0;
    while ((object = object->Parent())) ++depth;
    return depth;
}

Vector2 DirectionalPadPress() {
    using enum KeyCode;
    // Opposite buttons pressed together cancel out to 0, and two neighbouring ones give a
    // diagonal.
    return {Input::KeyDown(GamepadRight) - Input::KeyDown(GamepadLeft),
            Input::KeyDown(GamepadUp) - Input::KeyDown(GamepadDown)};
}

Vector2 CenterOf(const Selectable& widget) { return widget.GetRect()->ScreenRect().Center(); }

// The nearest widget that way, where straying sideways counts against it.
Ref<Selectable> NextTowards(const std::vector<Ref<Selectable>>& widgets, Ref<Selectable> from, Vector2 direction) {
    Ref<Selectable> best = from;
    float bestScore = 0;
    for (const Ref<Selectable>& widget : widgets) {
        const Vector2 offset = CenterOf(*widget) - CenterOf(*from);
        // Dividing by the squared distance favours near widgets and the dot product favours
        // straight ones. Going right, one at (100, 0) scores 0.01, while (200, 0) and (100, 100)
        // both score 0.005. The floor of 1 avoids dividing by zero for the starting widget itself.
        const float score = Dot(offset, direction) / std::max(SqrMagnitude(offset), 1.f);
        // Widgets behind or exactly sideways score 0 or less and are passed over, so with nothing
        // that way the start is returned. On a tie the earlier one stays.
        if (score <= bestScore) continue;
        best = widget;
        bestScore = score;
    }
    return best;
}

} // namespace

UiSystem::UiSystem() {
    // Makes sure that the input system is made before this one, and so is destroyed after it.
    World::Get<Input>();
    Overlays::Collecting().Add(this, &UiSystem::Draw);
}

UiSystem& UiSystem::Current() { return World::Get<UiSystem>(); }

std::vector<Ref<Canvas>> UiSystem::ShownCanvases() const {
    std::vector<Ref<Canvas>> shown;
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas && canvas->IsActiveAndEnabled() && canvas->CoversScreen()) shown.push_back(canvas);
    // Stable, so canvases of equal order keep the order of the list, with the later one on top.
    std::ranges::stable_sort(shown, {}, [](const Ref<Canvas>& canvas) { return canvas->order; });
    return shown;
}

std::vector<Ref<SceneObject>> UiSystem::HitsAt(Vector2 point) const {
    std::vector<Ref<SceneObject>> hits;
    for (const Ref<Canvas>& canvas : ShownCanvases()) CollectHits(*canvas->Host(), point, hits);
    // Collected in drawing order, so the last one lies on top; reversed, the topmost comes first.
    std::ranges::reverse(hits);
    return hits;
}

Ref<SceneObject> UiSystem::TopHitAt(Vector2 point) const {
    const std::vector<Ref<SceneObject>> hits = HitsAt(point);
    return hits.empty() ? nullptr : hits.front();
}

bool UiSystem::IsMouseTaken() const {
    for (const ScreenTouch& touch : Input::Touches())
        if (touch.source == TouchSource::LeftButton) return pointers.IsTakenByControl(touch.fingerId);
    return false;
}

void UiSystem::Select(Ref<Selectable> widget) {
    if (widget == selected) return;
    // The new selection is in place before `OnDeselect` runs, as that handler may itself select
    // something.
    if (const Ref<Selectable> previous = std::exchange(selected, widget)) previous->OnDeselect();
    // If the handler of A chose C while B was being selected, B has already been deselected by the
    // inner call and must not hear `OnSelect` now.
    if (widget && widget == selected) widget->OnSelect();
}

void UiSystem::BeginFrame() {
    FitCanvases();
    if (selected && !(selected->IsUsable() && Canvas::Shows(selected->Host()))) Select(nullptr);
    pointers.Route();
    Navigate();
}

void UiSystem::FitCanvases() {
    // Drops canvases that are gone before the loop below uses each entry without a check.
    std::erase_if(canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
    for (const Ref<Canvas>& canvas : canvases)
        if (canvas->CoversScreen()) canvas->FitToScreen();
}

void UiSystem::LayOut() {
    FitCanvases();
    std::vector<std::pair<int, Ref<Layout>>> byDepth;
    // Works on a sorted copy, with a root object at depth 0.
    for (const Ref<Layout>& layout : layouts) byDepth.emplace_back(HierarchyDepth(layout->Host()), layout);
    std::ranges::stable_sort(byDepth, {}, [](const auto& entry) { return entry.first; });
    // Sizes go from the top down, as an inner layout depends on the room that an outer one gives.
    // Arranging then goes from the deepest up: depths 1, 3, 2 hand down as 1, 2, 3 and arrange as
    // 3, 2, 1.
    for (const auto& [depth, layout] : byDepth) layout->HandDownSizes();
    for (auto entry = byDepth.rbegin(); entry != byDepth.rend(); ++entry) entry->second->Arrange();
}

void UiSystem::Draw(Overlays& overlays) {
    for (const Ref<Canvas>& canvas : ShownCanvases()) overlays.Add(canvas->Paint(), canvas->order);
}

void UiSystem::Navigate() {
    const Vector2 direction = DirectionalPadPress();
    // The game binds Tab too, so it moves the selection only away from a widget that has the keyboard.
    const bool tab = selected && selected->TakesKeyboard() && Input::KeyDown(KeyCode::Tab);
    if (direction == Vector2() && !tab) return;

    std::vector<Ref<Selectable>> reachable;
    for (const Ref<Canvas>& canvas : ShownCanvases())
        for (const Ref<Selectable>& widget : canvas->FindAllInChildren<Selectable>()) {
            // A widget counts as reachable only if the topmost hit at its centre belongs to it, so
            // keys cannot select one that is covered there, by a dialog for instance.
            const Ref<SceneObject> hit = TopHitAt(CenterOf(*widget));
            if (hit && hit->IsInside(widget->Host()) && widget->IsUsable() && (!tab || widget->TakesKeyboard()))
                reachable.push_back(widget);
        }
    if (reachable.empty()) return;

    const auto current = std::ranges::find(reachable, selected);
    // With nothing selected, or a selection that cannot be reached, the first press only picks the
    // first widget and does not move on from it.
    if (current == reachable.end())
        Select(reachable.front());
    else if (tab)
        Select(current + 1 == reachable.end() ? reachable.front() : current[1]);
    else
        Select(NextTowards(reachable, selected, direction));
}

} // namespace Torvane
