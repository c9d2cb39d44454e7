#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class ItemDraggable;

// The one inventory icon that a tap has chosen on a touch screen, for a spell button's tap to take.
class MobileSelectController : public Component {
public:
    Event<Ref<ItemDraggable>> OnDraggableSelected, OnDraggableDeselected;
    Ref<ItemDraggable> currentSelectedDraggable;

    bool HasSelected() const { return bool(currentSelectedDraggable); }
    // A choice made earlier is let go first, so that only one icon is ever marked.
    void SelectDraggable(Ref<ItemDraggable> draggable);
    void DeselectDraggable();
    // The hook for the chosen icon's destruction.
    void DeselectDraggable(Ref<ItemDraggable> draggable);

private:
    void WhenDestroyed() override;
};

} // namespace Torvane
