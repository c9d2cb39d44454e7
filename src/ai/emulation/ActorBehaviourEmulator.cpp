/*
 * Plays an actor with random aim, movement and spell input. The emulator adds its three modules
 * when created, starts them on the first frame and ends them when destroyed. In between, each
 * module's own routine sends input frame by frame to a controller that the module looked up on the
 * actor at its start. Modules reach the actor and the pause flag through the emulator, so Init
 * must link them before OnStart. The emulator's Update handles the pause key and the modules'
 * OnUpdate, on the master client alone.
 */
#include "ai/emulation/ActorBehaviourEmulator.h"

#include "actors/ActorEntity.h"
#include "actors/aim/AimControllers.h"
#include "actors/movement/MovementController.h"
#include "combat/health/Health.h"
#include "engine/input/Input.h"
#include "engine/maths/Random.h"
#include "net/replication/session/InstanceServerClient.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellTask.h"
#include "spells/controller/PlayerSpellController.h"

namespace Torvane {

REGISTER(ActorBehaviourEmulator);
REGISTER(AimEmulationModule);
REGISTER(MovementEmulationModule);
REGISTER(SpellCastEmulationModule);

namespace {

// -1, 0 or 1 on each axis.
Vector2 RandomDirection() { return Vector2(float(Random::Range(-1, 2)), float(Random::Range(-1, 2))); }

} // namespace

bool IsMasterClientHere() {
    const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
    return client && client->InRoom() && client->IsMasterClient();
}

Ref<ActorEntity> BehaviourEmulationModule::Actor() const {
    return actorBehaviourEmulator ? actorBehaviourEmulator->Actor() : nullptr;
}

// A module that no emulator has been linked to counts as running, not paused.
bool BehaviourEmulationModule::IsPaused() const {
    return actorBehaviourEmulator && actorBehaviourEmulator->PauseEmulation();
}

void ActorBehaviourEmulator::WhenCreated() { InitComponents(); }

void ActorBehaviourEmulator::InitComponents() {
    actor = FindComponent<ActorEntity>();
    // The order of these calls is the order in which the modules are later started, updated and
    // ended.
    AddBehaviourEmulactionModule<MovementEmulationModule>();
    AddBehaviourEmulactionModule<AimEmulationModule>();
    AddBehaviourEmulactionModule<SpellCastEmulationModule>();
}

void ActorBehaviourEmulator::WhenStarted() { OnFirstFrame(); }

void ActorBehaviourEmulator::Update() {
    if (isInEmulation && IsMasterClientHere()) UpdateEmulationModules();
}

void ActorBehaviourEmulator::WhenDestroyed() { EndEmulationModules(); }

void ActorBehaviourEmulator::StartEmulationModules() {
    isInEmulation = true;
    // The loop walks a copy of the list, so a module that changes the list from its own OnStart
    // cannot invalidate the iteration. The update and end loops do the same.
    for (const Ref<BehaviourEmulationModule>& module : std::vector(modules))
        if (module) module->OnStart();
}

void ActorBehaviourEmulator::UpdateEmulationModules() {
    // The flag belongs to this emulator, and the key is read just while Update lets the modules
    // run.
    if (Input::KeyDown(KeyCode::T)) pauseEmulation = !pauseEmulation;
    for (const Ref<BehaviourEmulationModule>& module : std::vector(modules))
        if (module) module->OnUpdate();
}

void ActorBehaviourEmulator::EndEmulationModules() {
    // Cleared before the modules end, so Update stops calling them.
    isInEmulation = false;
    for (const Ref<BehaviourEmulationModule>& module : std::vector(modules))
        if (module) module->OnEnd();
}

void AimEmulationModule::OnStart() {
    if (const Ref<ActorEntity> actor = Actor()) aimController = actor->GetActorComponent<PlayerAimController>();
    // Starting twice must not leave two routines sending input: the handle is about to be
    // overwritten, and with it the means to stop the old one.
    StopRoutine(routine);
    routine = StartRoutine(AimCoroutine());
}

void AimEmulationModule::OnEnd() {
    StopRoutine(routine);
    routine = {};
}

void AimEmulationModule::AimInput(Vector2 inputDirection) {
    if (aimController) aimController->UpdateTargetDirectionInput(inputDirection.x, inputDirection.y);
}

Routine AimEmulationModule::AimCoroutine() {
    float countdown = AimDirectionUpdateRate;
    Vector2 input(0, 1);
    while (true) {
        if (!IsPaused()) {
            // With frames of 0.03 s the countdown goes 0.1, 0.07, 0.04, 0.01, -0.02, so the fifth
            // frame draws a new input. The countdown restarts from the full rate and the overshoot
            // is dropped. The last input is sent again on the frames between, and paused frames
            // leave both input and countdown as they were.
            if (countdown <= 0) {
                countdown = AimDirectionUpdateRate;
                input = RandomDirection() * AimSensitivity;
            }
            AimInput(input);
            countdown -= Time::Delta();
        }
        // Awaited outside the pause test: a paused routine that did not yield here would loop
        // forever within one frame.
        co_await NextFrame();
    }
}

void MovementEmulationModule::OnStart() {
    if (const Ref<ActorEntity> actor = Actor()) movementController = actor->GetActorComponent<MovementController>();
    StopRoutine(routine);
    routine = StartRoutine(MovementCoroutine());
}

void MovementEmulationModule::OnEnd() {
    StopRoutine(routine);
    routine = {};
}

void MovementEmulationModule::MoveInput(Vector2 inputDirection) {
    // The axes are handled apart: (1, -1) calls MoveRight and MoveBack, and (0, 0) calls nothing,
    // which is how the actor comes to stand still.
    if (!movementController) return;
    if (inputDirection.x > 0) movementController->MoveRight();
    if (inputDirection.x < 0) movementController->MoveLeft();
    if (inputDirection.y > 0) movementController->MoveForward();
    if (inputDirection.y < 0) movementController->MoveBack();
}

Routine MovementEmulationModule::MovementCoroutine() {
    float countdown = MovementDirectionUpdateRate();
    Vector2 direction(0, 1);
    while (true) {
        if (!SkipsFrame()) {
            if (countdown <= 0) {
                // Asked anew at every draw, so a changed rate or an override takes effect with the
                // next direction, not in the middle of the current one.
                countdown = MovementDirectionUpdateRate();
                direction = RandomDirection();
            }
            MoveInput(direction);
            countdown -= Time::Delta();
        }
        co_await NextFrame();
    }
}

float SpellCastEmulationModule::PreparationTime(const Spell& spell) {
    const Ref<Preparation> preparation = spell.GetPreparation();
    return preparation ? preparation->LeveledPreparationTime() : 0.f;
}

float SpellCastEmulationModule::ExecutionTime(const Spell& spell) {
    const Ref<Execution> execution = spell.GetExecution();
    return execution ? execution->LeveledExecutionTime() : 0.f;
}

void SpellCastEmulationModule::OnStart() {
    if (const Ref<ActorEntity> actor = Actor())
        playerSpellController = actor->GetActorComponent<PlayerSpellController>();
    StopAllRoutines();
    routine = StartRoutine(SpellCastCoroutine());
}

void SpellCastEmulationModule::OnEnd() {
    StopAllRoutines();
    routine = {};
}

// A dead player's spell buttons are gone with his HUD, so his emulator casts nothing until he lives again.
bool SpellCastEmulationModule::IsActorDead() const {
    // Without an actor or a Health the answer is false, and casting goes on.
    const Ref<ActorEntity> actor = Actor();
    const Ref<Health> health = actor ? actor->GetActorComponent<Health>() : nullptr;
    return health && health->IsDead();
}

Routine SpellCastEmulationModule::SpellCastCoroutine() {
    while (true) {
        // Pause and death are tested here, between casts. Once a slot has been pressed, the steps
        // below run through to its release.
        if (IsPaused() || IsActorDead()) {
            co_await NextFrame();
            continue;
        }
        std::vector<Shared<SpellSlot>> ready;
        if (playerSpellController)
            for (const Shared<SpellSlot>& slot : playerSpellController->spellSlots)
                if (slot && slot->HasSpell() && slot->spell->IsReady()) ready.push_back(slot);
        if (!ready.empty()) {
            // The slot is held by its own shared pointer because the cast spans many frames, in
            // which the controller's list may change. Random::Range leaves out its upper end, so
            // three ready slots give index 0, 1 or 2.
            const Shared<SpellSlot> slot = ready[size_t(Random::Range(0, int(ready.size())))];
            float wait = PreparationTime(*slot->spell);
            playerSpellController->SlotPress(*slot);
            // A preparation of 0.05 s at 0.02 s a frame sends three holds. With no preparation
            // there is no hold and no frame between press and release.
            while (wait > 0) {
                playerSpellController->SlotHold(*slot);
                wait -= Time::Delta();
                co_await NextFrame();
            }
            // Release and press follow each other within one frame: the first press covers the
            // preparation, the second the execution.
            playerSpellController->SlotUnPress(*slot);
            playerSpellController->SlotPress(*slot);
            // The slot may have lost its spell during the frames awaited above, so it is tested
            // again before use.
            wait = slot->spell ? ExecutionTime(*slot->spell) : 0.f;
            while (wait > 0) {
                playerSpellController->SlotHold(*slot);
                wait -= Time::Delta();
                co_await NextFrame();
            }
            playerSpellController->SlotUnPress(*slot);
        }
        // The pause takes a frame at least, or a long frame without a ready spell would never end.
        float pause = CastDelayBetweenSpells;
        do {
            pause -= Time::Delta();
            co_await NextFrame();
        } while (pause > 0);
    }
}

} // namespace Torvane
