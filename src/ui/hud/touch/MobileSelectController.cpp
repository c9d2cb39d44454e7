/*
 * Keeps at most one inventory icon chosen, tells listeners when that changes, and drops the choice
 * when the icon is destroyed.
 */
#include "ui/hud/touch/MobileSelectController.h"

#include "ui/hud/items/InventoryView.h"

namespace Torvane {

REGISTER(MobileSelectController);

void MobileSelectController::SelectDraggable(Ref<ItemDraggable> draggable) {
    if (!draggable) return;
    if (currentSelectedDraggable && currentSelectedDraggable != draggable) DeselectDraggable();
    OnDraggableSelected(draggable);
    currentSelectedDraggable = draggable;
    // Choosing the same icon again skips the deselection above, so the old hook is removed here to
    // keep it from being added twice.
    draggable->OnDestroyDraggable.RemoveAll(this);
    draggable->OnDestroyDraggable.Add(this, static_cast<void (MobileSelectController::*)(Ref<ItemDraggable>)>(
                                                &MobileSelectController::DeselectDraggable));
    draggable->Select();
}

void MobileSelectController::DeselectDraggable() {
    const Ref<ItemDraggable> selected = currentSelectedDraggable;
    if (!selected) return;
    // Listeners run before the field is cleared, so HasSelected() is still true for them here.
    OnDraggableDeselected(selected);
    selected->OnDestroyDraggable.RemoveAll(this);
    selected->Deselect();
    currentSelectedDraggable = nullptr;
}

void MobileSelectController::DeselectDraggable(Ref<ItemDraggable>) {
    if (currentSelectedDraggable) DeselectDraggable();
}

void MobileSelectController::WhenDestroyed() {
    if (currentSelectedDraggable) currentSelectedDraggable->OnDestroyDraggable.RemoveAll(this);
}

} // namespace Torvane
