/*
 * Turns what happens to an actor into parameters of its skin's animator. Init takes the animator
 * from the loaded skin and hooks handlers to health, effects and spells; players add movement,
 * landing, chests, pick-ups and fatalities. SetTrigger also passes a trigger to the other peers,
 * where RpcSetTrigger repeats it, while most other setters touch the local animator alone. A
 * player's locomotion is blended from each reported move, and two routines work together through
 * `canRun`: one decides it where the player is executed, the other fades the Bottom layer by it,
 * on remote peers from the value received in the data stream.
 */
#include "visuals/animation/AnimController.h"

#include "actors/BaseController.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/interaction/Interactions.h"
#include "actors/movement/Movement.h"
#include "actors/movement/MovementController.h"
#include "actors/movement/WalkSprint.h"
#include "actors/player/PlayerController.h"
#include "combat/effects/EffectBase.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/fatality/Fatality.h"
#include "combat/health/Health.h"
#include "combat/impacts/Impact.h"
#include "engine/animation/Animator.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/maths/Scalar.h"
#include "engine/scene/Time.h"
#include "foundation/helpers/AnimatorExtensions.h"
#include "items/chests/Chest.h"
#include "items/inventory/ItemPicker.h"
#include "match/MatchHubs.h"
#include "match/landing/LandingController.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "net/replication/values/NetworkDataStream.h"
#include "server/ServerMode.h"
#include "shell/data/GameData.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/SpellController.h"
#include "spells/library/SpellLibrary.h"
#include "visuals/animation/AnimationDurationLibrary.h"
#include "visuals/skins/Skin.h"

#include <cmath>

namespace Torvane {

REGISTER(PlayerAnimController);

namespace {

using namespace AnimatorExtensions;

// Gives an empty name while the game data or its animator library is missing. `none` is static
// because the returned view must outlive the call.
std::string_view TriggerName(Triggers id) {
    static const std::string none;
    const Ref<GameData> data = GameData::Current();
    if (!data || !data->animatorLibrary) return none;
    return data->animatorLibrary->GetParameterById(id);
}

// Tests each axis by itself, not the length of the vector.
bool DiffersFromZero(Vector2 v, float tolerance) { return std::abs(v.x) > tolerance || std::abs(v.y) > tolerance; }

} // namespace

// One event shared by all controllers, made at the first call, so it does not depend on the order
// in which static objects are set up.
GameEvent<>& BaseAnimController::onInitialization() {
    static GameEvent<> event;
    return event;
}

void BaseAnimController::Describe(Fields& f) { f("actorController", actorController); }

void BaseAnimController::DescribeRpcs(RpcTable& rpc) {
    ActorComponent::DescribeRpcs(rpc);
    // The text must match the name passed to Rpc in SetTrigger.
    rpc("RpcSetTrigger", &BaseAnimController::RpcSetTrigger);
}

std::string BaseAnimController::Tag() const { return "[AnimController][" + Host()->Name() + "]"; }

// A dedicated server animates just the actors it has execution permission for; everywhere else all
// of them are animated.
bool BaseAnimController::Animates() const { return !ServerMode::IsDedicatedServer() || HasExecutionPermission(); }

void BaseAnimController::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    // The animator comes with the skin, so nothing can be hooked up before one is loaded.
    if (actorController) actorController->onSkinLoaded.WaitEvent(this, &BaseAnimController::Init);
}

void BaseAnimController::Init(Ref<Skin> skin) {
    // Stops waiting before anything else, so a later skin does not run InitComponents again and
    // add each handler twice.
    if (actorController) actorController->onSkinLoaded.StopWaitEvent(this, &BaseAnimController::Init);
    // Stays null when the skin is missing or carries no animator, which is why the handlers check
    // it before use.
    animator = skin ? skin->animator : nullptr;
    if (Animates()) {
        InitComponents();
        onInitialization().InvokeEvent();
    } else if (animator && animator->IsEnabled()) {
        animator->SetEnabled(false);
    }
}

// Needs `actorController`, which holds because Init is waited for through it. The parts found are
// kept in members, since WhenDestroyed removes the handlers through the same references.
void BaseAnimController::InitComponents() {
    movement = actorController->FindComponent<Movement>();
    effectReceiver = actorController->effectReceiver;
    health = actorController->health;
    if (effectReceiver) {
        effectReceiver->OnEffectAdded.Add(this, &BaseAnimController::EffectAddedBehaviour);
        effectReceiver->OnEffectRemove.Add(this, &BaseAnimController::EffectRemoveBehaviour);
    }
    if (health) health->ImpactReceived.Add(this, &BaseAnimController::PlayDamage);
    spellController = actorController->spellController;
    if (spellController) spellController->OnNetworkSpellEvent.Add(this, &BaseAnimController::PlaySpell);
}

void BaseAnimController::WhenDestroyed() {
    if (effectReceiver) {
        effectReceiver->OnEffectAdded.Remove(this, &BaseAnimController::EffectAddedBehaviour);
        effectReceiver->OnEffectRemove.Remove(this, &BaseAnimController::EffectRemoveBehaviour);
    }
    if (health) health->ImpactReceived.Remove(this, &BaseAnimController::PlayDamage);
    if (spellController) spellController->OnNetworkSpellEvent.Remove(this, &BaseAnimController::PlaySpell);
    if (actorController) actorController->onSkinLoaded.StopWaitEvent(this, &BaseAnimController::Init);
}

// Clears a pending trigger of the same name before setting it. The other peers are told even if
// this one has no animator yet, and the id travels as one byte, so values of Triggers have to fit
// in 0 to 255.
void BaseAnimController::SetTrigger(Triggers id) {
    const std::string_view name = TriggerName(id);
    if (animator) animator->ResetTrigger(name);
    SaveSetTrigger(animator, name);
    Rpc("RpcSetTrigger", RpcTargets::Others, uint8_t(id));
}

void BaseAnimController::RpcSetTrigger(uint8_t id) {
    // Only the actor's own peer tells how it moves.
    if (!IsCallFromOwner() || !Animates()) return;
    // A call can arrive before this side is ready; it is then dropped with a warning and not kept
    // for later.
    if (!IsInititalized()) return Log::Warning(Tag() + " not initialized yet to execute RpcSetTrigger!");
    if (!animator) return Log::Error(Host()->Name() + ": " + Tag() + " Animator is null");
    Triggers trigger = Triggers(id);
    // A byte that matches no trigger is logged and played as Action, so it never reaches the
    // library as an unknown id.
    if (!IsDefined(trigger)) {
        Log::Error(Host()->Name() + ": " + Tag() + " id param is Undefined for Triggers enum type");
        trigger = Triggers::Action;
    }
    const std::string_view name = TriggerName(trigger);
    animator->ResetTrigger(name);
    SaveSetTrigger(animator, name);
}

// Changes this peer's animator and sends nothing; PlayDamage and the chest handlers use it in that
// way.
void BaseAnimController::SetAction(int id) {
    if (animator) animator->SetTrigger(TriggerName(Triggers::Action));
    SaveSetInteger(animator, AnimatorParams::ActionId, id);
}

// Does nothing without execution permission. Unlike SetAction it goes through SetTrigger, so the
// other peers receive the trigger.
void BaseAnimController::SetActionNetwork(int id) {
    if (!HasExecutionPermission()) return;
    SetTrigger(Triggers::Action);
    SaveSetInteger(animator, AnimatorParams::ActionId, id);
}

void BaseAnimController::SetFirstFallStart(Vector3) { SetTrigger(Triggers::FirstFallStart); }
// HookLanding ties this to the end of the landing, which just the local player's own controller
// hears; the others learn of it from the call SetTrigger sends.
void BaseAnimController::SetFirstFallEnd() { SetTrigger(Triggers::FirstFallEnd); }

void BaseAnimController::SetJump() {
    // The proxy's spell keeps the body where it is.
    constexpr int ProxySpellAnimation = 26;
    if (animator && animator->GetInt(AnimatorParams::SpellId) == ProxySpellAnimation) return;
    SaveSetTrigger(animator, TriggerName(Triggers::Jump));
}

void BaseAnimController::ApplyFatality(int id) {
    if (!animator) return;
    // A downed player may still have Crawling set from OnDowned, so it is cleared along with the
    // start of the fatality.
    animator->SetBool(AnimatorParams::Crawling, false);
    animator->SetInt(AnimatorParams::FatalityType, id);
    animator->SetTrigger(AnimatorParams::Fatality);
}

void BaseAnimController::SetFirstFallPitch(float value) {
    // A value of 0.5 is written as 1.1.
    if (animator) animator->SetFloat(AnimatorParams::MouseX, value * 2.2f);
}

// Gives the playback speed at which a clip fills the wanted time: a clip of 2 seconds in a
// preparation of 0.5 plays at speed 4. A duration of about zero is replaced by the minimum, since
// it would otherwise divide by zero.
float BaseAnimController::PreparationSpeed(float length, float duration) {
    if (std::abs(duration) <= MinTolerance) duration = MinPreparationTime;
    return length / duration;
}

// Follows the same rule as PreparationSpeed, with a minimum of its own for executions.
float BaseAnimController::ExecutionSpeed(float length, float duration) {
    if (std::abs(duration) < MinTolerance) duration = MinExucationTime;
    return length / duration;
}

void BaseAnimController::PlaySpell(ImpactDataId impactDataId, SpellEvent stage, int, uint8_t level) {
    // The template: a copy that another peer has already dropped still animates its last stage here.
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    const Ref<Spell> spell = library ? library->FindSpellPrefab(impactDataId) : nullptr;
    if (!spell) return;
    // An end and a cancelation are treated alike, and a stage not listed here leaves the animator
    // as it is.
    switch (stage) {
    case SpellEvent::OnStartPreparing: return SpellPreparation(spell, level);
    case SpellEvent::OnStartExecuting: return PlayExecution(spell, level);
    case SpellEvent::OnEndExecuting:
    case SpellEvent::OnCancelation: return SpellEnded(spell);
    case SpellEvent::OnInterruption: return SpellInterrupted(spell);
    default: return;
    }
}

void BaseAnimController::SpellPreparation(Ref<Spell> spell, uint8_t level) {
    const Ref<Preparation> preparation = spell->GetPreparation();
    if (!animator || !preparation || preparation->preparationAnimation == SpellPreparationAnimation::None) return;
    const Ref<GameData> data = GameData::Current();
    // Without a duration library the clip counts as one second long, so a preparation of 4 seconds
    // then plays at speed 0.25.
    const float length =
        data && data->animationDurationLibrary
            ? data->animationDurationLibrary->GetPreparationAnimLenght(preparation->preparationAnimation)
            : 1;
    // An execution trigger left over from an earlier cast would otherwise cut into this
    // preparation.
    animator->ResetTrigger(AnimatorParams::CastExecution);
    animator->SetInt(AnimatorParams::SpellId, int(preparation->preparationAnimation));
    animator->SetTrigger(AnimatorParams::CastPreparation);
    // The duration depends on the spell's level, so the speed is worked out anew for each cast.
    animator->SetFloat(AnimatorParams::SpellCastSpeedP,
                       PreparationSpeed(length, preparation->preparationDuration.GetLeveledValue(level)));
}

void BaseAnimController::PlayExecution(Ref<Spell> spell, uint8_t level) {
    const Ref<Execution> execution = spell->GetExecution();
    if (!animator || !execution || execution->executionAnimation == SpellExecutionAnimation::None) return;
    const Ref<GameData> data = GameData::Current();
    const float length = data && data->animationDurationLibrary
                             ? data->animationDurationLibrary->GetExucationAnimLenght(execution->executionAnimation)
                             : 1;
    animator->ResetTrigger(AnimatorParams::CastExecution);
    // Both stages share SpellId, so the execution overwrites the number its preparation left
    // there. SetJump reads the same parameter.
    animator->SetInt(AnimatorParams::SpellId, int(execution->executionAnimation));
    animator->SetTrigger(AnimatorParams::CastExecution);
    animator->SetFloat(AnimatorParams::SpellCastSpeedE,
                       ExecutionSpeed(length, execution->animationDuration.GetLeveledValue(level)));
}

// An interrupted cast stops by the same trigger as a finished one.
void BaseAnimController::SpellInterrupted(Ref<Spell> spell) { SpellEnded(spell); }

void BaseAnimController::SpellEnded(Ref<Spell>) {
    if (animator) animator->SetTrigger(TriggerName(Triggers::StopCast));
}

float BaseAnimController::GetAnimationDuration(std::string_view animationName) const {
    return AnimatorExtensions::GetAnimationDuration(animator, animationName);
}

void BaseAnimController::EffectAddedBehaviour(Ref<EffectBase> effect) {
    // An effect without IAnimated gives null here, as does a null effect, and both are passed
    // over.
    const auto* animated = dynamic_cast<const IAnimated*>(effect.Get());
    if (!animated) return;
    if (animator) animator->SetInt(AnimatorParams::EffectId, animated->GetAnimationId());
    SetTrigger(Triggers::EffectAction);
}

void BaseAnimController::EffectRemoveBehaviour(Ref<EffectBase> effect) {
    // Uses the same test as EffectAddedBehaviour, so StopEffect is not sent for an effect that
    // started no animation.
    if (dynamic_cast<const IAnimated*>(effect.Get())) SetTrigger(Triggers::StopEffect);
}

void BaseAnimController::PlayDamage(Ref<Health>, const Impact& impact, float) {
    // Healing arrives through the same event as damage and must not play the hit.
    if (impact.IsHealImpact()) return;
    SetAction(int(Actions::Hit));
    if (animator) animator->SetBool(AnimatorParams::Interrupt, true);
}

void PlayerAnimController::Describe(Fields& f) {
    BaseAnimController::Describe(f);
    f("speedLayerSwap", speedLayerSwap);
    f("speedLayerSwapBack", speedLayerSwapBack);
    f("moveDirectionSpeed", moveDirectionSpeed);
    f("accelerationLerpSpeed", accelerationLerpSpeed);
    f("accelerationModifier", accelerationModifier);
    f("accelerationLowLimit", accelerationLowLimit);
}

void PlayerAnimController::DescribeRpcs(RpcTable& rpc) {
    // Keeps the base entries; without them RpcSetTrigger would not be registered for players.
    BaseAnimController::DescribeRpcs(rpc);
    rpc("RpcResetFallLayer", &PlayerAnimController::RpcResetFallLayer);
}

void PlayerAnimController::InitComponents() {
    playerController = actorController.As<PlayerController>();
    // Leaves before the base hooks anything up, so an actor that is no player ends with no
    // handlers at all.
    if (!playerController) return Log::Error(Tag() + " the actor is no player");
    BaseAnimController::InitComponents();
    // Starts at the value AccelerationDecay aims for, so an idle player has nothing to blend.
    accelaration = accelerationLowLimit;
    if (health) {
        health->PreDied.Add(this, &PlayerAnimController::OnDowned);
        health->PreDiedEnd.Add(this, &PlayerAnimController::OnDownedEnd);
    }
    SubscribeActions();
    // `ownMovementController` stays with this player, while LocalSetUp may assign
    // `movementController` again. The jump handlers go to the former and are removed from it
    // later.
    ownMovementController = movementController = playerController->movementController;
    if (movementController) {
        movementController->OnJump.Add(this, &BaseAnimController::SetJump);
        movementController->OnAirJump.Add(this, &PlayerAnimController::OnAirJump);
    }
    if (const Ref<Walk> walk = playerController->FindComponent<Walk>())
        walk->WalkModeSwitched.Add(this, &PlayerAnimController::OnWalk);
    StartRoutines();
    // Starting as idle keeps `canRun` false for a player who stands on the ground and has not
    // moved yet.
    idleAnim = true;
    // Whether this controller belongs to the local player can be told only once he has spawned.
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.WaitEvent(this, &PlayerAnimController::LocalSetUp);
}

// The three components are optional; a player without one simply plays none of its gestures.
void PlayerAnimController::SubscribeActions() {
    if (const Ref<FatalityHandler> finisher = playerController->FindComponent<FatalityHandler>()) {
        finisher->OnStartPrepareFatality.Add(this, &PlayerAnimController::OnFatalityPrepared);
        finisher->OnInterruptPrepareFatality.Add(this, &PlayerAnimController::OnFatalityStopped);
        finisher->OnEndPrepareFatality.Add(this, &PlayerAnimController::OnFatalityStopped);
    }
    if (const Ref<ChestOpenController> chests = playerController->FindComponent<ChestOpenController>()) {
        chests->OnStartOpeningChest.Add(this, &PlayerAnimController::OnChestOpening);
        chests->OnInterruptOpeningChest.Add(this, &PlayerAnimController::OnChestInterrupted);
        chests->OnEndOpeningChest.Add(this, &PlayerAnimController::OnChestOpened);
    }
    if (const Ref<ItemPicker> picker = playerController->FindComponent<ItemPicker>()) {
        picker->OnConsumableItemPicked.Add(this, &PlayerAnimController::OnPickedUp);
        picker->OnSpellPicked.Add(this, &PlayerAnimController::OnPickedUp);
    }
}

void PlayerAnimController::OnFatalityPrepared(float) { SaveSetTrigger(animator, AnimatorParams::FatalityCast); }
// Serves both the end and the interruption of the preparation, since either way the casting pose
// has to stop.
void PlayerAnimController::OnFatalityStopped() { SaveSetTrigger(animator, TriggerName(Triggers::StopCast)); }

// A chest that opens at a touch has a gesture of its own.
void PlayerAnimController::OnChestOpening(Ref<Chest> chest) {
    // A missing interaction counts like a time of 0 and plays OpenChestNow; any time above 0 plays
    // OpenChest.
    const Ref<ChestOpenInteraction> opening = chest ? chest->FindComponent<ChestOpenInteraction>() : nullptr;
    SetAction(int(opening && opening->interactionTime > 0 ? Actions::OpenChest : Actions::OpenChestNow));
}

// Sorts the controllers into three kinds. The local player's own hooks the landing and listens to
// movement, a bot's listens to its own movement without the landing, and that of another player
// does neither.
void PlayerAnimController::LocalSetUp(Ref<PlayerController> localPlayer) {
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerAnimController::LocalSetUp);
    Ref<PlayerController> driven = localPlayer;
    // Only the local player's own controller hears its landing; every other one would play that fall as its own.
    if (localPlayer && localPlayer->baseAnimController.Get() == this)
        if (const Ref<GameModeManager> modes = MatchModes())
            modes->onGameModeInstantiated.WaitEvent(this, &PlayerAnimController::HookLanding);
    if (!localPlayer || localPlayer->baseAnimController.Get() != this) {
        // Another player's controller ends here, so `localSetUp` stays false for it.
        if (!playerController || !playerController->Actor()->IsBot()) return;
        driven = playerController;
    }
    movementController = driven->movementController;
    if (!movementController) return;
    SubscribeLocal();
}

void PlayerAnimController::HookLanding() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    modes->onGameModeInstantiated.StopWaitEvent(this, &PlayerAnimController::HookLanding);
    // Stays null if the mode has no landing, and WhenDestroyed then skips it.
    landingController = modes->gameMode ? modes->gameMode->FindComponent<LandingController>() : nullptr;
    if (!landingController) return;
    landingController->LandingStarted.Add(this, &PlayerAnimController::OnLandingStarted);
    landingController->LandingFinished.Add(this, &BaseAnimController::SetFirstFallEnd);
}

// Expects `movementController` to be set, as LocalSetUp has checked. The flag raised here tells
// UnsubscribeLocal that there is something to undo and lets SpellPreparation update the legs.
void PlayerAnimController::SubscribeLocal() {
    localSetUp = true;
    const Ref<Movement> moved = movementController->GetMovement();
    if (moved && moved->groundChecker) moved->groundChecker->GroundedEvent.Add(this, &PlayerAnimController::OnGrounded);
    StartListenMovement();
    movementController->levitation.OnLevitation.Add(this, &PlayerAnimController::OnLevitation);
    movementController->OnActorBlocked.Add(this, &PlayerAnimController::OnBlocked);
}

void PlayerAnimController::UnsubscribeLocal() {
    if (!localSetUp || !movementController) return;
    UnsubsribeGroundEvent();
    StopListenMovement();
    movementController->levitation.OnLevitation.Remove(this, &PlayerAnimController::OnLevitation);
    movementController->OnActorBlocked.Remove(this, &PlayerAnimController::OnBlocked);
}

void PlayerAnimController::StartListenMovement() {
    // The flag prevents a second subscription, which would run UpdateLocomotion twice per move and
    // blend twice as fast.
    if (!movementController || listensMovement) return;
    movementController->OnActorMove.Add(this, &PlayerAnimController::UpdateLocomotion);
    listensMovement = true;
}

// Also takes the animator out of idle and clears the sideways movement, but leaves Vertical at its
// last value. It is harmless to call when nothing is listened to, as the handler is then not
// removed again.
void PlayerAnimController::StopListenMovement() {
    if (movementController && listensMovement)
        movementController->OnActorMove.Remove(this, &PlayerAnimController::UpdateLocomotion);
    listensMovement = false;
    idleAnim = false;
    if (!animator) return;
    animator->SetBool(AnimatorParams::Idle, false);
    animator->SetFloat(AnimatorParams::Horizontal, 0);
}

void PlayerAnimController::UnsubsribeGroundEvent() {
    const Ref<Movement> moved = movementController ? movementController->GetMovement() : nullptr;
    if (moved && moved->groundChecker)
        moved->groundChecker->GroundedEvent.Remove(this, &PlayerAnimController::OnGrounded);
}

// Writes the parameters directly and leaves `playerVelocity` alone, so the next blend in
// UpdateLocomotion carries on from the old velocity.
void PlayerAnimController::MoveForward() {
    if (!animator) return;
    animator->SetFloat(AnimatorParams::Vertical, 1);
    animator->SetFloat(AnimatorParams::Horizontal, 0);
}

// Reads back the blended values the animator holds, not the raw direction of the last move.
Vector2 PlayerAnimController::LocalDirection() const {
    if (!animator) return {};
    return {animator->GetFloat(AnimatorParams::Horizontal), animator->GetFloat(AnimatorParams::Vertical)};
}

// Writes the raw direction at once to MoveForward and MoveSide, and lets Vertical and Horizontal
// follow it smoothly through `playerVelocity`. The world's x and z become the x and y of the flat
// vector.
void PlayerAnimController::UpdateLocomotion(Vector3 direction) {
    if (!animator || !movementController) return;
    const Vector2 v(direction.x, direction.z);
    const bool blocked = movementController->IsActorBlocked();
    // A blocked actor shows no raw movement, while the blended pair below still follows the
    // direction it was given.
    animator->SetFloat(AnimatorParams::MoveForward, blocked ? 0 : v.y);
    animator->SetFloat(AnimatorParams::MoveSide, blocked ? 0 : v.x);
    if (std::abs(direction.x) > FloatTolerance || std::abs(direction.y) > FloatTolerance ||
        std::abs(direction.z) > FloatTolerance)
        animator->SetBool(AnimatorParams::Idle, false);
    // The share of the remaining way covered per call. With k = 0.2 and a target of 1, a velocity
    // of 0 becomes 0.2 and then 0.36; the clamp keeps a high speed from overshooting.
    const float k = Clamp01(Time::FixedStep * moveDirectionSpeed);
    const auto write = [&] {
        animator->SetFloat(AnimatorParams::Vertical, playerVelocity.y);
        animator->SetFloat(AnimatorParams::Horizontal, playerVelocity.x);
    };
    if (idleAnim) {
        // Once the velocity is as good as zero, neither it nor the animator is touched again until
        // the player moves.
        if (DiffersFromZero(playerVelocity, FloatTolerance)) {
            playerVelocity = Lerp(playerVelocity, Vector2(), k);
            write();
        }
        // An idle player ignores the given direction, so the part below that blends towards it
        // must not run.
        return AccelerationDecay();
    }
    Vector2 target = v * float(VelocityModifier);
    // Rounds tiny components to zero, so that the blend heads for a clean axis.
    if (std::abs(target.x) < FloatTolerance) target.x = 0;
    if (std::abs(target.y) < FloatTolerance) target.y = 0;
    if (DiffersFromZero(playerVelocity - target, FloatTolerance)) {
        playerVelocity = Lerp(playerVelocity, target, k);
        write();
    }
    AccelerationRise();
}

// Relies on UpdateLocomotion having checked `animator` and `movementController`.
void PlayerAnimController::AccelerationRise() {
    const float target = movementController->DirectionMoveAccelaration() + accelerationModifier;
    if (std::abs(accelaration - target) < FloatTolerance) return;
    accelaration = Lerp(accelaration, target, Clamp01(Time::Delta() * accelerationLerpSpeed));
    // The modifier can lift the target above 1, but the value written stops there: from 0.9
    // towards 1.3 with a share of 0.5 it would be 1.1 and is cut to 1.
    if (accelaration > 0) accelaration = std::min(accelaration, 1.f);
    animator->SetFloat(AnimatorParams::Acceleration, accelaration);
}

// The counterpart for standing still: it falls towards the low limit at the same rate and stops
// writing once it is near.
void PlayerAnimController::AccelerationDecay() {
    if (std::abs(accelaration - accelerationLowLimit) < FloatTolerance) return;
    accelaration = Lerp(accelaration, float(accelerationLowLimit), Clamp01(Time::Delta() * accelerationLerpSpeed));
    animator->SetFloat(AnimatorParams::Acceleration, accelaration);
}

void PlayerAnimController::StartRoutines() {
    // Old routines are stopped first, since this runs both from InitComponents and from
    // WhenEnabled, and two LayerRoutines would fight over one weight.
    StopRoutine(groundRoutine);
    StopRoutine(layerRoutine);
    groundRoutine = StartRoutine(GroundRoutine());
    layerRoutine = StartRoutine(LayerRoutine());
}

Routine PlayerAnimController::GroundRoutine() {
    while (true) {
        // Waiting comes first in the loop, so the `continue` below still gives up the frame
        // instead of spinning.
        co_await EndOfFrame();
        // On other peers `canRun` comes from OnReceiveData and must not be overwritten here.
        if (!IsExecutedHere() || !ownMovementController) continue;
        const bool grounded = movement && movement->IsGrounded();
        // A blocked player on the ground cannot run, an unblocked one on the ground runs unless
        // idle, and one in the air counts as running even when idle or blocked.
        if (ownMovementController->IsActorBlocked() && grounded)
            canRun = false;
        else
            canRun = grounded ? !idleAnim : true;
    }
}

// Fades the Bottom layer out when `canRun` turns true and back in when it turns false. A fade that
// has begun goes on to its end even if `canRun` changes meanwhile.
Routine PlayerAnimController::LayerRoutine() {
    while (true) {
        co_await Until([this] { return canRun; });
        if (!animator) continue;
        // Starts from the weight the animator has now. With a swap speed of 5 and frames of 0.02
        // seconds it loses 0.1 a frame, so a full layer takes about nine frames to get near 0.1.
        for (bottomLayerWeight = animator->LayerWeight(AnimatorParams::Bottom); bottomLayerWeight > 0.1f;) {
            co_await EndOfFrame();
            bottomLayerWeight -= Time::Delta() * speedLayerSwap;
            animator->SetLayerWeight(AnimatorParams::Bottom, bottomLayerWeight);
        }
        // The loop may stop a little above or below zero, so the weight is set to exactly 0.
        animator->SetLayerWeight(AnimatorParams::Bottom, bottomLayerWeight = 0);
        co_await Until([this] { return !canRun; });
        // The way back has its own speed and mirrors the limits: it climbs to 0.9 and is then set
        // to exactly 1.
        for (bottomLayerWeight = animator->LayerWeight(AnimatorParams::Bottom); bottomLayerWeight < 0.9f;) {
            co_await EndOfFrame();
            bottomLayerWeight += Time::Delta() * speedLayerSwapBack;
            animator->SetLayerWeight(AnimatorParams::Bottom, bottomLayerWeight);
        }
        animator->SetLayerWeight(AnimatorParams::Bottom, bottomLayerWeight = 1);
        co_await EndOfFrame();
    }
}

// Sender and receiver have to use the same slot, 0. The received value is what LayerRoutine waits
// on at the other peers.
void PlayerAnimController::OnSendData(NetworkDataStream& stream) { stream.Send(uint8_t(0), canRun); }
void PlayerAnimController::OnReceiveData(NetworkDataStream& stream) { stream.Receive(uint8_t(0), canRun); }

void PlayerAnimController::UpdateComponent() {
    if (!Animates()) return;
    // From here on only the peer that executes the player goes on.
    if (!IsInititalized() || !IsNetworkObjectInitialized() || !HasExecutionPermission()) return;
    if (!animator) return Log::Error(Tag() + " animator is null!");
    animSpeed.UpdateModifiers();
    // After OnDowned has cleared the flag, the modifiers are still updated but the speed no longer
    // reaches the animator.
    if (animSpeedEnable) animator->SetSpeed(animSpeed.Speed());
    // Bots leave here, so their `idleAnim` is not decided by the check below.
    if (!playerController || playerController->Actor()->IsBot() || !ownMovementController) return;
    const Vector3 last = ownMovementController->LastActorMoveDirection();
    // Height is left out, so a player who only rises or falls counts as idle.
    if (Vector2(last.x, last.z) != Vector2()) {
        // Idle is written only when the state flips, not on each update.
        if (idleAnim) animator->SetBool(AnimatorParams::Idle, false);
        idleAnim = false;
    } else {
        if (!idleAnim) animator->SetBool(AnimatorParams::Idle, true);
        idleAnim = true;
    }
}

void PlayerAnimController::SetSpeedRun(float value) {
    if (animator) animator->SetFloat(AnimatorParams::Velocity, value);
}

// Shares the Velocity parameter with running, so whichever was set last holds.
void PlayerAnimController::SetSpeedSpellCast(float value) { SetSpeedRun(value); }

// Without `localSetUp` the legs are left alone and just the base preparation plays.
void PlayerAnimController::SpellPreparation(Ref<Spell> spell, uint8_t level) {
    // The legs keep up with the move that the cast began in.
    if (localSetUp && movementController) UpdateLocomotion(movementController->LastActorMoveDirection());
    BaseAnimController::SpellPreparation(spell, level);
}

void PlayerAnimController::ResetFallLayer() {
    if (animator) animator->SetLayerWeight(AnimatorParams::FallLayer, 0);
    // Sent even if this peer has no animator, since the others may have one.
    Rpc("RpcResetFallLayer", RpcTargets::Others);
}

void PlayerAnimController::RpcResetFallLayer() {
    // The call may come before this peer has the skin.
    if (!IsCallFromOwner() || !Animates() || !animator) return;
    animator->SetLayerWeight(AnimatorParams::FallLayer, 0);
}

void PlayerAnimController::Run(bool state) { SaveSetBool(animator, AnimatorParams::Run, state); }
void PlayerAnimController::Dead(Ref<Health>, ImpactSourceRef) { SaveSetBool(animator, AnimatorParams::Dead, true); }
void PlayerAnimController::Crawling(bool state) { SaveSetBool(animator, AnimatorParams::Crawling, state); }

void PlayerAnimController::OnDowned(Ref<Health>, ImpactSourceRef) {
    // A downed player crawls without speed modifiers: they are reset, and the flag keeps
    // UpdateComponent from applying a speed again.
    animSpeed.ResetSpeed();
    animSpeedEnable = false;
    Crawling(true);
}

void PlayerAnimController::OnDownedEnd(Ref<Health>) {
    if (animator) animator->SetBool(AnimatorParams::Crawling, false);
}

void PlayerAnimController::OnAirJump() { SaveSetTrigger(animator, TriggerName(Triggers::DoubleJump)); }
void PlayerAnimController::OnGrounded(bool grounded) {
    if (animator) animator->SetBool(AnimatorParams::IsGround, grounded);
}
void PlayerAnimController::OnLevitation(bool levitating) {
    if (animator) animator->SetBool(AnimatorParams::Levitate, levitating);
}
// Sets the parameter but not `idleAnim`, which UpdateComponent works out from the last move.
void PlayerAnimController::OnBlocked() {
    if (animator) animator->SetBool(AnimatorParams::Idle, true);
}
void PlayerAnimController::OnWalk(bool walking) {
    if (animator) animator->SetBool(AnimatorParams::Walk, walking);
}

void PlayerAnimController::WhenEnabled() {
    // Before the skin has arrived there is nothing to switch on; InitComponents starts the
    // routines then.
    if (!animator) return;
    if (Animates()) {
        if (!animator->IsEnabled()) animator->SetEnabled(true);
        // WhenDisabled stopped the routines, so they are started afresh, but only after
        // InitComponents has found its player.
        if (IsInititalized() && playerController) StartRoutines();
    } else if (animator->IsEnabled()) {
        animator->SetEnabled(false);
    }
}

// Both routines are stopped before the animator is reset and switched off, so neither writes a
// layer weight to it afterwards. WhenEnabled reverses this.
void PlayerAnimController::WhenDisabled() {
    if (!animator || !Animates()) return;
    StopRoutine(groundRoutine);
    StopRoutine(layerRoutine);
    animator->Rebind();
    animator->SetEnabled(false);
}

void PlayerAnimController::WhenDestroyed() {
    // The base removes its handlers but leaves the references set, so `health` can still be used
    // below.
    BaseAnimController::WhenDestroyed();
    StopRoutine(groundRoutine);
    StopRoutine(layerRoutine);
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->onLocalPlayerSpawned.StopWaitEvent(this, &PlayerAnimController::LocalSetUp);
    if (health) health->PreDied.Remove(this, &PlayerAnimController::OnDowned);
    // The game mode may not have appeared yet, in which case HookLanding is still waiting and has
    // to be taken off.
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &PlayerAnimController::HookLanding);
    if (landingController) {
        landingController->LandingStarted.Remove(this, &PlayerAnimController::OnLandingStarted);
        landingController->LandingFinished.Remove(this, &BaseAnimController::SetFirstFallEnd);
    }
    // Goes through the same controller the jump handlers were added to in InitComponents.
    if (ownMovementController) {
        ownMovementController->OnJump.Remove(this, &BaseAnimController::SetJump);
        ownMovementController->OnAirJump.Remove(this, &PlayerAnimController::OnAirJump);
    }
    if (playerController)
        if (const Ref<Walk> walk = playerController->FindComponent<Walk>())
            walk->WalkModeSwitched.Remove(this, &PlayerAnimController::OnWalk);
    // Undoes the movement handlers if LocalSetUp got as far as adding them; otherwise it returns
    // at once.
    UnsubscribeLocal();
}

} // namespace Torvane
