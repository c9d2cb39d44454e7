/*
 * Runs healing springs, whose pool of points is spent and refilled by one peer, and healing wards
 * that send an impact to those in range at each tick. A spring registers with the match's
 * HealSpotManager and wakes when the match begins; the peer with the manager's execution
 * permission then fills the pool, while the others ask for its value by RPC. Entering the trigger
 * starts two self-restarting routines, one that heals and one that refills. Pool changes made on
 * the keeping peer go out through the manager, which finds springs by id.
 */
#include "projectiles/spawnables/HealSpots.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/physics/colliders/ConvexColliders.h"
#include "engine/ui/graphics/Label.h"
#include "foundation/DebugUtils.h"
#include "match/MatchHubs.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/NetworkPlayer.h"
#include "net/replication/session/Room.h"
#include "shell/BattleManager.h"

#include <cmath>

namespace Torvane {

REGISTER(HealSpot);
REGISTER(HealSpotManager);
REGISTER(HealingWard);

void HealSpot::Describe(Fields& f) {
    f("healSpotId", healSpotId);
    f("maxHealPoints", maxHealPoints);
    f("recoveryHealPointsPerSecond", recoveryHealPointsPerSecond);
    f("healPerSecond", healPerSecond);
    f("healDistance", healDistance);
    f("recoveryRateOfHealthPlayer", recoveryRateOfHealthPlayer);
    f("recoveryRateOfCurrentPoints", recoveryRateOfCurrentPoints);
    f("colorHex", colorHex);
    f("textComponent", textComponent);
    f("sphereCollider", sphereCollider);
    f("effects", effects);
    f("viewDebugText", viewDebugText);
}

// A spring has no caster, so its impacts come from the environment's source; owner, data and level
// are all read from that one source.
ImpactSourceRef HealSpot::GetImpactSource() const { return BattleManager::EnvironmentImpactSource(); }
Shared<ImpactOwner> HealSpot::GetImpactOwner() const { return GetImpactSource()->impactOwner; }
Shared<ImpactData> HealSpot::GetImpactData() const { return GetImpactSource()->GetImpactData(); }
int HealSpot::Level() const { return GetImpactSource()->Level(); }

// The role is looked up anew at each call, so it follows the manager's execution permission.
// Without a manager the answer is false, and the pool is neither filled, spent nor refilled here.
bool HealSpot::IsKeeper() {
    const Ref<HealSpotManager> manager = MatchHealSpots();
    return manager && manager->HasExecutionPermission();
}

void HealSpot::WhenStarted() {
    // Registration comes before the wait for the match, because Activate can cause a share or a
    // request that looks the spring up by its id.
    if (const Ref<HealSpotManager> manager = MatchHealSpots()) manager->Register(this);
    beginning.Await(*this, [this] { Activate(); });
    if (textComponent) textComponent->Host()->SetActive(viewDebugText);
}

void HealSpot::Activate() {
    if (isActive) return;
    isActive = true;
    // A colour text that can't be parsed falls back to a fixed green. The colour has to be set
    // before the pool is, since UpdateLabel tags the text with it.
    color = ParseColor(colorHex.value).value_or(Color(0.49f, 0.87f, 0.19f, 1));
    if (sphereCollider) sphereCollider->SetRadius(healDistance);
    const Ref<HealSpotManager> manager = MatchHealSpots();
    if (IsKeeper()) {
        SetCurrentHealPointValue(maxHealPoints);
    } else if (manager) {
        const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
        const Ref<NetworkApi::OperationsHandlers::Room> room = session ? session->GetRoom() : nullptr;
        // The pool may have been spent from before this peer activated, so it asks for the present
        // value instead of assuming a full one. The answer arrives in RpcSetMasterValue.
        if (room && room->LocalPlayer()) manager->GetMasterValue(healSpotId, room->LocalPlayer()->PlayerNetId());
    }
}

void HealSpot::SetCurrentHealPointValue(float value) {
    if (std::abs(value - currentHealPointValue) < 1e-5f) return;
    // The clamp holds the pool between 0 and the maximum: at 998 of 1000, a refill of 5 gives
    // 1000, not 1003. The value is stored before the share below, because ShareMasterValue reads
    // it back from the spring.
    currentHealPointValue = std::clamp(value, 0.f, float(maxHealPoints));
    UpdateLabel();
    if (IsKeeper())
        if (const Ref<HealSpotManager> manager = MatchHealSpots()) manager->ShareMasterValue(healSpotId);
    // The handle check lets at most one refill step wait at a time. On a peer that isn't the
    // keeper, the step ends after its wait without touching the pool.
    if (isActive && currentHealPointValue < maxHealPoints && !recoveryHealPointsCoroutine)
        recoveryHealPointsCoroutine = StartRoutine(RecoveryStep());
}

void HealSpot::ApplyMasterChanges(float value) {
    currentHealPointValue = std::clamp(value, 0.f, float(maxHealPoints));
    UpdateLabel();
}

void HealSpot::UpdateLabel() {
    labelText = DebugUtils::AddColorTag(fmt::format("{0} HP", currentHealPointValue), color);
    if (textComponent) textComponent->SetText(labelText);
}

// This just starts the routines. Who gets healed is decided later by the sphere query in
// ApplyEffects, so nothing is remembered about the one who entered.
void HealSpot::WhenTriggerEntered(Ref<Collider> other) {
    if (!isActive || !other || !other->FindInParents<EffectReceiver>()) return;
    if (!recoveryHealPointsCoroutine) recoveryHealPointsCoroutine = StartRoutine(RecoveryStep());
    if (!impactEffectCoroutine) impactEffectCoroutine = StartRoutine(HealStep());
}

// Waits first, so someone who steps in gets the first heal after a full interval. The handle is
// cleared so that a new entry can start the routine again once it has ended. The keeper is checked
// after the wait, so a peer that has lost the role meanwhile heals nobody.
Routine HealSpot::HealStep() {
    co_await Seconds(recoveryRateOfHealthPlayer);
    impactEffectCoroutine = RoutineHandle();
    if (!IsKeeper()) co_return;
    if (isActive && ApplyEffects() > 0) impactEffectCoroutine = StartRoutine(HealStep());
}

// Each receiver served costs healPerSecond points per step, whatever the effects do. With 60
// points, a cost of 25 and three receivers, the pool goes 60, 35, 10 and the third gets nothing.
// The result counts those found, not those healed, here 3, so HealStep keeps running on a drained
// pool and heals again once the refill covers a portion.
int HealSpot::ApplyEffects() {
    const std::vector<Ref<EffectReceiver>> receivers =
        TargetFinder::OverlapSphere(TargetFinderQuery(GetImpactOwner()), GetTransform()->Position(), healDistance);
    for (const Ref<EffectReceiver>& receiver : receivers) {
        if (currentHealPointValue < healPerSecond) break;
        receiver->ReceiveEffects(effects, GetImpactSource());
        SetCurrentHealPointValue(currentHealPointValue - healPerSecond);
    }
    return int(receivers.size());
}

Routine HealSpot::RecoveryStep() {
    co_await Seconds(recoveryRateOfCurrentPoints);
    // Cleared before the pool changes, so that SetCurrentHealPointValue can start the next step
    // itself while the pool is below its maximum.
    recoveryHealPointsCoroutine = RoutineHandle();
    if (!IsKeeper()) co_return;
    if (isActive && currentHealPointValue < maxHealPoints) {
        SetCurrentHealPointValue(currentHealPointValue + recoveryHealPointsPerSecond);
        // When the setter has already started the next step, this check prevents a second. When
        // the pool has just become full the handle is still unset, so one more step runs, finds
        // nothing to add and ends the chain.
        if (!recoveryHealPointsCoroutine) recoveryHealPointsCoroutine = StartRoutine(RecoveryStep());
    }
}

// The callback given to the match's beginning captures this spring, so that wait has to be stopped
// along with the routines.
void HealSpot::WhenDestroyed() {
    isActive = false;
    StopRoutine(impactEffectCoroutine);
    StopRoutine(recoveryHealPointsCoroutine);
    beginning.Stop();
}

void HealSpotManager::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcGetMasterValue", &HealSpotManager::RpcGetMasterValue);
    rpc("RpcSetMasterValue", &HealSpotManager::RpcSetMasterValue);
    rpc("RpcShareMasterValue", &HealSpotManager::RpcShareMasterValue);
}

// Every peer loads the same scene, so numbering the springs in scene order gives them the same ids everywhere.
void HealSpotManager::OnValidate() {
    int next = 0;
    for (const Ref<HealSpot>& spot : SceneObject::FindAllInScenes<HealSpot>()) spot->healSpotId = next++;
}

// The first spring to claim an id keeps it; a later one is reported and left out of the map.
// Registering the same spring twice is silent.
void HealSpotManager::Register(Ref<HealSpot> healSpot) {
    // Two springs of one id would share one pool on the wire and leave the other empty.
    const auto [known, isNew] = healSpots.try_emplace(healSpot->healSpotId, healSpot);
    if (!isNew && known->second != healSpot)
        return Log::Error("[HealSpotManager] {0} and {1} both have the id {2}", known->second->Host()->Path(),
                          healSpot->Host()->Path(), healSpot->healSpotId);
}

Ref<HealSpot> HealSpotManager::Find(int healSpotId) const {
    const auto found = healSpots.find(healSpotId);
    return found == healSpots.end() ? nullptr : found->second;
}

void HealSpotManager::GetMasterValue(int healSpotId, int ownerNetid) {
    Rpc("RpcGetMasterValue", RpcTargets::MasterClient, healSpotId, ownerNetid);
}

void HealSpotManager::ShareMasterValue(int healSpotId) {
    if (!HasExecutionPermission()) return;
    if (const Ref<HealSpot> spot = Find(healSpotId))
        Rpc("RpcShareMasterValue", RpcTargets::All, healSpotId, spot->CurrentHealPointValue());
}

void HealSpotManager::RpcGetMasterValue(int healSpotId, int ownerNetid) {
    // A peer can ask for itself alone: the id it sends has to be its own, since the reply is
    // addressed by that id.
    if (ownerNetid != RpcSenderId()) return;
    const Ref<HealSpot> spot = Find(healSpotId);
    const Ref<NetworkApi::InstanceServerClient> session = NetworkApi::InstanceServerClient::Instance();
    const Ref<NetworkApi::OperationsHandlers::Room> room = session ? session->GetRoom() : nullptr;
    const Shared<NetworkPlayer> asker = room ? room->GetNetworkPlayer(ownerNetid) : nullptr;
    if (spot && asker) Rpc("RpcSetMasterValue", asker, healSpotId, spot->CurrentHealPointValue());
}

void HealSpotManager::RpcSetMasterValue(int healSpotId, float value) {
    if (!IsRpcFromMasterClient()) return;
    if (const Ref<HealSpot> spot = Find(healSpotId)) spot->SetCurrentHealPointValue(value);
}

void HealSpotManager::RpcShareMasterValue(int healSpotId, float value) {
    if (!IsRpcFromOwner()) return;
    if (const Ref<HealSpot> spot = Find(healSpotId)) spot->ApplyMasterChanges(value);
}

void HealingWard::Describe(Fields& f) {
    RadialSpawnableObject::Describe(f);
    f("healingPerTick", healingPerTick);
    f("healingInterval", healingInterval);
    f("health", health);
    f("layerMask", layerMask);
    f("wardHealth", wardHealth);
}

void HealingWard::OnValidate() {
    RadialSpawnableObject::OnValidate();
    if (!wardHealth) wardHealth = FindComponent<Health>();
}

// Each peer that initializes the ward listens for its death, but health and healing are left to
// the one with execution permission. The impact has to exist before Healing starts, which
// dereferences it ahead of its first wait.
void HealingWard::OnNetworkObjectInitialize() {
    RadialSpawnableObject::OnNetworkObjectInitialize();
    if (wardHealth) wardHealth->Died.Add(this, [this](Ref<Health>, ImpactSourceRef) { OnWardDied(); });
    if (!HasExecutionPermission()) return;
    impact = MakeShared<Impact>(impactSource, healingPerTick);
    if (wardHealth) {
        wardHealth->healthBar.OverrideMaxHealthPoints(health);
        wardHealth->healthBar.SetCurrentHealthPoints(health);
    }
    StartRoutine(Healing());
}

void HealingWard::OnWardDied() { DestroySpawnableObject(); }

Routine HealingWard::Healing() {
    while (true) {
        // The query comes before the wait, so the first tick needs no interval to pass, and each
        // tick looks around anew.
        Physics::Overlap(Convex::Sphere(GetTransform()->Position(), Radius()), found,
                         QueryFilter(layerMask, TriggerMode::Ignore));
        for (const Ref<Collider>& collider : found) {
            target = collider ? collider->FindInParents<Health>() : nullptr;
            if (target && !target->IsDead()) target->ReceiveImpact(*impact);
        }
        // An interval tuned to 0 or below is raised to one fixed step, so the endless loop gives
        // way between ticks.
        co_await Seconds(std::max(float(healingInterval), Time::FixedStep));
    }
}

// The heal amount is the total for one target over the whole lifetime, with the ticks taken as
// lifetime over interval: 5 a tick for 10 seconds at 1 second each shows 50.
std::vector<StatDescription> HealingWard::GetStatsDescriptions() const {
    return {StatDescription{"Heal amount", healingPerTick * lifeTime / healingInterval, 0},
            StatDescription{"Duration", lifeTime, 0}};
}

} // namespace Torvane
