#pragma once

#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"
#include "vfx/materials/RendererList.h"

#include <string>

namespace Torvane {

class CapturablePoint;
class Squad;

// Makes a capture point's renderers glow in the colour of the squad that holds it: the local player's squad, another
// one, or nobody.
class EmissiveCapturablePointController : public Component {
public:
    Ref<CapturablePoint> capturablePoint;
    std::string propertyName = "_EmissionColor";
    RendererList renderers;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnSquadOwnerChanged(Ref<Squad> owner, Ref<CapturablePoint> point);
    void Paint(const Ref<CapturablePoint>& point);

    PropertyId propertyId;
    PropertyBlock propertyBlock;
};

} // namespace Torvane
