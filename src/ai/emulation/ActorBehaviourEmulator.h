#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class ActorBehaviourEmulator;
class ActorEntity;
class MovementController;
class PlayerAimController;
class PlayerSpellController;
class Spell;

// Whether this peer is the room's master client, which runs the bots.
bool IsMasterClientHere();

// One way in which an emulator plays its actor. Each runs at most one routine, between its start and its end.
class BehaviourEmulationModule : public Component {
public:
    Ref<ActorBehaviourEmulator> actorBehaviourEmulator;

    void Init(Ref<ActorBehaviourEmulator> emulator) { actorBehaviourEmulator = emulator; }
    Ref<ActorEntity> Actor() const;

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}

protected:
    bool IsPaused() const;

    RoutineHandle routine;
};

// Plays an actor through the very operations that a player's touches call: aim drags, move directions, and the
// press, hold and release of spell slots. Nothing else of the actor is touched.
class ActorBehaviourEmulator : public Component {
public:
    std::vector<Ref<BehaviourEmulationModule>> modules;
    Ref<ActorEntity> actor;
    bool isInEmulation = false;
    // While set the modules' routines idle; a cast under way is finished first.
    bool pauseEmulation = false;

    Ref<ActorEntity> Actor() const { return actor; }
    bool IsInEmulation() const { return isInEmulation; }
    bool PauseEmulation() const { return pauseEmulation; }
    void SetPauseEmulation(bool value) { pauseEmulation = value; }

    template <class T> Ref<T> AddBehaviourEmulactionModule() {
        const Ref<T> module = Host()->AddComponent<T>();
        module->Init(this);
        modules.push_back(module);
        return module;
    }

    void StartEmulationModules();
    void UpdateEmulationModules();
    void EndEmulationModules();

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    virtual void InitComponents();
    virtual void OnFirstFrame() { StartEmulationModules(); }

private:
    void Update() override;
};

// Drags the aim a little this way or that, ten times a second.
class AimEmulationModule : public BehaviourEmulationModule {
public:
    static constexpr float AimDirectionUpdateRate = 0.1f;
    static constexpr float AimSensitivity = 0.3f;
    Ref<PlayerAimController> aimController;

    void OnStart() override;
    void OnEnd() override;
    void AimInput(Vector2 inputDirection);

private:
    Routine AimCoroutine();
};

// Walks the actor in a new local direction every so often, standing still when it draws none.
class MovementEmulationModule : public BehaviourEmulationModule {
public:
    float movementDirectionUpdateRate = 0.5f;
    Ref<MovementController> movementController;

    void OnStart() override;
    void OnEnd() override;
    virtual float MovementDirectionUpdateRate() const { return movementDirectionUpdateRate; }
    void SetMovementDirectionUpdateRate(float value) { movementDirectionUpdateRate = value; }
    // Directions are the actor's own: x to its right, y ahead. A diagonal moves both ways at once.
    void MoveInput(Vector2 inputDirection);

protected:
    virtual Routine MovementCoroutine();
    // Frames that the routine lets pass without input.
    virtual bool SkipsFrame() const { return IsPaused(); }
};

// Casts a random ready spell, holding it through its preparation and execution, again and again.
class SpellCastEmulationModule : public BehaviourEmulationModule {
public:
    static constexpr float CastDelayBetweenSpells = 0.1f;
    Ref<PlayerSpellController> playerSpellController;

    void OnStart() override;
    void OnEnd() override;

protected:
    virtual Routine SpellCastCoroutine();
    bool IsActorDead() const;
    // At the spell's level; 0 for a spell without that stage.
    static float PreparationTime(const Spell& spell);
    static float ExecutionTime(const Spell& spell);
};

} // namespace Torvane
