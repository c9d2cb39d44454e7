/*
 * Scales the walking speed through modifiers on the movement controller: Walk by a toggle, Sprint
 * by itself after enough time on the ground. SprintInterruptors listens to casting, levitation,
 * impacts, landing and move input, and calls InterruptSprint, which both ends a sprint and
 * restarts the countdown to the next. A sprint therefore starts only after a stretch without
 * interruption. A modifier is taken off by building it again, so its owner and name must stay the
 * same between adding and removing.
 */
#include "actors/movement/WalkSprint.h"

#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "combat/health/Health.h"
#include "engine/maths/Scalar.h"
#include "spells/controller/SpellController.h"

#include <cmath>

namespace Torvane {

REGISTER(Walk);
REGISTER(Sprint);
REGISTER(SprintInterruptors);

void Walk::Describe(Fields& f) {
    f("frontSpeedCoefficient", frontSpeedCoefficient);
    f("shiftSpeedCoefficient", shiftSpeedCoefficient);
    f("backSpeedCoefficient", backSpeedCoefficient);
    f("movementController", movementController);
}

void Walk::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    rpc("RpcSwitchWalkMode", &Walk::RpcSwitchWalkMode);
}

void Walk::DescribeOperations(Operations& op) { op("SwitchWalk", &Walk::SwitchWalk); }

void Walk::WhenStarted() {
    // Keys are move angles in degrees: 0 takes the front coefficient, 90 the shift one and 180 the
    // back one. A diagonal of 45 falls between the first two.
    curve.keys = {{0, frontSpeedCoefficient}, {90, shiftSpeedCoefficient}, {180, backSpeedCoefficient}};
}

SpeedModifier Walk::WalkSpeedModifier() {
    // Reads the angle whenever it is applied, so the factor follows a change of direction. It
    // captures this, so it must come off before the Walk goes, as WhenDestroyed sees to.
    return {this, "WalkSpeedModifier", [this](ModifiableFloat& speed) {
                speed.currentValue *= curve.Evaluate(movementController ? movementController->ActorMoveAngle() : 0);
            }};
}

void Walk::SwitchWalk() {
    isWalkActive = !isWalkActive;
    if (movementController) {
        if (isWalkActive)
            movementController->AddActorSpeedModifier(WalkSpeedModifier());
        else
            movementController->RemoveActorSpeedModifier(WalkSpeedModifier());
    }
    WalkModeSwitched(isWalkActive);
    Rpc("RpcSwitchWalkMode", RpcTargets::Others, isWalkActive);
}

void Walk::WhenDestroyed() {
    if (isWalkActive && movementController) movementController->RemoveActorSpeedModifier(WalkSpeedModifier());
    isWalkActive = false;
}

void Sprint::Describe(Fields& f) {
    f("speedCoefficient", speedCoefficient);
    f("activationTime", activationTime);
    f("movementController", movementController);
}

SpeedModifier Sprint::SprintSpeedModifier() const {
    const float coefficient = speedCoefficient;
    return {this, "SprintSpeedModifier", [coefficient](ModifiableFloat& speed) { speed.currentValue *= coefficient; }};
}

void Sprint::UpdateComponent() {
    if (!IsExecutedHere() || isSprintActive || !movementController || !movementController->IsGrounded()) return;
    // Time in the air pauses the countdown without refilling it: with 2 seconds to go, 1.5 on the
    // ground, a short hop and another 0.5 start the sprint.
    activationTimeLeft -= Time::Delta();
    if (activationTimeLeft <= 0) ActivateSprint();
}

void Sprint::ActivateSprint() {
    if (isSprintActive || !movementController) return;
    movementController->AddActorSpeedModifier(SprintSpeedModifier());
    isSprintActive = true;
}

// Also called with no sprint running, for one on each idle frame, where refilling the countdown
// keeps a standing actor from starting to sprint.
void Sprint::InterruptSprint() {
    if (movementController) movementController->RemoveActorSpeedModifier(SprintSpeedModifier());
    activationTimeLeft = activationTime;
    isSprintActive = false;
}

void SprintInterruptors::Describe(Fields& f) {
    f("maxSprintAngle", maxSprintAngle);
    f("maxSprintAirTime", maxSprintAirTime);
    f("sprint", sprint);
    f("movementController", movementController);
    f("spellController", spellController);
    f("health", health);
    f("walk", walk);
}

void SprintInterruptors::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (!IsExecutedHere() || !movementController) return;
    // Tells WhenDestroyed that there are handlers to remove; it stays unset where the actor is not
    // run.
    subscribed = true;
    if (spellController) spellController->OnStartCasting.Add(this, [this](Ref<Spell>) { InterruptSprint(); });
    movementController->levitation.OnLevitation.Add(this, [this] { InterruptSprint(); });
    movementController->OnActorMove.Add(this, &SprintInterruptors::OnActorMove);
    movementController->OnActorStay.Add(this, [this] { InterruptSprint(); });
    if (health)
        health->ImpactReceived.Add(this, [this](Ref<Health>, const Impact& impact, float) {
            if (!impact.IsHealImpact()) InterruptSprint();
        });
    if (const Ref<Movement> movement = movementController->GetMovement(); movement && movement->groundChecker)
        movement->groundChecker->GroundedEvent.Add(this, &SprintInterruptors::OnGrounded);
}

void SprintInterruptors::WhenDestroyed() {
    if (!subscribed || !movementController) return;
    if (spellController) spellController->OnStartCasting.RemoveAll(this);
    movementController->levitation.OnLevitation.RemoveAll(this);
    movementController->OnActorMove.RemoveAll(this);
    movementController->OnActorStay.RemoveAll(this);
    if (health) health->ImpactReceived.RemoveAll(this);
    if (const Ref<Movement> movement = movementController->GetMovement(); movement && movement->groundChecker)
        movement->groundChecker->GroundedEvent.RemoveAll(this);
}

void SprintInterruptors::InterruptSprint() {
    if (sprint) sprint->InterruptSprint();
}

void SprintInterruptors::OnActorMove(Vector3 direction) {
    // Cosine of the angle from straight ahead: forward and right give about 0.707, so 45 degrees,
    // and pure sideways gives 0, so 90. The clamp keeps rounding from handing acos a value above
    // 1.
    const float cosine = std::clamp(Dot(Normalized(direction), Vector3(0, 0, 1)), -1.f, 1.f);
    // A little slack, so that exactly 45 degrees still sprints.
    if (std::acos(cosine) * DegreesPerRadian > maxSprintAngle + 0.001f) InterruptSprint();
}

// Too long in the air ends the sprint on landing, not in flight. With a limit of 1 second, a
// flight of 0.8 leaves 0.2 and the sprint goes on; one of 1.2 falls below 0 and ends it.
void SprintInterruptors::OnGrounded(bool isGrounded) {
    if (!isGrounded)
        airTimeLeft = maxSprintAirTime;
    else if (airTimeLeft <= 0)
        InterruptSprint();
}

void SprintInterruptors::UpdateComponent() {
    if (!IsExecutedHere()) return;
    if (movementController && !movementController->IsGrounded()) airTimeLeft -= Time::Delta();
    // Interrupting on every frame of walk mode keeps the countdown full, so no sprint builds up
    // meanwhile.
    if (walk && walk->InWalk()) InterruptSprint();
}

} // namespace Torvane
