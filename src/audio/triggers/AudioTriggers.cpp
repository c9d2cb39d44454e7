/*
 * Plays the sounds of a slot when something happens in an object's life, in the match or on the
 * network. A trigger waits for its moment in a creation, start or destruction hook or through an
 * event, then calls Activate, which asks IsCulled and hands its audioTriggerType to the slot.
 * Triggers that listen to an event of another object leave it when they are destroyed, since that
 * object may outlive them. One trigger also moves its own object along a row while its loop plays.
 */
#include "audio/triggers/AudioTriggers.h"

#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/objects/NetworkComponent.h"
#include "net/replication/objects/NetworkView.h"
#include "projectiles/spawnables/MultipleObjectSpawner.h"
#include "spells/aiming/EnvironmentAimers.h"

namespace Torvane {

REGISTER(AudioFxSlot);
REGISTER(StartAudioTrigger);
REGISTER(DestroyAudioTrigger);
REGISTER(RepeatAudioTrigger);
REGISTER(GameStartAudioTrigger);
REGISTER(NetworkInitAudioTrigger);
REGISTER(NetworkDestroyAudioTrigger);
REGISTER(AudioLoopMoveableTrigger);

void AudioFxSlot::Describe(Fields& f) {
    BaseAudioFxSlot::Describe(f);
    f("audioFxs", audioFxs);
    f("customRandom", customRandom);
    f("drawGizmoOnBorn", drawGizmoOnBorn);
}

void AudioFxSlot::DescribeOperations(Operations& op) {
    BaseAudioFxSlot::DescribeOperations(op);
    op("Trigger", &AudioFxSlot::Trigger);
}

void AudioFxSlot::WhenCreated() {
    BaseAudioFxSlot::WhenCreated();
    CashedTrigger(AudioTriggerType::Trigger, audioFxs, customRandom);
}

void AudioFxSlot::Trigger() {
    // Covers a call that comes before WhenCreated has handed over the list.
    if (!Cached(AudioTriggerType::Trigger)) CashedTrigger(AudioTriggerType::Trigger, audioFxs, customRandom);
    Play(AudioTriggerType::Trigger);
}

void BaseAudioTrigger::Describe(Fields& f) {
    f("audioFxSlot", audioFxSlot);
    f("audioTriggerType", audioTriggerType);
}

void BaseAudioTrigger::DescribeOperations(Operations& op) {
    // Activate is overloaded, so the cast picks the one without arguments.
    op("Activate", static_cast<void (BaseAudioTrigger::*)()>(&BaseAudioTrigger::Activate));
    op("ForceStop", &BaseAudioTrigger::ForceStop);
    op("Pause", &BaseAudioTrigger::Pause);
    op("UnPause", &BaseAudioTrigger::UnPause);
}

void BaseAudioTrigger::OnValidate() {
    if (!audioFxSlot) audioFxSlot = FindComponent<AudioFxSlot>();
}

Ref<AudioFxSlot> BaseAudioTrigger::Slot() {
    // Searches on each call until a slot is found, so one that appears later is still picked up,
    // and keeps it from then on.
    if (!audioFxSlot) audioFxSlot = FindComponent<AudioFxSlot>();
    return audioFxSlot;
}

// Culling only holds back new sounds. Stop, pause and resume skip the test, so a sound begun
// before its object was culled can still be ended.
void BaseAudioTrigger::Activate() {
    if (const Ref<AudioFxSlot> slot = Slot(); slot && !IsCulled()) slot->Play(audioTriggerType);
}

void BaseAudioTrigger::Activate(Ref<Transform> targetTransform) {
    if (const Ref<AudioFxSlot> slot = Slot(); slot && !IsCulled()) slot->Play(audioTriggerType, targetTransform);
}

void BaseAudioTrigger::ForceStop() {
    if (const Ref<AudioFxSlot> slot = Slot()) slot->Stop(audioTriggerType);
}

void BaseAudioTrigger::Pause() {
    if (const Ref<AudioFxSlot> slot = Slot()) slot->Pause(audioTriggerType);
}

void BaseAudioTrigger::UnPause() {
    if (const Ref<AudioFxSlot> slot = Slot()) slot->UnPause(audioTriggerType);
}

void StartAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("callBack", callBack);
}

void StartAudioTrigger::WhenCreated() {
    if (callBack == CallBacks::Creation) Activate();
}

void StartAudioTrigger::WhenStarted() {
    if (callBack == CallBacks::FirstFrame) Activate();
}

void RepeatAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("periodicity", periodicity);
}

void RepeatAudioTrigger::WhenStarted() {
    const Ref<AudioFxSlot> slot = Slot();
    // Time from one start to the next: a sound of length 2 with periodicity 5 starts at 0, 7 and
    // 14. It is worked out once, so a later change of periodicity does not alter a repeat already
    // running.
    const float period = periodicity + (slot ? slot->GetFirstSoundLengthByType(audioTriggerType) : 0);
    Activate();
    // A period of nothing would repeat every frame: such a sound plays once.
    if (period > 0) CallRepeating(period, period, [this] { Activate(); });
}

void GameStartAudioTrigger::WhenStarted() {
    const Ref<GameModeManager> modes = MatchModes();
    if (modes) modes->onGameStarted.WaitEvent(this, &GameStartAudioTrigger::OnGameStarted);
}

void GameStartAudioTrigger::OnGameStarted() {
    // Borrows the destruction hook to leave the event, so another game start does not play the
    // sound again. The hook runs a second time when the trigger itself is destroyed.
    WhenDestroyed();
    Activate();
}

void GameStartAudioTrigger::WhenDestroyed() {
    const Ref<GameModeManager> modes = MatchModes();
    if (modes) modes->onGameStarted.StopWaitEvent(this, &GameStartAudioTrigger::OnGameStarted);
}

void NetworkAudioTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("networkComponent", networkComponent);
}

bool NetworkAudioTrigger::IsCulled() const {
    // Without a component or a view the object counts as not culled, and the sound plays.
    const Ref<NetworkView> view = networkComponent ? networkComponent->NetworkViewObserver() : nullptr;
    return view && view->IsNetworkCulled();
}

void NetworkInitAudioTrigger::WhenStarted() {
    if (!networkComponent) return Log::Warning("[NetworkInitAudioTrigger] networkComponent is null on {0}", Name());
    // The object may have been initialized before this trigger starts, and waiting for the event
    // would then miss it, so the state is checked first.
    if (networkComponent->IsNetworkObjectInitialized())
        Activate();
    else
        networkComponent->OnNetworkObjectInstantiated.Add(this, &NetworkInitAudioTrigger::OnInstantiated);
}

void NetworkInitAudioTrigger::OnInstantiated() { Activate(); }

void NetworkInitAudioTrigger::WhenDestroyed() {
    if (networkComponent)
        networkComponent->OnNetworkObjectInstantiated.Remove(this, &NetworkInitAudioTrigger::OnInstantiated);
}

void NetworkDestroyAudioTrigger::WhenStarted() {
    if (!networkComponent) return;
    if (networkComponent->IsNetworkDestroyed())
        Activate();
    else
        networkComponent->OnNetworkDestroyed.Add(this, &NetworkDestroyAudioTrigger::OnDestroyed);
}

void NetworkDestroyAudioTrigger::OnDestroyed() { Activate(); }

void NetworkDestroyAudioTrigger::WhenDestroyed() {
    if (networkComponent) networkComponent->OnNetworkDestroyed.Remove(this, &NetworkDestroyAudioTrigger::OnDestroyed);
}

void AudioLoopMoveableTrigger::Describe(Fields& f) {
    BaseAudioTrigger::Describe(f);
    f("spawnableMultipleObjectSpawner", spawnableMultipleObjectSpawner);
    f("objectLinePointsEnviromentAimer", objectLinePointsEnviromentAimer);
    f("unlinkParent", unlinkParent);
}

void AudioLoopMoveableTrigger::WhenStarted() {
    cachedTransform = GetTransform();
    const Ref<Transform> parent = cachedTransform->Parent();
    // Whatever content leaves unnamed is searched for on the parent, not beside the trigger. If
    // either is still missing the row cannot be measured, and the trigger turns itself off without
    // playing.
    if (!spawnableMultipleObjectSpawner && parent)
        spawnableMultipleObjectSpawner = parent->Host()->FindComponent<SpawnableMultipleObjectSpawner>();
    if (!objectLinePointsEnviromentAimer && parent)
        objectLinePointsEnviromentAimer = parent->Host()->FindComponent<SpawnableObjectLinePointsEnvironmentAimer>();
    if (!spawnableMultipleObjectSpawner || !objectLinePointsEnviromentAimer) return SetEnabled(false);

    startPosition = cachedTransform->Position();
    spawnDelay = spawnableMultipleObjectSpawner->spawnDelay.baseValue;
    objectScale = spawnableMultipleObjectSpawner->objectsScale.baseValue;
    distanceBetweenPoints = objectLinePointsEnviromentAimer->distanceBetweenPoints.baseValue;
    pointsCount = float(objectLinePointsEnviromentAimer->pointsCount.baseValue);
    if (unlinkParent) Host()->SetParent(nullptr);

    // The row is n objects and the n - 1 gaps between them: 5 objects of scale 2 with gaps of 1
    // make 5 * 2 + 4 * 1 = 14. With a spawnDelay of 0.5 it takes 2.5 to lay, so the speed is 14 /
    // 2.5 * 0.8 = 4.48, and the loop travels for 3.125, a quarter longer than the laying.
    const float n = pointsCount;
    targetDistance = n * objectScale + (n - 1) * distanceBetweenPoints;
    // A row laid all at once is crossed in a moment.
    targetSpeed = targetDistance / std::max(n * spawnDelay, 0.01f) * 0.8f;
    Activate();
    isInitiliazed = true;
}

void AudioLoopMoveableTrigger::Update() {
    if (!isInitiliazed) return;
    // Measures the straight line from the start, so the last step can carry the object past the
    // end by up to one frame's travel.
    if (Distance(startPosition, cachedTransform->Position()) < targetDistance) {
        cachedTransform->SetPosition(cachedTransform->Position() +
                                     cachedTransform->Forward() * (targetSpeed * Time::Delta()));
        return;
    }
    ForceStop();
    // Cleared so that a further Update cannot run this ending twice. A host taken off its parent
    // no longer goes away with it, so it is destroyed from here.
    isInitiliazed = false;
    if (unlinkParent) Host()->Destroy(1);
    SetEnabled(false);
}

} // namespace Torvane
