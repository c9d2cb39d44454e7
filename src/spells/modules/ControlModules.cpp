/*
 * Steers a running cast: ends it on a condition, passes its stages to another module, moves its
 * cast point or zooms the camera. The staged modules work in Execute and finish with
 * InvokeLogicExecuted, whether or not there was something to do. The redirector and the zoom
 * answer the stage calls themselves, and undo or close on end, interrupt and cancel what they
 * began at the start.
 */
#include "spells/modules/ControlModules.h"

#include "actors/ActorEntity.h"
#include "shell/GameHubs.h"
#include "spells/casting/Spell.h"
#include "spells/conditions/SpellConditionChecker.h"
#include "visuals/camera/CameraController.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(CancelCastOnCondition);
REGISTER(InterruptOnCastCondition);
REGISTER(ExecutionLogicRedirector);
REGISTER(ExecutionSnapPointChange);
REGISTER(CameraZoomLogic);

void CancelCastOnCondition::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    DescribeStages(f);
    f("conditionState", conditionState);
    f("spellConditions", spellConditions);
}

void CancelCastOnCondition::Execute() {
    // The first match acts and leaves the loop, so the cast is ended once however many conditions
    // match. With conditionState at its default false, checks that give true, false, false act at
    // the second.
    for (const Ref<SpellConditionChecker>& condition : spellConditions)
        if (condition && condition->Check() == conditionState.value) {
            Act();
            break;
        }
    InvokeLogicExecuted();
}

void CancelCastOnCondition::Act() {
    if (spell) spell->CancelCasting(false);
}

void InterruptOnCastCondition::Act() {
    if (spell) spell->InterruptCasting(false);
}

void ExecutionLogicRedirector::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("trueExecutionLogic", trueExecutionLogic);
    f("falseExecutionLogic", falseExecutionLogic);
    f("conditionChecker", conditionChecker);
}

void ExecutionLogicRedirector::OnExecutionStart() {
    // Chosen at the start and kept, so update and end reach the module that was started even if
    // the condition changes meanwhile. Without a checker the false module runs; a null choice
    // makes the later calls do nothing.
    executionLogic = conditionChecker && conditionChecker->Check() ? trueExecutionLogic : falseExecutionLogic;
    if (executionLogic) executionLogic->OnExecutionStart();
}

void ExecutionLogicRedirector::OnExecutionUpdate() {
    if (executionLogic) executionLogic->OnExecutionUpdate();
}

void ExecutionLogicRedirector::OnExecutionEnd() {
    if (executionLogic) executionLogic->OnExecutionEnd();
}

void ExecutionLogicRedirector::OnExecutionInterrupt() {
    if (executionLogic) executionLogic->OnExecutionInterrupt();
}

void ExecutionLogicRedirector::OnExecutionCancel() {
    if (executionLogic) executionLogic->OnExecutionCancel();
}

void ExecutionSnapPointChange::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("snapPointList", snapPointList);
    f("currentSnapPoint", currentSnapPoint);
    DescribeStages(f);
}

void ExecutionSnapPointChange::Execute() {
    if (spell && !snapPointList.empty()) {
        // The index is a described field and may arrive outside the list. With two points, 5
        // becomes 1, so the second point is set and the next index is 0. Both the clamp and the
        // remainder need a list that is not empty.
        currentSnapPoint = std::clamp(currentSnapPoint, 0, int(snapPointList.size()) - 1);
        spell->SetSnapPoint(snapPointList[currentSnapPoint]);
        currentSnapPoint = (currentSnapPoint + 1) % int(snapPointList.size());
    }
    InvokeLogicExecuted();
}

void CameraZoomLogic::Describe(Fields& f) {
    ExecutionLogic::Describe(f);
    f("zoomFov", zoomFov);
    f("zoomSpeed", zoomSpeed);
}

namespace {

// The camera of this peer is its player's: a bot that casts here, on the host, leaves it alone.
Ref<CameraController> LocalCamera(const Ref<Spell>& spell) {
    const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr;
    if (caster && caster->IsBot()) return nullptr;
    return GameCameraController();
}

} // namespace

void CameraZoomLogic::OnExecutionStart() {
    if (const Ref<CameraController> camera = LocalCamera(spell)) camera->ZoomInFov(zoomFov, zoomSpeed);
}

// Finds the camera by the same rule as the start, so the end of a bot's stage does not undo the
// player's zoom.
void CameraZoomLogic::ZoomOut() {
    if (const Ref<CameraController> camera = LocalCamera(spell)) camera->ZoomOutFov();
}

} // namespace Torvane
