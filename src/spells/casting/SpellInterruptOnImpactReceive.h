#pragma once

#include "combat/impacts/Impact.h"
#include "engine/scene/Component.h"

namespace Torvane {

class Health;
class Spell;

// Breaks the spell's cast when its caster is hit, even a spell that nothing else may interrupt.
class SpellInterruptOnImpactReceive : public Component {
public:
    RemoteSettableBool ignoreHealImpacts{"ignore_heal_impacts", true};
    RemoteSettableBool interruptPreparation{"interrupt_preparation", true};
    RemoteSettableBool interruptExecution{"interrupt_execution", true};
    Ref<Spell> spell;
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    void OnSpellInitiated();
    void OnImpactReceived(Ref<Health>, const Impact& impact, float);

    Subscription initWait = Subscription::None;
};

} // namespace Torvane
