/*
 * Moves HUD icons between drop zones. A drag lifts the icon out to the root of its hierarchy,
 * follows the pointer, and on release hands the icon to a zone's Snap, which either takes it in or
 * sends it back. The icon remembers its zone in lastParent and its resting place in lastPosition,
 * while the zone lists the icon in snappedObjects. Snap and Remove keep both sides in step, so a
 * change of zone should go through them.
 */
#include "ui/hud/dragdrop/Draggable.h"

#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace Torvane {

REGISTER(Draggable);
REGISTER(DropTarget);
REGISTER(BlockDropTarget);

Vector2 Draggable::PlanarPosition() const { return Vector2(GetTransform()->Position()); }

void Draggable::PlaceAt(Vector2 point) { GetTransform()->SetPosition(Vector3(point, 0)); }

void Draggable::OnBeginDrag(const PointerEvent&) {
    // Raised before the icon is moved to the root, so listeners still find it under its old
    // parent.
    OnStartedDrag();
    // Drawn above everything while it moves.
    Host()->SetParent(Host()->Root(), KeepPose::World);
}

void Draggable::OnDrag(const PointerEvent& event) { PlaceAt(event.position); }

void Draggable::OnEndDrag(const PointerEvent& event) {
    OnEndedDrag();
    // A drag broken off by the window losing its focus drops nothing where the pointer last was.
    if (event.cancelled) return ReturnToLastParent();
    // Hits without a zone are passed over, and the first zone found decides alone: if it refuses
    // the icon, the zones after it are not tried.
    for (const Ref<SceneObject>& hit : UiSystem::Current().HitsAt(event.position))
        if (const Ref<DropTarget> target = hit->FindComponent<DropTarget>()) {
            target->Snap(this);
            return;
        }
    Log::Info("Drop target not found. Return to last parent");
    ReturnToLastParent();
}

// The place is set before the parent, and the world pose is kept, so the icon does not shift when
// it is hung back under its zone.
void Draggable::ReturnToLastPosition() {
    PlaceAt(lastPosition);
    lastPosition = PlanarPosition();
    if (lastParent) Host()->SetParent(lastParent->Host(), KeepPose::World);
}

void Draggable::ReturnToLastParent() {
    // An icon that has had no zone stays where it was let go.
    if (!lastParent) return;
    PlaceAt(Vector2(lastParent->GetTransform()->Position()));
    lastPosition = PlanarPosition();
    Host()->SetParent(lastParent->Host(), KeepPose::World);
}

void Draggable::SetParent(Ref<DropTarget> target) {
    // A zone that does not hold widgets leaves the icon's parent and remembered zone as they were.
    if (!target || !target->HoldsWidgets()) return;
    Host()->SetParent(target->Host(), KeepPose::World);
    lastParent = target;
    lastPosition = Vector2(target->GetTransform()->Position());
}

void DropTarget::Snap(Ref<Draggable> draggable) {
    // An icon dropped on the zone it already rests in also ends here, because it still counts as
    // the zone's content during the drag. It simply goes back to its place.
    if (!IsEmpty()) {
        draggable->ReturnToLastPosition();
        return;
    }
    // This has to come before SetParent, which overwrites lastParent; the old zone would otherwise
    // go on listing the icon and count as full.
    if (const Ref<DropTarget> previous = draggable->lastParent) previous->Remove(draggable);
    draggable->SetParent(this);
    draggable->GetTransform()->SetPosition(GetTransform()->Position());
    snappedObjects.push_back(draggable);
    draggable->Destroyed.Add(this, &DropTarget::Remove);
    draggable->lastPosition = Vector2(draggable->GetTransform()->Position());
    OnSnap(draggable);
}

void DropTarget::Remove(Ref<Draggable> draggable) {
    // Undoes the subscription made in Snap, so that an icon destroyed later is not reported to a
    // zone it has left.
    draggable->Destroyed.Remove(this, &DropTarget::Remove);
    std::erase(snappedObjects, draggable);
    OnRemove(draggable);
}

void BlockDropTarget::Snap(Ref<Draggable> draggable) { draggable->ReturnToLastPosition(); }

} // namespace Torvane
