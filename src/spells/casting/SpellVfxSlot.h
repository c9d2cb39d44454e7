#pragma once

#include "combat/effects/EffectVfxSlot.h"
#include "spells/casting/SpellEnums.h"

namespace Torvane {

class SpellTask;

// Shows a visual effect on the caster when one stage of the spell raises one event, and ends the effects that
// depend on the stage's time at any other event of it.
class SpellVfxSlot : public Component {
public:
    Ref<SpellTask> targetSpellTask;
    SpellTaskEvent eventType = SpellTaskEvent::OnStart;
    VfxSlot vfxSlot;
    bool lifetime = false;
    bool radius = false;
    Ref<Component> radiusSource;

    void Describe(Fields& f) override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnTaskEvent(SpellTaskEvent taskEvent);

    std::vector<VfxParameter> vfxParameters;
};

} // namespace Torvane
