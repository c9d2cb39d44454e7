/*
 * Ties sound to what happens to an actor: the listener follows the local player, and falls, wounds
 * and the damage zone get sounds of their own. The components share one pattern: WhenStarted
 * leaves at once on a dedicated server, otherwise it waits for the event that says the player or
 * its skin is there, and the handler then subscribes to what drives the sound. Fall, hurt and zone
 * sounds hold a player taken from the audio manager, so teardown has to hand it back as well as
 * unsubscribe. The zone warning polls in a routine, while the others react to events.
 */
#include "audio/players/PlayerAudioSlots.h"

#include "actors/aim/AimControllers.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/player/PlayerController.h"
#include "audio/AudioFx.h"
#include "audio/AudioFxManager.h"
#include "audio/libraries/GeneralSoundLibrary.h"
#include "audio/libraries/MotionLibraries.h"
#include "audio/players/MotionPlayers.h"
#include "audio/surfaces/TerrainSurfaces.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/maths/Scalar.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/zone/DynamicDamageZone.h"
#include "server/ServerMode.h"
#include "shell/GameHubs.h"
#include "shell/data/GameData.h"

namespace Torvane {
namespace {

// Looks the library up on each call and does not test the game data for null, so that data has to
// be loaded before a handler here calls it.
Ref<GeneralSoundLibrary> Sounds() { return GameData::Current()->generalSoundLibrary; }

} // namespace

REGISTER(HumanoidAudioFxSlot);
REGISTER(BotAudioFxSlot);
REGISTER(PlayerAudioFxSlot);
REGISTER(AirAudioController);
REGISTER(CollisionAudioController);
REGISTER(DamageZoneAudioController);

void HumanoidAudioFxSlot::Describe(Fields& f) {
    BaseAudioFxSlot::Describe(f);
    f("movementController", movementController);
    f("baseController", baseController);
}

void PlayerAudioFxSlot::Describe(Fields& f) {
    HumanoidAudioFxSlot::Describe(f);
    f("debugKey", debugKey);
    f("listenerSnapPoint", listenerSnapPoint);
    f("dummyListenerControllerPrefab", dummyListenerControllerPrefab);
}

// Bots and dedicated servers stop here, so for them audioManager stays null and isLocal stays
// false, which also keeps UpdateComponent asleep.
void PlayerAudioFxSlot::WhenStarted() {
    if (ServerMode::IsDedicatedServer() || !baseController || baseController->Actor()->IsBot()) return;
    baseController->onSkinLoaded.WaitEvent(this, &PlayerAudioFxSlot::SetUp);
}

// Runs once, as it stops waiting before anything else. Listener work is for the local player; the
// effect subscription at the end is made for remote players too, so their effects can be heard.
void PlayerAudioFxSlot::SetUp() {
    baseController->onSkinLoaded.StopWaitEvent(this, &PlayerAudioFxSlot::SetUp);
    audioManager = GameAudio();
    isLocal = baseController->IsMine();
    controller = baseController.As<PlayerController>();
    if (isLocal && audioManager) {
        audioManager->AssignListenerSnapPoint(listenerSnapPoint);
        // The ears start where the player stands, not where the last match left them.
        audioManager->SetListenerPosition();
        // The handlers for moves and turns are lambdas, which cannot be removed by naming a
        // method, so their subscriptions are kept for WhenDestroyed. They capture the manager by
        // value and never touch this slot.
        if (movementController && movementController->GetMovement())
            followsMoves = movementController->GetMovement()->PositionChanged.Add(
                this, [manager = audioManager](Vector3 position) {
                    if (manager) manager->SetListenerPosition(position);
                });
        // Turning on the spot changes no position, so the aim controller needs a subscription of
        // its own to refresh the listener.
        if (const Ref<PlayerAimController> aim = controller ? controller->GetPlayerAimController() : nullptr)
            followsTurns = aim->OnPlayerRotate.Add(this, [manager = audioManager] {
                if (manager) manager->SetListenerPosition();
            });
    }
    effectReceiver = baseController->effectReceiver;
    if (effectReceiver) effectReceiver->OnEffectAdded.Add(this, &PlayerAudioFxSlot::OnEffectAdded);
}

void PlayerAudioFxSlot::OnEffectAdded(Ref<EffectBase> effect) {
    if (effect) effect->PlayAudio();
}

// The movement and aim objects may already be gone when the slot goes, so the whole path to each
// is tested again before anything is removed from it.
void PlayerAudioFxSlot::WhenDestroyed() {
    if (movementController && movementController->GetMovement())
        movementController->GetMovement()->PositionChanged.Remove(followsMoves);
    if (const Ref<PlayerAimController> aim = controller ? controller->GetPlayerAimController() : nullptr)
        aim->OnPlayerRotate.Remove(followsTurns);
    if (effectReceiver) effectReceiver->OnEffectAdded.Remove(this, &PlayerAudioFxSlot::OnEffectAdded);
}

// A toggle that goes by the shared dummy instance, not by the member. With no dummy, a press puts
// one 5 units ahead of the player, facing the same way, and hangs the ears on it; the next press
// undoes that.
void PlayerAudioFxSlot::UpdateComponent() {
    if (!debugKey.IsPressed() || !audioManager) return;
    if (!DummyListenerController::instance) {
        const Ref<Transform> own = GetTransform();
        dummyListenerControllerObj =
            Instantiate(dummyListenerControllerPrefab, own->Position() + own->Forward() * 5.f, own->Rotation());
        audioManager->AssignListenerSnapPoint(dummyListenerControllerObj->ListenerSnapPoint());
    } else {
        // The ears go back to the player before the dummy is destroyed, so the manager is not left
        // with a snap point that belongs to a dying object.
        audioManager->AssignListenerSnapPoint(listenerSnapPoint);
        DummyListenerController::instance->Host()->Destroy();
        dummyListenerControllerObj = nullptr;
    }
    audioManager->SetListenerPosition();
}

void AirAudioController::Describe(Fields& f) {
    f("fallAudioDelay", fallAudioDelay);
    f("movementController", movementController);
    f("playerHealth", playerHealth);
}

void AirAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &AirAudioController::OnLocalPlayerSpawned);
}

// The spawned player is not looked at; what counts is whether this component's own actor is the
// local one. Other actors return before the wait is stopped, so they ask again at the next spawn.
void AirAudioController::OnLocalPlayerSpawned(Ref<PlayerController>) {
    const Ref<PlayerManager> players = MatchPlayers();
    isLocal = players && movementController && players->IsLocalPlayer(movementController->NetId());
    // The test of fallAudioFx keeps a repeated call from reserving a second player and subscribing
    // twice.
    if (!isLocal || fallAudioFx) return;
    players->onLocalPlayerSpawned.StopWaitEvent(this, &AirAudioController::OnLocalPlayerSpawned);
    const Ref<AudioAirMotionLibrary> air = Sounds()->airMotionLibrary;
    const Ref<AudioFxManager> manager = GameAudio();
    if (!air || !manager) return;
    // The delay goes into the request, so no timer is kept here: OnGrounded just starts the player
    // when the ground is lost and stops it on landing.
    fallAudioFx = manager->ReserveAudioFx(air->GetFallAudioMotion(GetTransform(), fallAudioDelay), nullptr, false);
    if (const Ref<Movement> movement = movementController->GetMovement(); movement && movement->groundChecker)
        movement->groundChecker->GroundedEvent.Add(this, &AirAudioController::OnGrounded);
    if (playerHealth) playerHealth->Died.Add(this, &AirAudioController::OnDied);
}

void AirAudioController::OnGrounded(bool grounded) {
    if (!fallAudioFx) return;
    if (grounded)
        fallAudioFx->StopAudio();
    else
        fallAudioFx->PlayAudio();
}

// The player is stopped but stays reserved, since the component still owns it until WhenDestroyed.
void AirAudioController::OnDied() {
    if (fallAudioFx) fallAudioFx->StopAudio();
}

void AirAudioController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &AirAudioController::OnLocalPlayerSpawned);
    // An actor that is not local returned early from OnLocalPlayerSpawned, so it has no
    // subscriptions to remove and no player to give back.
    if (!isLocal) return;
    if (movementController && movementController->GetMovement() && movementController->GetMovement()->groundChecker)
        movementController->GetMovement()->groundChecker->GroundedEvent.Remove(this, &AirAudioController::OnGrounded);
    if (playerHealth) playerHealth->Died.Remove(this, &AirAudioController::OnDied);
    if (fallAudioFx) {
        // Stop, return, then clear: once returned, the player may serve another sound, and the
        // null reference keeps OnGrounded and OnDied from touching it.
        fallAudioFx->StopAudio();
        fallAudioFx->ReturnToPool();
        fallAudioFx = nullptr;
    }
}

// The header only forward-declares MotionAudioFx, and a unique_ptr needs the full type to delete
// it. Constructor and destructor are therefore defined here, where the type is included.
CollisionAudioController::CollisionAudioController() = default;
CollisionAudioController::~CollisionAudioController() = default;

void CollisionAudioController::Describe(Fields& f) { f("health", health); }

void CollisionAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &CollisionAudioController::SetUp);
}

// The wait is not stopped here, so later spawns call it again; the first test turns them away once
// the sounds exist. If health or the clips were missing, nothing has been created and a later
// spawn can still succeed.
void CollisionAudioController::SetUp(Ref<PlayerController> playerController) {
    if (motionDamageAudioFx || !health || !playerController) return;
    // The argument is the local player, so equal net ids mean that the wounded actor is the local
    // player itself and gets the player's set instead of the enemy's.
    const bool isLocal = health->controller && playerController->NetId() == health->controller->NetId();
    const Ref<GeneralSoundLibrary> sounds = Sounds();
    const Ref<AudioHumanoidLibrary> library = isLocal ? sounds->playerHumanoidLibrary : sounds->enemyHumanoidLibrary;
    if (!library || !library->damageClipContainer) return;
    motionDamageAudioFx = std::make_unique<MotionAudioFx>(GetTransform(), *library->damageClipContainer);
    health->ImpactReceived.Add(this, &CollisionAudioController::OnImpactReceived);
}

// Healing arrives through the same event as damage and has to be left out, or a heal would set off
// a cry.
void CollisionAudioController::OnImpactReceived(Ref<Health>, const Impact& impact, float) {
    if (!impact.IsHealImpact() && motionDamageAudioFx) motionDamageAudioFx->PlayNext();
}

void CollisionAudioController::WhenDestroyed() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &CollisionAudioController::SetUp);
    if (health) health->ImpactReceived.Remove(this, &CollisionAudioController::OnImpactReceived);
    if (motionDamageAudioFx) motionDamageAudioFx->Deactivate();
}

void DamageZoneAudioController::Describe(Fields& f) {
    f("damageZoneAudioRandomFx", damageZoneAudioRandomFx);
    f("speed", speed);
    f("dynamicDamageZone", dynamicDamageZone);
    f("updateInterval", updateInterval);
}

void DamageZoneAudioController::WhenCreated() {
    // Check shortens updateInterval while it runs, so the configured value is kept aside as the
    // one to return to.
    originUpdateInterval = updateInterval;
    if (ServerMode::IsDedicatedServer()) return;
    // Reserved at creation because OnLocalPlayerSpawned gives up if there is no player yet, and it
    // stops waiting before it tests, so there is no second try.
    if (const Ref<AudioFxManager> manager = GameAudio())
        damageZoneAudioFx =
            manager->ReserveAudioFx(damageZoneAudioRandomFx.RandomAudioFxParam(), GetTransform(), false);
}

void DamageZoneAudioController::WhenStarted() {
    if (ServerMode::IsDedicatedServer()) return;
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &DamageZoneAudioController::OnLocalPlayerSpawned);
}

// Serves the first spawn only. The controller is remembered so that OnDied can remove itself from
// the same health object.
void DamageZoneAudioController::OnLocalPlayerSpawned(Ref<PlayerController> player) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &DamageZoneAudioController::OnLocalPlayerSpawned);
    if (!player || !damageZoneAudioFx) return;
    playerTransform = player->GetTransform();
    if (dynamicDamageZone)
        dynamicDamageZone->onInitialize.WaitEvent(this, &DamageZoneAudioController::OnZoneInitialized);
    playerController = player;
    if (player->health) player->health->Died.Add(this, &DamageZoneAudioController::OnDied);
}

// Polling starts only now because Check asks the zone about its area, which has to be initialized
// first.
void DamageZoneAudioController::OnZoneInitialized() {
    dynamicDamageZone->onInitialize.StopWaitEvent(this, &DamageZoneAudioController::OnZoneInitialized);
    if (damageZoneAudioFx) checking = StartRoutine(Check());
}

// Polls whether the player is in the damage area and turns the sound on or off at a change. It
// ends by itself once the reserved player or the zone is gone.
Routine DamageZoneAudioController::Check() {
    co_await Seconds(updateInterval);
    while (damageZoneAudioFx && dynamicDamageZone) {
        // Eases the interval back to its configured value after a change. With an origin of 1, a
        // speed of 5 and frames of 0.02 s the factor is 0.1, so 0.02 grows to 0.118, then to
        // 0.2062. Within 0.01 of the origin the easing stops.
        if (std::abs(updateInterval - originUpdateInterval) > IntervalTolerance)
            updateInterval = Lerp(updateInterval, originUpdateInterval, Clamp01(Time::Delta() * speed));
        const bool inArea = playerTransform && dynamicDamageZone->IsInDamageArea(playerTransform);
        // Testing IsPlaying makes this act on a change alone; without it, PlayAudio would be
        // called on every pass inside the area.
        if (inArea && !damageZoneAudioFx->IsPlaying()) {
            damageZoneAudioFx->PlayAudio();
            // After a change the next check comes about one frame later, so a player who crosses
            // the edge back and forth is noticed quickly.
            updateInterval = Time::Delta();
        } else if (!inArea && damageZoneAudioFx->IsPlaying()) {
            damageZoneAudioFx->PauseAudio();
            updateInterval = Time::Delta();
        }
        co_await Seconds(updateInterval);
    }
}

// Final for this component: the player is reserved in WhenCreated and nowhere else, so the warning
// does not come back after a death.
void DamageZoneAudioController::OnDied() {
    if (playerController && playerController->health)
        playerController->health->Died.Remove(this, &DamageZoneAudioController::OnDied);
    Terminate();
}

// The routine is stopped first so that no later pass acts on a player already handed back. A
// second call finds a null player and ends there.
void DamageZoneAudioController::Terminate() {
    StopRoutine(checking);
    if (!damageZoneAudioFx) return;
    damageZoneAudioFx->StopAudio();
    damageZoneAudioFx->ReturnToPool();
    damageZoneAudioFx = nullptr;
}

void DamageZoneAudioController::WhenDestroyed() {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &DamageZoneAudioController::OnLocalPlayerSpawned);
    if (damageZoneAudioFx) Terminate();
}

} // namespace Torvane
