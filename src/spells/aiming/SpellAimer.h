#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class EffectReceiver;
class Spell;

// Turns the caster's aim into what a spell acts on. Every call recomputes from the present state.
class SpellAimer : public Component {
public:
    bool useAutoAim = false;
    bool forceTarget = false;
    Ref<EffectReceiver> forcedTarget;
    Ref<Spell> spell;

    void Describe(Fields& f) override;

    Ref<Spell> GetSpell() const { return spell; }
    void SetForceTarget(Ref<EffectReceiver> target);
    void ResetTarget();

protected:
    void WhenCreated() override;
};

// Yields the receivers that a module hands its work to.
class SpellTargetAimer : public SpellAimer {
public:
    virtual Ref<EffectReceiver> GetTarget() = 0;
    virtual std::vector<Ref<EffectReceiver>> GetTargets() = 0;
};

// Yields the world points at which a module acts.
class SpellEnvironmentAimer : public SpellAimer {
public:
    virtual Vector3 GetPoint() = 0;
    virtual std::vector<Vector3> GetPoints() = 0;
};

// The target that the caster's detector holds, or the one forced on it.
class SingleTargetAimer : public SpellTargetAimer {
public:
    Ref<EffectReceiver> GetTarget() override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

// The caster itself, whatever is forced.
class SelfTargetAimer : public SpellTargetAimer {
public:
    Ref<EffectReceiver> GetTarget() override;
    std::vector<Ref<EffectReceiver>> GetTargets() override;
};

} // namespace Torvane
