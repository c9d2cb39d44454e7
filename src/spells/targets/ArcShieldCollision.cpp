/*
 * Sizes a shield's dome once at creation, then waits for its object's spawn event, from which it
 * reckons when to play the fade.
 */
#include "spells/targets/ArcShieldCollision.h"

#include "engine/animation/Animator.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <algorithm>

namespace Torvane {

REGISTER(ArcShieldCollision);

void ArcShieldCollision::Describe(Fields& f) {
    f("spawnableObject", spawnableObject);
    f("animator", animator);
    f("fadeAnimationName", fadeAnimationName);
    f("fadeAnimationTime", fadeAnimationTime);
    f("range", range);
}

void ArcShieldCollision::WhenCreated() {
    if (!animator) animator = FindComponent<Animator>();
    if (!spawnableObject) spawnableObject = FindComponent<SpawnableObject>();
    GetTransform()->SetLocalScale(Vector3(1) * float(range));
    if (spawnableObject) spawnableObject->Spawned.Add(this, &ArcShieldCollision::Active);
}

void ArcShieldCollision::WhenDestroyed() {
    if (spawnableObject) spawnableObject->Spawned.RemoveAll(this);
}

void ArcShieldCollision::Active(Ref<SpawnableObject> spawned) {
    // The handler comes off at the first event, so that a repeated one cannot start a second fade.
    if (spawnableObject) spawnableObject->Spawned.RemoveAll(this);
    // With 5 seconds left and a fade of 0.4 the wait is 4.6; a life shorter than the fade gives
    // zero, not a negative wait.
    StartRoutine(Fade(std::max(0.f, (spawned ? spawned->LifeTimeLeft() : 0) - fadeAnimationTime)));
}

Routine ArcShieldCollision::Fade(float delay) {
    co_await Seconds(delay);
    if (animator) animator->Play(fadeAnimationName);
}

} // namespace Torvane
