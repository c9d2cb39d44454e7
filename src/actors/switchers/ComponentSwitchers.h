#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"

#include <string>
#include <utility>
#include <vector>

namespace Torvane {

class Collider;
class Health;
class InGameEvent;
class Projectile;
class SpawnableObject;

// Switches lists of its object's components, colliders and children off, and back to the states that it recorded
// once. Each trigger part arms itself when the states are recorded.
class ComponentsStateDisabler : public Component {
public:
    std::vector<Ref<Component>> components;
    std::vector<Ref<SceneObject>> sceneObjects;
    std::vector<Ref<Collider>> colliders;

    void Describe(Fields& f) override;

    virtual void CacheElementsOriginState();
    virtual void ElementsOriginStateCachedCallback() {}
    void DisableElements();
    void RevertElementsOriginState();

protected:
    template <class T> using States = std::vector<std::pair<Ref<T>, bool>>;
    template <class T>
    void Record(const std::vector<Ref<T>>& list, States<T>& states, const char* listName, const char* kind);

    States<Component> componentsStates;
    States<SceneObject> sceneObjectsStates;
    States<Collider> collidersStates;
};

// Also switches lists of elements on, and back.
class ComponentsStateSwitcher : public ComponentsStateDisabler {
public:
    std::vector<Ref<Component>> componentsToEnable;
    std::vector<Ref<SceneObject>> sceneObjectsToEnable;
    std::vector<Ref<Collider>> collidersToEnable;

    void Describe(Fields& f) override;
    void CacheElementsOriginState() override;
    void EnableElementsToEnable();
    void RevertElementsToEnableOriginState();

protected:
    States<Component> componentsStatesToEnable;
    States<SceneObject> sceneObjectsStatesToEnable;
    States<Collider> collidersStatesToEnable;
};

// A switcher that the health of its own object drives: the health is wired from the object, and whatever the part
// subscribed to it goes when the part goes.
template <class Base> class HealthDrivenSwitcher : public Base {
public:
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void WhenDestroyed() override;
};

extern template class HealthDrivenSwitcher<ComponentsStateDisabler>;
extern template class HealthDrivenSwitcher<ComponentsStateSwitcher>;

class SwitchComponentsOnDeath : public HealthDrivenSwitcher<ComponentsStateDisabler> {
public:
    void ElementsOriginStateCachedCallback() override;
};

class SwitchComponentsOnPreDeath : public HealthDrivenSwitcher<ComponentsStateSwitcher> {
public:
    void ElementsOriginStateCachedCallback() override;
};

class SwitchComponentsOnPreStartGame : public ComponentsStateDisabler {
public:
    void ElementsOriginStateCachedCallback() override;

private:
    void WhenDestroyed() override;
    void OnPrepare();
    void OnStarted();
};

class SwitchComponentsOnGameEnd : public ComponentsStateDisabler {
public:
    void ElementsOriginStateCachedCallback() override;
    // So that the part never switches: bots keep fighting past the end.
    void StopListening();

private:
    void WhenDestroyed() override { StopListening(); }
    void OnEnded();
};

class SwitchComponentsOnGameWinLose : public ComponentsStateDisabler {
public:
    void ElementsOriginStateCachedCallback() override;

private:
    void WhenDestroyed() override;
    void OnResult();
};

// Freezes the player while an in-match event holds everyone; idle where the mode has no such event.
class SwitchComponentsOnInGameEvent : public ComponentsStateDisabler {
public:
    Ref<InGameEvent> inGameEvent;

    void ElementsOriginStateCachedCallback() override;

private:
    void WhenDestroyed() override;
    void OnModeInstantiated();
    void OnEventStarted();
    Routine Freeze(float seconds);
};

// Destroys what the actor is when its health dies, on the peer that executes it.
class DeathDestroy : public ActorComponent {
public:
    Ref<Health> health;

    void Describe(Fields& f) override;
    void OnValidate() override;
    void OnNetworkObjectInitialize() override;

protected:
    virtual void OnDied() = 0;

private:
    void WhenDestroyed() override;
};

// Destroys the actor's projectile where it is.
class ProjectileDeathDestroy : public DeathDestroy {
public:
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void OnDied() override;
};

// Destroys the actor's spell-created object.
class SpawnableObjectDeathDestroy : public DeathDestroy {
public:
    Ref<SpawnableObject> spawnableObject;

    void Describe(Fields& f) override;
    void OnValidate() override;

private:
    void OnDied() override;
};

} // namespace Torvane
