/*
 * Lowers an object frame by frame until a downward ray meets something that is not part of the
 * crate itself. It then sets the object on the hit point, raises OnAirdropLand, stops moving and
 * starts a timed routine that removes the effect.
 */
#include "items/chests/Airdrop.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/colliders/Collider.h"
#include "items/chests/Chest.h"

namespace Torvane {

REGISTER(Airdrop);

namespace {

// Walks up the parents, starting with the object itself, so the root counts as part of itself.
bool IsPartOf(Ref<SceneObject> object, const Ref<SceneObject>& root) {
    for (; object; object = object->Parent())
        if (object == root) return true;
    return false;
}

} // namespace

void Airdrop::Describe(Fields& f) {
    f("fallingSpeed", fallingSpeed);
    f("lightDuration", lightDuration);
    f("effect", effect);
    f("environmentLayerMansk", environmentLayerMansk);
    f("chest", chest);
}

void Airdrop::DescribeOperations(Operations& op) { op("DestroySelf", &Airdrop::DestroySelf); }

void Airdrop::WhenStarted() {
    moving = true;
    chestHeight = chest ? chest->GetTransform()->LocalScale().y : GetTransform()->LocalScale().y;
}

// The ray reaches one step and the crate's height below it, so that no step passes through the ground.
void Airdrop::Update() {
    if (!moving) return;
    const Ref<Transform> transform = GetTransform();
    const float step = fallingSpeed.value * Time::Delta();
    // With a step of 0.2 and a height of 1 the ray is 1.2 long.
    Physics::CastRayAll(Ray(transform->Position(), Vector3(0, -1, 0)), step + chestHeight, hits,
                        QueryFilter(environmentLayerMansk, TriggerMode::Ignore));
    // The ray starts at the crate's own position, so its own colliders must be passed over or it
    // could land on itself.
    const Ref<SceneObject> own = chest ? chest->Host() : Host();
    for (const PhysicsHit& hit : hits) {
        if (!hit.collider || IsPartOf(hit.collider->Host(), own)) continue;
        transform->SetPosition(hit.point + Vector3(0, chestHeight, 0));
        OnLanding();
        moving = false;
        return;
    }
    transform->SetPosition(transform->Position() - Vector3(0, step, 0));
}

void Airdrop::OnLanding() {
    OnAirdropLand();
    StartRoutine(RemoveLight());
}

Routine Airdrop::RemoveLight() {
    co_await Seconds(lightDuration.value);
    // The effect is tested after the wait because it may have gone in the meantime.
    if (effect) effect->Host()->Destroy();
}

} // namespace Torvane
