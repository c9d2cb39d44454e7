#pragma once

#include "foundation/tuning/RemoteSettableValue.h"
#include "spells/modules/ExecutionLogic.h"
#include "visuals/skins/SnapPointType.h"

#include <vector>

namespace Torvane {

class SpellConditionChecker;

// Ends the cast once any of its conditions comes out as the state it watches for.
class CancelCastOnCondition : public StagedExecutionLogic {
public:
    explicit CancelCastOnCondition(const char* stateKey = "cancel_on_state")
        : StagedExecutionLogic(true, false, false), conditionState{stateKey, false} {}

    RemoteSettableBool conditionState;
    std::vector<Ref<SpellConditionChecker>> spellConditions;

    void Describe(Fields& f) override;

protected:
    virtual void Act();

private:
    void Execute() override;
};

// As the cancel, but sends the spell on to its reload.
class InterruptOnCastCondition : public CancelCastOnCondition {
public:
    InterruptOnCastCondition() : CancelCastOnCondition("interrupt_on_state") {}

protected:
    void Act() override;
};

// Runs one of two modules, chosen by a condition when the stage starts.
class ExecutionLogicRedirector : public ExecutionLogic {
public:
    Ref<ExecutionLogic> trueExecutionLogic, falseExecutionLogic;
    Ref<SpellConditionChecker> conditionChecker;
    Ref<ExecutionLogic> executionLogic;

    void Describe(Fields& f) override;
    void OnExecutionStart() override;
    void OnExecutionUpdate() override;
    void OnExecutionEnd() override;
    void OnExecutionInterrupt() override;
    void OnExecutionCancel() override;
};

// Moves the spell's cast point to the next of its snap points, such as one hand and then the other.
class ExecutionSnapPointChange : public StagedExecutionLogic {
public:
    ExecutionSnapPointChange() : StagedExecutionLogic(false, true, false) {}

    std::vector<SnapPointType> snapPointList;
    int currentSnapPoint = 0;

    void Describe(Fields& f) override;

private:
    void Execute() override;
};

// Narrows this peer's camera while the stage runs.
class CameraZoomLogic : public ExecutionLogic {
public:
    RemoteSettableFloat zoomFov{"zoom_fov", 60};
    RemoteSettableFloat zoomSpeed{"zoom_speed", 1};

    void Describe(Fields& f) override;
    void OnExecutionStart() override;
    void OnExecutionEnd() override { ZoomOut(); }
    void OnExecutionInterrupt() override { ZoomOut(); }
    void OnExecutionCancel() override { ZoomOut(); }

private:
    void ZoomOut();
};

} // namespace Torvane
