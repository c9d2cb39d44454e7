/*
 * Both components hand a downward gravity force to the Movement they find when they start; the
 * second also adds a short push on a key press.
 */
#include "actors/movement/GravityAppliers.h"

#include "actors/movement/Movement.h"
#include "engine/input/Input.h"

namespace Torvane {

REGISTER(GravityApplier);
REGISTER(DebugMoveForceApplier);

void GravityApplier::Describe(Fields& f) { f("gravitySpeed", gravitySpeed); }

void GravityApplier::WhenCreated() {
    movement = FindComponent<Movement>();
    // The speed is copied into the force here, so a later change of gravitySpeed does not reach
    // it.
    gravityMoveForce = MakeShared<GravityMoveForce>(Vector3(0, -1, 0), gravitySpeed);
}

void GravityApplier::WhenStarted() {
    if (movement) movement->AddForce(gravityMoveForce);
}

void DebugMoveForceApplier::WhenStarted() {
    movement = FindComponent<Movement>();
    if (movement) movement->AddForce(MakeShared<GravityMoveForce>(Vector3(0, -1, 0), 9.81f));
}

void DebugMoveForceApplier::Update() {
    if (!movement || !Input::KeyDown(KeyCode::L)) return;
    Curve fading;
    // Full strength at the start, none at the end of the 1 second lifetime.
    fading.keys = {{0, 1}, {1, 0}};
    movement->AddForce(MakeShared<TemporaryMoveForce>(Vector3(0, 0, 1), 10.f, fading, 1.f, ForceType::Constant));
}

} // namespace Torvane
