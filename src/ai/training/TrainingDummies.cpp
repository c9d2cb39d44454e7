#include "ai/training/TrainingDummies.h"

#include "combat/health/Health.h"

namespace Torvane {

REGISTER(DummyController);
REGISTER(DummyPatrolController);

void DummyController::Describe(Fields& f) { f("health", health); }

void DummyPatrolController::Describe(Fields& f) {
    DummyController::Describe(f);
    f("patrolDistance", patrolDistance);
    f("travelSpeed", travelSpeed);
}

void DummyPatrolController::Update() {
    const Ref<Transform> transform = GetTransform();
    transform->SetPosition(transform->Position() + transform->Forward() * travelSpeed);
    passedDistance += travelSpeed;
    // A sum of steps falls a hair short of the distance that they make.
    if (passedDistance + 1e-4f < patrolDistance) return;
    passedDistance = 0;
    transform->SetRotation(Euler(0, 180, 0) * transform->Rotation());
}

} // namespace Torvane
