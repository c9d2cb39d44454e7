/*
 * Turns a held control into a slow glide. A press starts a timed preparation, which then adds a
 * LevitationMoveForce; release, landing and damage all end it through LevitationUnpressed. Init
 * has to come first, as it supplies the movement and the controller that runs the routines.
 */
#include "actors/movement/LevitationModule.h"

#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"

namespace Torvane {

void LevitationModule::Describe(Fields& f) {
    f("levitationSpeed", levitationSpeed);
    f("levitationMaxSpeed", levitationMaxSpeed);
    f("levitationSpeedIncrease", levitationSpeedIncrease);
    f("levitationDamageBanDuration", levitationDamageBanDuration);
    f("levitationPreparationDuration", levitationPreparationDuration);
}

void LevitationModule::Init(Ref<Movement> owner, Ref<MovementController> controller) {
    movement = owner;
    movementController = controller;
    lastLevitationSpeed = levitationSpeed;
    if (movement && movement->groundChecker)
        movement->groundChecker->GroundedEvent.Add(this, &LevitationModule::OnGrounded);
}

void LevitationModule::LevitationPressed() {
    // The last two checks keep a repeated press from starting a second glide or preparation.
    if (!allowLevitate || !movement || movement->IsGrounded() || levitationForceAdded || preparationCoroutine) return;
    preparationCoroutine = movementController->StartRoutine(Preparation());
}

Routine LevitationModule::Preparation() {
    while (true) {
        co_await Seconds(levitationPreparationDuration);
        // An anti-gravity force still at work costs another full wait: with 2 seconds, the next
        // look comes at 4.
        if (movement->FindForce<AntiGravityMoveForce>()) continue;
        const auto force = MakeShared<LevitationMoveForce>(Vector3(0, -1, 0), lastLevitationSpeed, levitationMaxSpeed,
                                                           levitationSpeedIncrease, [this] { DamageBan(); });
        // A refused glide (a root holds the actor) is not marked, or the mark would stick for good.
        if (movement->AddForce(force)) {
            levitationForceAdded = true;
            OnLevitation(true);
        }
        co_return;
    }
}

void LevitationModule::LevitationUnpressed() {
    const Shared<LevitationMoveForce> force = movement ? movement->FindForce<LevitationMoveForce>() : nullptr;
    if (preparationCoroutine) {
        preparationCoroutine.Stop();
        preparationCoroutine = {};
    }
    if (!force) return;
    // Letting go in the air keeps the speed reached for the next glide of the same fall: from 0.5,
    // gaining 0.03 a second, 2 seconds leave 0.56. Landing restores the start value.
    if (!movement->IsGrounded()) lastLevitationSpeed = force->CurrentSpeed();
    movement->RemoveForce(force);
    levitationForceAdded = false;
    OnLevitation(false);
}

void LevitationModule::OnGrounded(bool isGrounded) {
    if (!isGrounded) return;
    lastLevitationSpeed = levitationSpeed;
    LevitationUnpressed();
}

void LevitationModule::DamageBan() {
    allowLevitate = false;
    LevitationUnpressed();
    // This ends the controller's other routines as well, so Ban has to start after it; stopped
    // midway, it would never allow levitation again.
    movementController->StopAllRoutines();
    movementController->StartRoutine(Ban());
}

Routine LevitationModule::Ban() {
    co_await Seconds(levitationDamageBanDuration);
    allowLevitate = true;
}

} // namespace Torvane
