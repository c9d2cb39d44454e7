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

// A module with one act, which it does at each stage of the cast that its flags pick.
class StagedExecutionLogic : public ExecutionLogic {
public:
    bool executeStart = false, executeUpdate = false, executeEnd = true;

    void OnExecutionStart() override {
        if (executeStart) Execute();
    }
    void OnExecutionUpdate() override {
        if (executeUpdate) Execute();
    }
    void OnExecutionEnd() override {
        if (executeEnd) Execute();
    }

protected:
    StagedExecutionLogic() = default;
    StagedExecutionLogic(bool start, bool update, bool end)
        : executeStart(start), executeUpdate(update), executeEnd(end) {}

    // The three flags, at the place among the module's stored fields where it describes them.
    void DescribeStages(Fields& f);
    virtual void Execute() = 0;
};

} // namespace Torvane
