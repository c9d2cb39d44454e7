/*
 * Paints the listed renderers in the colour of the capture point's owner, once at the start and
 * again at each change of owner.
 */
#include "vfx/materials/EmissiveCapturablePointController.h"

#include "engine/content/Fields.h"
#include "match/capture/CapturablePoint.h"

namespace Torvane {

REGISTER(EmissiveCapturablePointController);

void EmissiveCapturablePointController::Describe(Fields& f) {
    f("capturablePoint", capturablePoint);
    f("propertyName", propertyName);
    f("renderers", renderers);
}

void EmissiveCapturablePointController::WhenStarted() {
    // Without renderers or a point nothing is subscribed, and the component stays idle.
    if (renderers.empty() || !capturablePoint) return;
    capturablePoint->OnSquadOwnerChanged.Add(this, &EmissiveCapturablePointController::OnSquadOwnerChanged);
    propertyId = propertyName;
    // Shows the present owner at once, since the event tells of later changes.
    Paint(capturablePoint);
}

void EmissiveCapturablePointController::WhenDestroyed() {
    if (capturablePoint) capturablePoint->OnSquadOwnerChanged.RemoveAll(this);
}

void EmissiveCapturablePointController::OnSquadOwnerChanged(Ref<Squad>, Ref<CapturablePoint> point) {
    if (point) Paint(point);
}

void EmissiveCapturablePointController::Paint(const Ref<CapturablePoint>& point) {
    propertyBlock.SetColor(propertyId, point->GetOwnerColor());
    SetPropertiesOn(renderers, propertyBlock);
}

} // namespace Torvane
