#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Spell;

// One piece of what a spell does while it prepares or executes. The stage that lists it calls its start, its ticks
// and exactly one of its end, interrupt or cancel.
class ExecutionLogic : public Component {
public:
    // Raised once the module has done what cannot be undone, so that a cancel becomes an interrupt.
    Event<> OnLogicExecuted;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;

    Ref<Spell> GetSpell() const { return spell; }
    // Once the spell is bound to its caster.
    virtual void Init() {}
    virtual void OnExecutionStart() {}
    virtual void OnExecutionUpdate() {}
    virtual void OnExecutionEnd() {}
    virtual void OnExecutionInterrupt() {}
    virtual void OnExecutionCancel() {}

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void InvokeLogicExecuted() { OnLogicExecuted(); }

private:
    void OnSpellInit();

    Subscription initWait = Subscription::None;
};

} // namespace Torvane
