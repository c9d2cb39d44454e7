/*
 * Drives the marker that a player sees while a spell prepares. A controller subscribes to the
 * spell's preparation when created; the start event makes the marker, and any other state event
 * removes it. On each preparation update the base class asks its subclass which of position,
 * radius, rotation and length it drives, and pushes just those. Subclasses take their numbers from
 * the modules, templates and aimers that the spell itself will use, looked up once, so the marker
 * matches the cast. The current marker is held in spawnedSpellProjector, and a null there means
 * that nothing is shown.
 */
#include "spells/projectors/ProjectorController.h"

#include "actors/ActorEntity.h"
#include "combat/effects/DashEffects.h"
#include "engine/scene/SceneObject.h"
#include "projectiles/projectiles/ImpactApplier.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/projectiles/ProjectileCaster.h"
#include "projectiles/projectiles/ProjectileKinds.h"
#include "projectiles/spawnables/RadialSpawnables.h"
#include "spells/aiming/AreaTargetAimers.h"
#include "spells/aiming/EnvironmentAimers.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/modules/EffectModules.h"
#include "spells/modules/SpawnModules.h"
#include "spells/projectors/SpellProjector.h"

namespace Torvane {

REGISTER(ParabolicTrajectoryProjectorController);
REGISTER(LightningDashCustomProjectorController);
REGISTER(ProjectileConusProjectorController);
REGISTER(ProjectileLineProjectorController);
REGISTER(SpawnableObjectProjectorController);
REGISTER(SpawnableObjectsLineProjectorController);
REGISTER(SphereAoeTargetProjectorController);

void ProjectorController::Describe(Fields& f) {
    f("spellProjectorPrefab", spellProjectorPrefab);
    f("spell", spell);
    f("blockSpawn", blockSpawn);
}

// Fills the spell only when none was assigned. It has to be set by the time WhenCreated runs,
// since that is the one place that subscribes.
void ProjectorController::OnValidate() {
    if (!spell) spell = FindComponent<Spell>();
}

void ProjectorController::WhenCreated() {
    const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
    // Without a spell or a preparation the controller stays idle: no event reaches it, so it shows
    // nothing by itself.
    if (!preparation) return;
    preparation->OnTaskStateChange.Add(this, &ProjectorController::OnPreparationEvent);
    preparation->OnUpdate.Add(this, &ProjectorController::OnPreparationUpdate);
    listening = true;
}

void ProjectorController::StopListening() {
    // The flag makes a second call harmless, as when a disabled controller is later destroyed.
    if (!listening) return;
    listening = false;
    if (const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr) {
        preparation->OnTaskStateChange.RemoveAll(this);
        preparation->OnUpdate.RemoveAll(this);
    }
}

// Listening stops first, so that no preparation event can bring a new marker after the old one is
// gone.
void ProjectorController::WhenDestroyed() {
    StopListening();
    DestroyProjector();
}

// Lasting, since nothing subscribes again afterwards. Setting blockSpawn is milder: the controller
// keeps listening and only refuses new markers.
void ProjectorController::Disable() {
    StopListening();
    DestroyProjector();
}

void ProjectorController::OnPreparationEvent(SpellTaskEvent taskEvent) {
    if (taskEvent == SpellTaskEvent::OnStart)
        SpawnProjector(ProjectorSpawnPoint(), Quaternion(1, 0, 0, 0));
    else
        DestroyProjector();
}

void ProjectorController::SpawnProjector(Vector3 position, Quaternion rotation) {
    // Returns before the old marker is touched, so a blocked spawn leaves one that is already
    // showing in place.
    if (blockSpawn || !spellProjectorPrefab) return;
    // Each preparation has its own marker: one left from before goes first.
    DestroyProjector();
    spawnedSpellProjector = Instantiate(spellProjectorPrefab, position, rotation);
    if (!spawnedSpellProjector) return;
    spawnedSpellProjector->Init(spell);
    // Feeds the marker at once, so that it has its real place and size before listeners hear of it
    // and does not wait for the next update. The call is virtual and reaches the subclass.
    OnPreparationUpdate();
    OnProjectorSpawned(spawnedSpellProjector, position, rotation);
}

// The controller's own UpdateX() methods only answer whether this kind drives a value; the
// marker's methods of the same names apply it. A value that is not driven keeps what the marker
// already has.
void ProjectorController::OnPreparationUpdate() {
    if (!spawnedSpellProjector) return;
    if (UpdatePosition()) spawnedSpellProjector->UpdatePosition(ProjectorPositionPoint());
    if (UpdateRadius()) spawnedSpellProjector->UpdateRadius(ProjectorRadius());
    if (UpdateRotation()) spawnedSpellProjector->UpdateRotation(ProjectorAngle());
    if (UpdateLength()) spawnedSpellProjector->UpdateLength(ProjectorLength());
}

void ProjectorController::DestroyProjector() {
    if (!spawnedSpellProjector) return;
    // Raised while spawnedSpellProjector is still set, so listeners can read the marker. The check
    // above keeps it to once per marker, though several state events may ask for removal.
    OnProjectorDestroyed();
    spawnedSpellProjector->DestroyProjector();
    spawnedSpellProjector = nullptr;
}

Vector3 ProjectorController::CasterPosition() const {
    const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr;
    return caster ? caster->GetTransform()->Position() : GetTransform()->Position();
}

// Only the turn about the vertical axis is taken, so the caster's pitch and roll do not reach the
// marker.
float ProjectorController::CasterYaw() const {
    const Ref<ActorEntity> caster = spell ? spell->ImpactOwnerActor() : nullptr;
    return (caster ? caster->GetTransform() : GetTransform())->EulerAngles().y;
}

float ProjectorController::PreparationCharge() const {
    const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
    // Full charge stands in for a missing preparation, so a size multiplied by it stays unchanged.
    return preparation ? preparation->Charge() : 1;
}

bool ProjectorController::IsPreparationChargeable() const {
    const Ref<Preparation> preparation = spell ? spell->GetPreparation() : nullptr;
    return preparation && preparation.As<ChargeablePreparation>();
}

void ParabolicTrajectoryProjectorController::Describe(Fields& f) {
    ProjectorController::Describe(f);
    f("wayPointsCount", wayPointsCount);
    f("projectileSpawn", projectileSpawn);
}

void ParabolicTrajectoryProjectorController::OnValidate() {
    ProjectorController::OnValidate();
    if (!projectileSpawn) projectileSpawn = FindComponent<ParabolicTrajectoryProjectileSpawn>();
}

// Reads the shot's template, not a live projectile. If the template is of another kind, projectile
// stays null: no radius is driven and no arc is drawn. If its impact is not an explosive one, the
// radius is 0.
void ParabolicTrajectoryProjectorController::WhenCreated() {
    ProjectorController::WhenCreated();
    if (!projectileSpawn || !projectileSpawn->projectilePrefab) return;
    projectile = projectileSpawn->projectilePrefab.As<ParabolicTrajectoryProjectile>();
    if (projectile && projectile->impactApplier)
        explosiveApplier = projectile->impactApplier.As<ExplosiveAoEImpactApplier>();
}

Vector3 ParabolicTrajectoryProjectorController::ProjectorSpawnPoint() const {
    if (projectileSpawn && projectileSpawn->environmentAimer) return projectileSpawn->environmentAimer->GetPoint();
    return spell ? spell->CastPoint() : GetTransform()->Position();
}

float ParabolicTrajectoryProjectorController::ProjectorRadius() const {
    return explosiveApplier ? explosiveApplier->Radius() : 0;
}

// The base call may remove an old marker through the override below, and it announces the new one.
// Listeners of OnProjectorSpawned therefore run before the arc has its first points.
void ParabolicTrajectoryProjectorController::SpawnProjector(Vector3 position, Quaternion rotation) {
    ProjectorController::SpawnProjector(position, rotation);
    // A marker of another kind gives null here; it still shows position and radius, only without
    // the arc.
    trajectoryProjector = spawnedSpellProjector ? spawnedSpellProjector.As<ParabolicTrajectoryProjector>() : nullptr;
    // The first update ran before the arc was known.
    if (trajectoryProjector) OnPreparationUpdate();
}

void ParabolicTrajectoryProjectorController::OnPreparationUpdate() {
    ProjectorController::OnPreparationUpdate();
    if (!trajectoryProjector || !projectile || !spell) return;
    // The arc ends at the same point that the base update gives the marker, so the curve meets the
    // blast circle.
    trajectoryProjector->UpdateProjectorPoints(
        projectile->GetTrajectoryPoints(wayPointsCount, spell->CastPoint(), ProjectorPositionPoint()));
}

void ParabolicTrajectoryProjectorController::DestroyProjector() {
    ProjectorController::DestroyProjector();
    // A second reference to the same marker; left set, the next update would feed points to one
    // that is gone.
    trajectoryProjector = nullptr;
}

void LightningDashCustomProjectorController::WhenCreated() {
    ProjectorController::WhenCreated();
    std::vector<Ref<EffectBase>> templates;
    // The caster's own effects take precedence: the other module is consulted only when no
    // SelfEffectSpawn exists, not when its list merely holds no dash.
    if (const Ref<SelfEffectSpawn> self = FindComponent<SelfEffectSpawn>())
        templates = self->effectPrefabs;
    else if (const Ref<EffectSpawn> spawn = FindComponent<EffectSpawn>())
        templates = spawn->effectPrefabs;
    for (const Ref<EffectBase>& effect : templates)
        if (effect && (dashEffect = effect.As<EffectApplyDashEffect>())) break;
}

// Used only for making the marker; the first update, inside the spawn, already moves it to the
// caster's position.
Vector3 LightningDashCustomProjectorController::ProjectorSpawnPoint() const {
    return spell ? spell->CastPoint() : GetTransform()->Position();
}

float LightningDashCustomProjectorController::ProjectorRadius() const {
    return dashEffect ? float(dashEffect->radius) : 0;
}

float LightningDashCustomProjectorController::ProjectorLength() const {
    if (!dashEffect) return 0;
    // Half of speed times duration: a speed of 20 over 0.4 seconds gives 4. A chargeable
    // preparation at charge 0.5 shortens that to 2.
    float length = dashEffect->speed * 0.5f * dashEffect->duration;
    if (IsPreparationChargeable()) length *= PreparationCharge();
    return length;
}

// This kind drives only position and angle and does not read the module itself; the line kind
// derived from it takes width and length from there.
void ProjectileConusProjectorController::WhenCreated() {
    ProjectorController::WhenCreated();
    projectileSpawn = FindComponent<ProjectileSpawn>();
}

Vector3 ProjectileConusProjectorController::ProjectorSpawnPoint() const {
    return spell ? spell->CastPoint() : GetTransform()->Position();
}

float ProjectileLineProjectorController::ProjectorRadius() const {
    // Reads the field and not ProjectilePrefabToSpawn(), which would move the array spawn's
    // counter on with every update and make the critical spawn draw at random.
    const Ref<Projectile> prefab = projectileSpawn ? projectileSpawn->projectilePrefab : nullptr;
    if (!prefab) return 0;
    // The impact caster sets the width where there is one; the environment caster is the fallback,
    // and with neither the width is 0.
    const Ref<ProjectileCaster> caster = prefab->impactCaster ? prefab->impactCaster : prefab->environmentCaster;
    float size = caster ? caster->Size() : 0;
    // The curve turns charge into a factor: a size of 0.5 where the curve gives 1.5 shows as 0.75.
    // Without a chargeable preparation the plain size stands.
    if (IsPreparationChargeable()) size *= prefab->scaleFromChargeDependencyCurve.Evaluate(PreparationCharge());
    return size;
}

float ProjectileLineProjectorController::ProjectorLength() const {
    const Ref<Projectile> prefab = projectileSpawn ? projectileSpawn->projectilePrefab : nullptr;
    return prefab ? float(prefab->range) : 0;
}

void SpawnableObjectProjectorController::OnValidate() {
    ProjectorController::OnValidate();
    if (!spawnableObjectSpawn) spawnableObjectSpawn = FindComponent<SpawnableObjectSpawn>();
}

// Only a radial template has a radius to show. For any other, radialObject stays null,
// UpdateRadius() answers false and the marker keeps its own size.
void SpawnableObjectProjectorController::WhenCreated() {
    ProjectorController::WhenCreated();
    if (spawnableObjectSpawn && spawnableObjectSpawn->spawnableObjectPrefab)
        radialObject = spawnableObjectSpawn->spawnableObjectPrefab.As<RadialSpawnableObject>();
}

Vector3 SpawnableObjectProjectorController::ProjectorSpawnPoint() const {
    if (spawnableObjectSpawn && spawnableObjectSpawn->environmentAimer)
        return spawnableObjectSpawn->environmentAimer->GetPoint();
    return spell ? spell->CastPoint() : GetTransform()->Position();
}

float SpawnableObjectProjectorController::ProjectorRadius() const {
    if (!radialObject) return 0;
    float radius = radialObject->radius.baseValue;
    // The object's own flag decides here, not the kind of preparation: a base radius of 3 at
    // charge 0.5 shows as 1.5.
    if (radialObject->radiusDependsOnCharge) radius *= PreparationCharge();
    return radius;
}

void SpawnableObjectsLineProjectorController::OnValidate() {
    ProjectorController::OnValidate();
    if (!spawnableObjectSpawn) spawnableObjectSpawn = FindComponent<SpawnableObjectSpawn>();
}

void SpawnableObjectsLineProjectorController::WhenCreated() {
    ProjectorController::WhenCreated();
    // The line aimer is looked up on the template of the spawned object, not on the spell.
    if (spawnableObjectSpawn && spawnableObjectSpawn->spawnableObjectPrefab)
        lineAimer =
            spawnableObjectSpawn->spawnableObjectPrefab->FindComponent<SpawnableObjectLinePointsEnvironmentAimer>();
}

Vector3 SpawnableObjectsLineProjectorController::ProjectorSpawnPoint() const {
    // With a module present its spell is used even if it is null; the controller's own spell
    // counts only when there is no module.
    const Ref<Spell> moduleSpell = spawnableObjectSpawn ? spawnableObjectSpawn->GetSpell() : spell;
    return moduleSpell ? moduleSpell->CastPoint() : GetTransform()->Position();
}

float SpawnableObjectsLineProjectorController::ProjectorLength() const {
    if (!lineAimer) return 0;
    // Spacing times count, from the base values: 6 points at 1.5 apart give a length of 9.
    return lineAimer->distanceBetweenPoints.baseValue * float(lineAimer->pointsCount.baseValue);
}

void SphereAoeTargetProjectorController::OnValidate() {
    ProjectorController::OnValidate();
    if (!sphereAimer) sphereAimer = FindComponent<SphereAoeTargetAimer>();
}

Vector3 SphereAoeTargetProjectorController::ProjectorSpawnPoint() const {
    const Ref<Spell> aimerSpell = sphereAimer ? sphereAimer->GetSpell() : spell;
    return aimerSpell ? aimerSpell->CastPoint() : GetTransform()->Position();
}

// Asked of the aimer on each update, so a radius that changes during preparation shows at once.
// Without an aimer the marker is given a radius of 0.
float SphereAoeTargetProjectorController::ProjectorRadius() const { return sphereAimer ? sphereAimer->Radius() : 0; }

} // namespace Torvane
