#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/components/IUpdateable.h"

namespace Torvane {

// Probes for ground along its object's own down direction.
class HillChecker : public Component, public IUpdateable {
public:
    void Describe(Fields& f) override;

    bool OnHill() const;

    bool IsComponentActive() const override { return IsEnabled(); }
    // A player's build has no development view in which to draw the probe.
    void UpdateComponent() override {}

private:
    float raycastLength = 1;
    LayerMask layerMask;
};

} // namespace Torvane
