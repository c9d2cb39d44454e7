#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Vector.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/events/PointerRouter.h"

#include <vector>

namespace Torvane {

class Canvas;
class Layout;
class Overlays;
class SceneObject;
class Selectable;

// Runs the interface: pointer events and selection before the components, layout and drawing after them.
class UiSystem : public WorldSystem {
public:
    static constexpr int Order = -800;

    UiSystem();
    static UiSystem& Current();

    // Every object whose graphic takes a hit at this point of the screen, the topmost first.
    std::vector<Ref<SceneObject>> HitsAt(Vector2 point) const;
    Ref<SceneObject> TopHitAt(Vector2 point) const;
    // A touch that came down on a control belongs to it, and the game leaves it alone.
    bool IsTouchTaken(int fingerId) const { return pointers.IsTakenByControl(fingerId); }
    // Whether the mouse's left button is held on a control.
    bool IsMouseTaken() const;

    // The widget that gets the keyboard and the gamepad: the one pressed last, or reached with Tab or the D-pad.
    Ref<Selectable> Selected() const { return selected; }
    void Select(Ref<Selectable> widget);

    // Does this frame's layout ahead of time, for code that has just added children and needs their places.
    void LayOut();

    void Add(Ref<Canvas> canvas) { canvases.push_back(canvas); }
    void Add(Ref<Layout> layout) { layouts.push_back(layout); }
    void Remove(Ref<Layout> layout) { std::erase(layouts, layout); }

    void BeginFrame() override;
    void AfterLateUpdate() override { LayOut(); }

private:
    // The enabled ones that cover the screen, from the bottom up.
    std::vector<Ref<Canvas>> ShownCanvases() const;
    void FitCanvases();
    void Draw(Overlays& overlays);
    void Navigate();

    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Layout>> layouts;
    Ref<Selectable> selected;
    PointerRouter pointers;
};

} // namespace Torvane
