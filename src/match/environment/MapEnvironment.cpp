/*
 * Holds scene behaviours that work independently of one another. Two react to triggers: one swaps
 * the skybox while a camera is inside, the other hands effects to receivers that enter, after
 * covering those already within its radius during Init. Two write shader values on each update, a
 * blend taken from the distance to a player and a rotation taken from the time. The last two turn
 * their own object, one step by step and one just once at its start.
 */
#include "match/environment/MapEnvironment.h"

#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/render/components/Atmosphere.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Time.h"
#include "foundation/DebugUtils.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "visuals/camera/CameraManager.h"

namespace Torvane {

REGISTER(AbyssController);
REGISTER(BushController);
REGISTER(SkyBoxManager);
REGISTER(RotateSkyBox);
REGISTER(ConstantRotate);
REGISTER(PrimaryDirection);

void AbyssController::Describe(Fields& f) {
    f("abyssSkyboxMaterial", abyssSkyboxMaterial);
    f("abyssBoundsCollider", abyssBoundsCollider);
}

void AbyssController::WhenStarted() { cameraManager = GameCameras(); }

// Compares the root of the collider's object, so a collider deeper in a camera's hierarchy counts
// too. It also guards both trigger handlers, which use cameraManager only after a true result;
// before WhenStarted has set it, the answer is false.
bool AbyssController::IsCamera(const Ref<Collider>& other) const {
    return other && cameraManager && cameraManager->cameraController &&
           cameraManager->ContainsCamera(other->Host()->Root()->GetTransform());
}

void AbyssController::WhenTriggerEntered(Ref<Collider> other) {
    if (IsCamera(other)) cameraManager->SetSkybox(abyssSkyboxMaterial);
}

void AbyssController::WhenTriggerExited(Ref<Collider> other) {
    if (IsCamera(other)) cameraManager->ResetSkybox();
}

void BushController::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("radius", radius);
    f("effectBases", effectBases);
}

void BushController::OnStaticNetworkObjectInstantiate() {
    SpawnableObject::OnStaticNetworkObjectInstantiate();
    // No source is passed in on this path, so the bush supplies an environment source of its own
    // and then takes the common way through Init.
    Init(ImpactSource::Environment(*this));
}

void BushController::Init(ImpactSourceRef source) {
    SpawnableObject::Init(source);
    FindTargets();
}

void BushController::FindTargets() {
    // Effects go to their targets' owners from here; every peer handing them out would cover a player many times.
    if (!IsExecutedHere()) return;
    TargetFinderQuery query(GetImpactOwner());
    query.includeOwner = true;
    // Two owners are in play: the search runs for the impact owner, who is included among the
    // targets, while the effects name the bush's own actor as their source.
    const auto bushOwner = MakeShared<ImpactOwner>(Actor());
    for (const Ref<EffectReceiver>& receiver :
         TargetFinder::OverlapSphere(query, GetTransform()->Position(), radius.GetLeveledValue(Level())))
        for (const Ref<EffectBase>& effect : effectBases)
            if (receiver) receiver->ReceiveEffect(effect, ImpactSource::Environment(bushOwner));
}

void BushController::WhenTriggerEntered(Ref<Collider> other) {
    // Entering targets get the stored impactSource, not the one built in FindTargets, so nothing
    // is handed out until it is set.
    if (!other || !IsNetworkObjectInitialized() || !HasExecutionPermission() || !impactSource) return;
    if (const Ref<EffectReceiver> receiver = other->Host()->FindInChildren<EffectReceiver>())
        receiver->ReceiveEffects(effectBases, impactSource);
}

std::vector<StatDescription> BushController::GetStatsDescriptions() const { return {{"Duration", lifeTime, 0}}; }

void SkyBoxManager::Describe(Fields& f) {
    f("skyBox", skyBox);
    f("blendValue", blendValue);
}

void SkyBoxManager::WhenStarted() {
    // Stops an earlier blend first, so that only one routine writes blendValue.
    StopAllRoutines();
    StartRoutine(Blend());
}

Routine SkyBoxManager::Blend() {
    Ref<PlayerController> player;
    while (!(player = SceneObject::FindInScenes<PlayerController>())) co_await NextFrame();
    const Ref<Transform> followed = player->GetTransform();
    while (followed) {
        co_await EndOfFrame();
        // The player may vanish during the wait, so the reference is tested again before his
        // position is read. The routine then ends and blendValue keeps its last value.
        if (!followed) break;
        // Grows linearly up to a distance of 500 and stays at 1 beyond: 125 gives 0.25, and 800 is
        // clamped from 1.6 to 1.
        blendValue = std::clamp(Distance(GetTransform()->Position(), followed->Position()) / 500.f, 0.f, 1.f);
    }
}

void SkyBoxManager::Update() {
    if (skyBox) skyBox->SetFloat("_Blend", blendValue);
}

void SkyBoxManager::WhenDisabled() {
    Log::Info(DebugUtils::AddColorTag("OnDisable", Colors::Red));
    StopAllRoutines();
}

void SkyBoxManager::WhenDestroyed() {
    Log::Info(DebugUtils::AddColorTag("OnDestroy", Colors::Red));
    StopAllRoutines();
}

void RotateSkyBox::Describe(Fields& f) {
    f("rotateSpeed", rotateSpeed);
    f("materialProperty", materialProperty);
}

Ref<Material> RotateSkyBox::SceneSky() {
    const Ref<Atmosphere> atmosphere = Atmosphere::Current();
    return atmosphere ? atmosphere->sky : nullptr;
}

void RotateSkyBox::WhenCreated() {
    const Ref<Material> sky = SceneSky();
    if (!sky || !sky->HasProperty(materialProperty)) return SetEnabled(false);
    // Kept because Update overwrites this value in the scene's own sky material; WhenDestroyed
    // writes it back.
    originRotation = sky->GetFloat("_Rotation");
}

void RotateSkyBox::Update() {
    // Computed from the time and not added up, so the frame rate has no influence. At a speed of
    // 2, a time of 90 gives 180.
    if (const Ref<Material> sky = SceneSky()) sky->SetFloat("_Rotation", Time::Now() * rotateSpeed);
}

void RotateSkyBox::WhenDestroyed() {
    if (const Ref<Material> sky = SceneSky()) sky->SetFloat("_Rotation", originRotation);
}

void ConstantRotate::Describe(Fields& f) {
    f("velocity", velocity);
    f("rotateLocal", rotateLocal);
}

void ConstantRotate::Start() {
    // Only the direction of the vector counts: (0, 10, 0) becomes (0, 1, 0), so a longer one turns
    // no faster. A zero vector has no length to divide by and stays as it is.
    velocity = glm::length(velocity) > 0 ? Normalized(velocity) : velocity;
    relativeSpace = rotateLocal ? Space::Self : Space::World;
}

void ConstantRotate::Turn() {
    if (ServerMode::IsDedicatedServer()) return;
    const Ref<Transform> body = GetTransform();
    // The order of the factors picks the axes: the turn on the right goes about the body's own
    // axes, the turn on the left about those of the world.
    if (relativeSpace == Space::Self)
        body->SetLocalRotation(body->LocalRotation() * Euler(velocity));
    else
        body->SetRotation(Euler(velocity) * body->Rotation());
}

void PrimaryDirection::Describe(Fields& f) {
    f("startDirection", startDirection);
    f("randomDirection", randomDirection);
    f("freezeRandomX", freezeRandomX);
    f("freezeRandomY", freezeRandomY);
    f("freezeRandomZ", freezeRandomZ);
    f("limit", limit);
}

void PrimaryDirection::WhenStarted() {
    if (randomDirection) {
        // A frozen axis becomes 0 and does not keep its configured angle; the others are drawn
        // separately. With only Y free and limits of 0 and 360, a result could be (0, 217, 0).
        const auto draw = [this](bool frozen) { return frozen ? 0.f : Random::Range(limit.x, limit.y); };
        startDirection = {draw(freezeRandomX), draw(freezeRandomY), draw(freezeRandomZ)};
    }
    GetTransform()->SetLocalEulerAngles(startDirection);
}

} // namespace Torvane
