#pragma once

#include "combat/effects/EffectBase.h"
#include "vfx/effects/VfxManager.h"

namespace Torvane {

// A component that hands a radius to the visuals of what it sits beside.
class IRadiusParamTransfer {
public:
    virtual ~IRadiusParamTransfer() = default;
    virtual float Radius() const = 0;
};

// Adds the radius that `source` hands over to a visual-effect slot's parameters, or warns why it cannot.
void AddRadiusParameter(std::vector<VfxParameter>& parameters, const Ref<Component>& source);

// Shows a visual effect on the effect's actor when the effect activates or ends.
class EffectVfxSlot : public Component {
public:
    Ref<EffectBase> effect;
    EffectEventType eventType = EffectEventType::Activated;
    VfxSlot vfxSlot;
    bool lifetime = false;
    bool radius = false;
    Ref<Component> radiusSource;
    std::vector<VfxParameter> vfxParameters;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void Trigger(Ref<EffectBase> triggered);
    void OnDurationUpdated(Ref<EffectBase> updated, float newDuration);
};

} // namespace Torvane
