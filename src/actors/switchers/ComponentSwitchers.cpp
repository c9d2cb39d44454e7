/*
 * Switches listed components, scene objects and colliders off, or on, when something happens in
 * the match, and later puts some of them back as they were. CacheElementsOriginState has to run
 * first: it records the current states and then calls a hook in which each subclass subscribes to
 * its own trigger. Until then the lists of states are empty and no trigger is armed. The handlers
 * only choose between disabling, enabling and reverting. The DeathDestroy family is separate: it
 * destroys its object when the health beside it reports death.
 */
#include "actors/switchers/ComponentSwitchers.h"

#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "match/MatchHubs.h"
#include "match/modes/GameMode.h"
#include "match/modes/GameModeManager.h"
#include "match/modules/InGameEvent.h"
#include "projectiles/projectiles/Projectile.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <algorithm>

namespace Torvane {

REGISTER(ComponentsStateDisabler);
REGISTER(ComponentsStateSwitcher);
REGISTER(SwitchComponentsOnDeath);
REGISTER(SwitchComponentsOnPreDeath);
REGISTER(SwitchComponentsOnPreStartGame);
REGISTER(SwitchComponentsOnGameEnd);
REGISTER(SwitchComponentsOnGameWinLose);
REGISTER(SwitchComponentsOnInGameEvent);
REGISTER(ProjectileDeathDestroy);
REGISTER(SpawnableObjectDeathDestroy);

namespace {

bool StateOf(const Ref<Component>& component) { return component->IsEnabled(); }
bool StateOf(const Ref<Collider>& collider) { return collider->IsEnabled(); }
// The object's own flag, not the one that depends on its parents; otherwise an object under an
// inactive parent would be recorded as off and stay off after a revert.
bool StateOf(const Ref<SceneObject>& object) { return object->IsActiveSelf(); }
void SetState(const Ref<Component>& component, bool state) { component->SetEnabled(state); }
void SetState(const Ref<Collider>& collider, bool state) { collider->SetEnabled(state); }
void SetState(const Ref<SceneObject>& object, bool state) { object->SetActive(state); }

// With a state given, each element takes it; with nullopt each returns to its recorded one. An
// element recorded as on goes off for false and on again for nullopt. References that have become
// null since the recording are skipped.
template <class T> void SwitchAll(const std::vector<std::pair<Ref<T>, bool>>& states, std::optional<bool> state) {
    for (const auto& [element, origin] : states)
        if (element) SetState(element, state.value_or(origin));
}

} // namespace

void ComponentsStateDisabler::Describe(Fields& f) {
    f("components", components);
    f("sceneObjects", sceneObjects);
    f("colliders", colliders);
}

// Rebuilds the list of states from nothing, keeping one entry per element: A, null, A, B gives
// entries for A and B and two warnings. StateOf needs a valid reference, so the null test must
// come first.
template <class T>
void ComponentsStateDisabler::Record(const std::vector<Ref<T>>& list, States<T>& states, const char* listName,
                                     const char* kind) {
    states.clear();
    for (const Ref<T>& element : list) {
        if (!element) {
            Log::Warning("Null ref on {0} in [{1}] in [{2}]", kind, listName, ClassName());
            continue;
        }
        if (std::ranges::any_of(states, [&](const auto& entry) { return entry.first == element; })) {
            Log::Warning("Dublicate {0} in [{1}] in [{2}]", kind, listName, ClassName());
            continue;
        }
        states.emplace_back(element, StateOf(element));
    }
}

// Call this while the elements are in the state to return to, since whatever they show now becomes
// their origin. The hook comes last, and subclasses subscribe in it, so a second call would
// subscribe them again.
void ComponentsStateDisabler::CacheElementsOriginState() {
    Record(components, componentsStates, "components", "Component");
    Record(sceneObjects, sceneObjectsStates, "sceneObjects", "GameObject");
    Record(colliders, collidersStates, "colliders", "Collider");
    ElementsOriginStateCachedCallback();
}

// Colliders go off first and, in the revert, come back last, so they are not left on while the
// components are off.
void ComponentsStateDisabler::DisableElements() {
    SwitchAll(collidersStates, false);
    SwitchAll(componentsStates, false);
    SwitchAll(sceneObjectsStates, false);
}

// Restores the record and does not simply enable: what PlayerSettings turned off for a remote
// player before the recording stays off.
void ComponentsStateDisabler::RevertElementsOriginState() {
    SwitchAll(componentsStates, std::nullopt);
    SwitchAll(sceneObjectsStates, std::nullopt);
    SwitchAll(collidersStates, std::nullopt);
}

void ComponentsStateSwitcher::Describe(Fields& f) {
    ComponentsStateDisabler::Describe(f);
    f("componentsToEnable", componentsToEnable);
    f("sceneObjectsToEnable", sceneObjectsToEnable);
    f("collidersToEnable", collidersToEnable);
}

// The base call already runs the subscribing hook, before the lists below are filled, so a hook
// must not switch these elements itself.
void ComponentsStateSwitcher::CacheElementsOriginState() {
    ComponentsStateDisabler::CacheElementsOriginState();
    Record(componentsToEnable, componentsStatesToEnable, "componentsToEnable", "Component");
    Record(sceneObjectsToEnable, sceneObjectsStatesToEnable, "sceneObjectsToEnable", "GameObject");
    Record(collidersToEnable, collidersStatesToEnable, "collidersToEnable", "Collider");
}

// Components come on last, when their objects and colliders are active; the revert runs in the
// opposite order.
void ComponentsStateSwitcher::EnableElementsToEnable() {
    SwitchAll(collidersStatesToEnable, true);
    SwitchAll(sceneObjectsStatesToEnable, true);
    SwitchAll(componentsStatesToEnable, true);
}

void ComponentsStateSwitcher::RevertElementsToEnableOriginState() {
    SwitchAll(componentsStatesToEnable, std::nullopt);
    SwitchAll(sceneObjectsStatesToEnable, std::nullopt);
    SwitchAll(collidersStatesToEnable, std::nullopt);
}

template <class Base> void HealthDrivenSwitcher<Base>::Describe(Fields& f) {
    Base::Describe(f);
    f("health", health);
}

template <class Base> void HealthDrivenSwitcher<Base>::OnValidate() { health = this->template FindComponent<Health>(); }

// Clears all four events, though a subclass may use only two, so subclasses need no cleanup of
// their own for them.
template <class Base> void HealthDrivenSwitcher<Base>::WhenDestroyed() {
    if (!health) return;
    health->Died.RemoveAll(this);
    health->Resurrected.RemoveAll(this);
    health->PreDied.RemoveAll(this);
    health->PreDiedEnd.RemoveAll(this);
}

// The template's bodies are in this source file, so each base it is used with needs a line here to
// link.
template class HealthDrivenSwitcher<ComponentsStateDisabler>;
template class HealthDrivenSwitcher<ComponentsStateSwitcher>;

void SwitchComponentsOnDeath::ElementsOriginStateCachedCallback() {
    if (!health) return;
    // Passing this ties the lambdas to the switcher, which is how RemoveAll(this) finds them
    // later.
    health->Died.Add(this, [this] { DisableElements(); });
    health->Resurrected.Add(this, [this] { RevertElementsOriginState(); });
}

// Disabling precedes enabling, so an element in both lists ends up on during pre-death.
void SwitchComponentsOnPreDeath::ElementsOriginStateCachedCallback() {
    if (!health) return;
    health->PreDied.Add(this, [this] {
        DisableElements();
        EnableElementsToEnable();
    });
    health->PreDiedEnd.Add(this, [this] {
        RevertElementsOriginState();
        RevertElementsToEnableOriginState();
    });
}

// Holds the elements off from preparation until the game starts. Each handler stops its own wait,
// so it acts once.
void SwitchComponentsOnPreStartGame::ElementsOriginStateCachedCallback() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    modes->onPrepareForGameStart.WaitEvent(this, &SwitchComponentsOnPreStartGame::OnPrepare);
    modes->onGameStarted.WaitEvent(this, &SwitchComponentsOnPreStartGame::OnStarted);
}

void SwitchComponentsOnPreStartGame::OnPrepare() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &SwitchComponentsOnPreStartGame::OnPrepare);
    DisableElements();
}

void SwitchComponentsOnPreStartGame::OnStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &SwitchComponentsOnPreStartGame::OnStarted);
    RevertElementsOriginState();
}

// Covers destruction before either event came; a wait that its handler has already stopped is
// stopped again here.
void SwitchComponentsOnPreStartGame::WhenDestroyed() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    modes->onPrepareForGameStart.StopWaitEvent(this, &SwitchComponentsOnPreStartGame::OnPrepare);
    modes->onGameStarted.StopWaitEvent(this, &SwitchComponentsOnPreStartGame::OnStarted);
}

// Nothing reverts this: the elements stay off once the game has ended.
void SwitchComponentsOnGameEnd::ElementsOriginStateCachedCallback() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.WaitEvent(this, &SwitchComponentsOnGameEnd::OnEnded);
}

void SwitchComponentsOnGameEnd::StopListening() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &SwitchComponentsOnGameEnd::OnEnded);
}

void SwitchComponentsOnGameEnd::OnEnded() {
    StopListening();
    DisableElements();
}

void SwitchComponentsOnGameWinLose::ElementsOriginStateCachedCallback() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    modes->onGameWin.WaitEvent(this, &SwitchComponentsOnGameWinLose::OnResult);
    modes->onGameLose.WaitEvent(this, &SwitchComponentsOnGameWinLose::OnResult);
}

void SwitchComponentsOnGameWinLose::WhenDestroyed() {
    const Ref<GameModeManager> modes = MatchModes();
    if (!modes) return;
    modes->onGameWin.StopWaitEvent(this, &SwitchComponentsOnGameWinLose::OnResult);
    modes->onGameLose.StopWaitEvent(this, &SwitchComponentsOnGameWinLose::OnResult);
}

// WhenDestroyed is reused to stop both waits, so that a win and a loss cannot both be handled. It
// must therefore do nothing but unsubscribe.
void SwitchComponentsOnGameWinLose::OnResult() {
    WhenDestroyed();
    DisableElements();
}

// The in-game event is a component of the mode, so it can be looked up only once the mode exists.
void SwitchComponentsOnInGameEvent::ElementsOriginStateCachedCallback() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &SwitchComponentsOnInGameEvent::OnModeInstantiated);
}

void SwitchComponentsOnInGameEvent::OnModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    if (modes) modes->onGameModeInstantiated.StopWaitEvent(this, &SwitchComponentsOnInGameEvent::OnModeInstantiated);
    const Ref<GameMode> mode = MatchGameMode();
    inGameEvent = mode ? mode->FindComponent<InGameEvent>() : nullptr;
    // A mode without such an event leaves this switcher idle.
    if (inGameEvent) inGameEvent->OnInGameEventStarted.Add(this, &SwitchComponentsOnInGameEvent::OnEventStarted);
}

// Acts on the first start only. With a playersFreezeTime of 3 the elements go off now and return
// to their recorded states 3 seconds later.
void SwitchComponentsOnInGameEvent::OnEventStarted() {
    if (!inGameEvent) return;
    inGameEvent->OnInGameEventStarted.RemoveAll(this);
    DisableElements();
    StartRoutine(Freeze(inGameEvent->playersFreezeTime));
}

// The time is taken by value, so it lives in the coroutine across the wait.
Routine SwitchComponentsOnInGameEvent::Freeze(float seconds) {
    co_await Seconds(seconds);
    RevertElementsOriginState();
}

void SwitchComponentsOnInGameEvent::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &SwitchComponentsOnInGameEvent::OnModeInstantiated);
    if (inGameEvent) inGameEvent->OnInGameEventStarted.RemoveAll(this);
}

void DeathDestroy::Describe(Fields& f) { f("health", health); }

void DeathDestroy::OnValidate() { health = FindComponent<Health>(); }

// Only a peer with execution permission listens, so the others do not start the destruction
// themselves.
void DeathDestroy::OnNetworkObjectInitialize() {
    ActorComponent::OnNetworkObjectInitialize();
    if (HasExecutionPermission() && health) health->Died.Add(this, &DeathDestroy::OnDied);
}

void DeathDestroy::WhenDestroyed() {
    if (health) health->Died.RemoveAll(this);
}

void ProjectileDeathDestroy::Describe(Fields& f) {
    DeathDestroy::Describe(f);
    f("projectile", projectile);
}

// The base call is what finds health; without it this lookup would replace the one that OnDied
// depends on.
void ProjectileDeathDestroy::OnValidate() {
    DeathDestroy::OnValidate();
    projectile = FindComponent<Projectile>();
}

// The projectile ends where it stands at the moment of death, as its own position is passed on.
void ProjectileDeathDestroy::OnDied() {
    if (projectile) projectile->DestroyProjectile(projectile->GetTransform()->Position());
}

void SpawnableObjectDeathDestroy::Describe(Fields& f) {
    DeathDestroy::Describe(f);
    f("spawnableObject", spawnableObject);
}

void SpawnableObjectDeathDestroy::OnValidate() {
    DeathDestroy::OnValidate();
    spawnableObject = FindComponent<SpawnableObject>();
}

void SpawnableObjectDeathDestroy::OnDied() {
    if (spawnableObject) spawnableObject->DestroySpawnableObject();
}

} // namespace Torvane
