/*
 * Flies a pooled projectile and turns what its sweeps meet into contacts, impacts and the end of
 * the flight. Init prepares the flight, raises Spawned and makes a first sweep; from then on
 * FixedUpdate turns the aimer, moves, adds up the range, detonates past its end and sweeps ahead.
 * A hit passes through the Resolve methods to ResolveCollision, which raises Contacted, applies
 * the impact and tries to end the flight. Event handlers and impacts can return the object to its
 * pool or start it anew, so steps after them check the flight counter first.
 */
#include "projectiles/projectiles/Projectile.h"

#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/Time.h"
#include "match/MatchHubs.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"
#include "projectiles/projectiles/Aimer.h"
#include "projectiles/projectiles/ImpactApplier.h"
#include "projectiles/projectiles/ProjectileCaster.h"
#include "projectiles/projectiles/ProjectileInitiationData.h"
#include "projectiles/projectiles/ProjectileManager.h"
#include "projectiles/projectiles/ProjectileModifiers.h"

namespace Torvane {

REGISTER(Projectile);

void Projectile::Describe(Fields& f) {
    f("speed", speed);
    f("levelSpeed", levelSpeed);
    f("range", range);
    f("levelRange", levelRange);
    f("penetrating", penetrating);
    f("ignoreAllies", ignoreAllies);
    f("lifeTime", lifeTime);
    f("useSpellCharge", useSpellCharge);
    f("scaleDependsFromCharge", scaleDependsFromCharge);
    f("libraryId", libraryId);
    f("ignoreLayersPenetrating", ignoreLayersPenetrating);
    f("scaleFromChargeDependencyCurve", scaleFromChargeDependencyCurve);
    f("environmentCaster", environmentCaster);
    f("impactCaster", impactCaster);
    f("aimer", aimer);
    f("impactApplier", impactApplier);
    f("effectsOnImpact", effectsOnImpact);
}

// Inactive children are included, so the casters also recognise own colliders that are switched on
// later. The scale is taken before a flight changes it, because Disable restores it.
void Projectile::WhenCreated() {
    PoolableObject::WhenCreated();
    cachedColliders = FindAllInChildren<Collider>(Inactive::Include);
    particleSystems = FindAllInChildren<ParticleEmitter>(Inactive::Include);
    templateScale = GetTransform()->LocalScale();
}

Shared<ImpactOwner> Projectile::GetImpactOwner() const { return impactSource ? impactSource->impactOwner : nullptr; }
Shared<ImpactData> Projectile::GetImpactData() const { return impactSource ? impactSource->GetImpactData() : nullptr; }

Ref<ProjectileManager> Projectile::GetProjectileManager() { return MatchProjectiles(); }

// Without a room the answer is no, so neither impacts nor destruction happen. If the owner has a
// network view, the peer that view belongs to decides; otherwise the master client does.
bool Projectile::HasExecutionPermission() const {
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    const Ref<NetworkApi::OperationsHandlers::Room> room = session ? session->GetRoom() : nullptr;
    if (!room) return false;
    const Shared<ImpactOwner> owner = GetImpactOwner();
    if (const Ref<NetworkView> view = owner ? room->GetNetworkView(owner->NetId()) : nullptr) return view->IsMine();
    return session->IsMasterClient();
}

void Projectile::Enable() {
    PoolableObject::Enable();
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->Play();
}

void Projectile::Disable() {
    PoolableObject::Disable();
    for (const Ref<ParticleEmitter>& particles : particleSystems)
        if (particles) particles->StopAndClear();
    if (aimer) aimer->ResetAimer();
    if (impactApplier) impactApplier->ResetImpactApplier();
    GetTransform()->SetPosition(Vector3(0));
    UpdateScale(templateScale);
    passedRange = 0;
}

void Projectile::Init(int instantiationId, const ProjectileInitiationData& initiationData) {
    ++flight;
    instanceId = instantiationId;
    // The initiation data must carry a source, as it is dereferenced here. The projectile gets a
    // source object of its own, so setting the charge to 1 leaves the passed one unchanged. Level
    // reads this source, so it has to be set before the levelled values below.
    impactSource = MakeShared<ImpactSource>(*initiationData.impactSource, ImpactSourceType::Projetile);
    if (!useSpellCharge) impactSource->charge = 1;
    startDirection = initiationData.direction;
    target = initiationData.targetNetId == -1
                 ? nullptr
                 : NetworkBehaviour::FindNetworkBehaviour<ITargetable>(initiationData.targetNetId);
    if (aimer) aimer->Init(this);
    if (impactApplier) impactApplier->Init(this);
    leveledRange = range + float(Level()) * levelRange;
    leveledSpeed = speed + float(Level()) * levelSpeed;
    // The transform must already stand at the spawn point, or the first step would count the jump
    // there as travelled range.
    startPosition = prevPos = GetTransform()->Position();
    if (scaleDependsFromCharge)
        UpdateScale(GetTransform()->LocalScale() * scaleFromChargeDependencyCurve.Evaluate(impactSource->charge));
    isInitialized = true;
    const int thisFlight = flight;
    Spawned(this);
    // A Spawned handler may have ended this flight, or pooled and reused the object. IsEnabled
    // alone would miss the second case, as the new flight is enabled too.
    if (IsEnabled() && flight == thisFlight) UpdateSphereCast(Time::FixedStep);
}

void Projectile::FixedUpdate() {
    if (!isInitialized || !aimer) return;
    const int thisFlight = flight;
    const auto stillFlying = [&] { return IsEnabled() && flight == thisFlight; };
    const float step = Time::Delta();
    aimer->UpdateDirection(step);
    Move(step);
    if (!stillFlying()) return;
    const Vector3 position = GetTransform()->Position();
    deltaDistance = Distance(prevPos, position);
    prevPos = position;
    passedRange += deltaDistance;
    // 250 of 1000 gives 0.25; a range of zero or less counts as used up, which also avoids a
    // division by zero.
    passedRange01 = leveledRange > 0 ? Clamp01(passedRange / leveledRange) : 1;
    if (passedRange > leveledRange) Detonate();
    if (stillFlying() && HasExecutionPermission()) UpdateSphereCast(step);
}

void Projectile::Move(float deltaTime) {
    const Ref<Transform> transform = GetTransform();
    const Vector3 position = transform->Position() + aimer->direction * leveledSpeed * deltaTime;
    transform->SetPose(position, LookRotation(aimer->direction));
    InvokeUpdatePositionEvent(position);
}

void Projectile::InvokeUpdatePositionEvent(Vector3 position) { UpdatePosition(position); }

void Projectile::UpdateSphereCast(float deltatime) {
    if (!impactCaster || !environmentCaster) return;
    const int thisFlight = flight;
    raycastRange = speed * deltatime;
    // For a unit direction along x, a hit at x = 10 is resolved at 9.99, just short of the
    // surface.
    contactPointOffset = aimer->direction * ContactPointOffsetCoefficient;
    const CastResult actor = impactCaster->Cast(raycastRange, aimer->direction);
    const CastResult scenery = environmentCaster->Cast(raycastRange, aimer->direction);
    const Vector3 position = GetTransform()->Position();
    // The actor is resolved only when it is nearer than the scenery, so a wall in front shields
    // it, and at equal distance the scenery wins. With the actor at 2 and the wall at 3, 4 < 9
    // holds, and the wall is resolved next if the flight survives.
    if (actor.hit && (!scenery.hit || SqrMagnitude(position - actor.point) < SqrMagnitude(position - scenery.point)))
        ResolveDamageTriggerCollision(actor.collider, actor.point - contactPointOffset);
    if (!IsEnabled() || flight != thisFlight) return;
    if (scenery.hit) ResolveEnvironmentTriggerCollision(scenery.collider, scenery.point - contactPointOffset);
}

void Projectile::ResolveDamageTriggerCollision(Ref<Collider> collider, Vector3 contactPoint) {
    if (!collider) return;
    if (const Ref<EffectReceiver> receiver = collider->FindInParents<EffectReceiver>()) {
        const Shared<ImpactOwner> owner = GetImpactOwner();
        const int ownerId = owner ? owner->NetId() : -1;
        // Returning here skips Contacted as well, so the projectile passes through its owner, and
        // through allies if so set, without a contact.
        if (receiver->NetId() == ownerId) return;
        if (ignoreAllies && owner && SquadUtility::IsAlly(*owner, receiver->NetId())) return;
    }
    ResolveCollision(contactPoint, collider);
}

void Projectile::ResolveEnvironmentTriggerCollision(Ref<Collider> collider, Vector3 contactPoint) {
    if (!collider) return;
    // A manipulator takes the projectile over: no contact is raised here, and no impact or
    // destruction follows from this method.
    if (const Ref<ProjectileManipulator> manipulator = collider->FindComponent<ProjectileManipulator>())
        return manipulator->HandleProjectile(this);
    ResolveCollision(contactPoint, collider);
}

void Projectile::ResolveCollision(Vector3 point, Ref<Collider> collider) {
    const int thisFlight = flight;
    Contacted(point - aimer->direction * EffectOffset, collider);
    if (!IsEnabled() || flight != thisFlight) return;
    ApplyImpact(point, collider);
    if (!IsEnabled() || flight != thisFlight) return;
    TryPenetrate(point, collider);
}

void Projectile::TryPenetrate(Vector3 point, const Ref<Collider>& collider) {
    if (penetrating) return;
    if (collider && ignoreLayersPenetrating.Contains(collider->GetLayer())) return;
    DestroyProjectile(point);
}

void Projectile::ApplyImpact(Vector3 contactPoint, Ref<Collider> collider) {
    if (!HasExecutionPermission() || effectsOnImpact.empty() || !impactApplier) return;
    impactApplier->ApplyImpact(contactPoint, collider);
}

void Projectile::DestroyProjectile(Vector3 destroyPoint) {
    if (!HasExecutionPermission()) return;
    if (const Ref<ProjectileManager> manager = GetProjectileManager()) manager->DestroyProjectile(this, destroyPoint);
}

// Unlike DestroyProjectile this has no permission check. The transform moves first, so that
// Destroyed handlers find it at the end point.
void Projectile::HandleDestroyProjectile(Vector3 destroyPoint) {
    GetTransform()->SetPosition(destroyPoint);
    Destroyed(this);
}

void Projectile::UpdateScale(Vector3 scale) {
    GetTransform()->SetLocalScale(scale);
    // The casters get the scale too, which keeps the swept shapes in step with the visible size.
    const Vector3 local = GetTransform()->LocalScale();
    if (impactCaster) impactCaster->UpdateCastScale(local);
    if (environmentCaster) environmentCaster->UpdateCastScale(local);
}

void Projectile::Detonate() {
    const int thisFlight = flight;
    const Vector3 position = GetTransform()->Position();
    // Without a collider the single-target and vampiric appliers do nothing, while the area ones
    // work from this position.
    ApplyImpact(position, nullptr);
    if (!IsEnabled() || flight != thisFlight) return;
    DestroyProjectile(position);
}

} // namespace Torvane
