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

    virtual void OnExecutionStart() {}
    virtual void OnExecutionUpdate() {}
    virtual void OnExecutionEnd() {}
    virtual void OnExecutionInterrupt() {}
    virtual void OnExecutionCancel() {}

protected:
    void InvokeLogicExecuted() { OnLogicExecuted(); }
};

} // namespace Torvane
