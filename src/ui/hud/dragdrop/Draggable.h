#pragma once

#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/layout/UiRect.h"

#include <vector>

namespace Torvane {

class DropTarget;

// A HUD icon that follows the pointer while dragged and, when let go, hands itself to the drop zone under it.
class Draggable : public UiElement, public DragHandler, public ClickHandler {
public:
    // A click further than this from the resting place ends a drag, and is no click.
    static constexpr float ClickResolveMaximumDistance = 0.8f;

    // Raised by whoever destroys the icon, so that its zone lets go of it.
    Event<Ref<Draggable>> Destroyed;
    Event<> OnStartedDrag, OnEndedDrag;
    Ref<DropTarget> lastParent;
    Vector2 lastPosition;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent&) override {}

    virtual void ReturnToLastPosition();
    virtual void ReturnToLastParent();
    void SetParent(Ref<DropTarget> target);

protected:
    Vector2 PlanarPosition() const;
    void PlaceAt(Vector2 point);
};

// A place where a dragged icon may come to rest. It holds one at most.
class DropTarget : public UiElement {
public:
    Event<Ref<Draggable>> OnSnap, OnRemove;
    std::vector<Ref<Draggable>> snappedObjects;

    bool IsEmpty() const { return snappedObjects.empty(); }
    // A zone that only acts on what is dropped on it never becomes an icon's home.
    virtual bool HoldsWidgets() const { return true; }
    virtual void Snap(Ref<Draggable> draggable);
    virtual void Remove(Ref<Draggable> draggable);
};

// Takes nothing: whatever is dropped goes back.
class BlockDropTarget : public DropTarget {
public:
    void Snap(Ref<Draggable> draggable) override;
};

} // namespace Torvane
