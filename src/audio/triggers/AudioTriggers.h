#pragma once

#include "audio/BaseAudioFxSlot.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class NetworkComponent;
class SpawnableMultipleObjectSpawner;
class SpawnableObjectLinePointsEnvironmentAimer;

// A slot with one more list: the sounds that triggers and bindings play.
class AudioFxSlot : public BaseAudioFxSlot {
public:
    // Before the triggers beside it, which may play at their own creation.
    static constexpr int HookOrder = -1;

    std::vector<AudioFxParam> audioFxs;
    bool customRandom = false;
    bool drawGizmoOnBorn = false;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void Trigger();

protected:
    void WhenCreated() override;
};

// Plays, stops, pauses or resumes one sound of the slot beside it when something happens.
class BaseAudioTrigger : public Component {
public:
    Ref<AudioFxSlot> audioFxSlot;
    AudioTriggerType audioTriggerType = AudioTriggerType::Born;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;
    void OnValidate() override;

    virtual bool IsCulled() const { return false; }
    void Activate();
    virtual void Activate(Ref<Transform> targetTransform);
    void ForceStop();
    void Pause();
    void UnPause();

protected:
    // The slot, found beside the trigger where content names none.
    Ref<AudioFxSlot> Slot();
};

NAMED_ENUM(StartAudioTriggerCallBacks, int, FirstFrame, Creation);

class StartAudioTrigger : public BaseAudioTrigger {
public:
    using CallBacks = StartAudioTriggerCallBacks;
    CallBacks callBack = CallBacks::FirstFrame;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenStarted() override;
};

class DestroyAudioTrigger : public BaseAudioTrigger {
private:
    void WhenDestroyed() override { Activate(); }
};

// Plays at once and then again whenever its sound has ended and the period has passed.
class RepeatAudioTrigger : public BaseAudioTrigger {
public:
    RemoteSettableFloat periodicity{"repeat_sound", "periodicity", 5};

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

class GameStartAudioTrigger : public BaseAudioTrigger {
private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnGameStarted();
};

// Silent while its object is culled from this peer's view of the network.
class NetworkAudioTrigger : public BaseAudioTrigger {
public:
    Ref<NetworkComponent> networkComponent;

    void Describe(Fields& f) override;
    bool IsCulled() const override;
};

class NetworkInitAudioTrigger : public NetworkAudioTrigger {
private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnInstantiated();
};

class NetworkDestroyAudioTrigger : public NetworkAudioTrigger {
private:
    void WhenStarted() override;
    void WhenDestroyed() override;
    void OnDestroyed();
};

// A loop that travels along a row of objects as its spawner lays them, and stops at the row's end.
class AudioLoopMoveableTrigger : public BaseAudioTrigger {
public:
    Ref<SpawnableMultipleObjectSpawner> spawnableMultipleObjectSpawner;
    Ref<SpawnableObjectLinePointsEnvironmentAimer> objectLinePointsEnviromentAimer;
    bool unlinkParent = false;

    void Describe(Fields& f) override;

    float TargetDistance() const { return targetDistance; }
    float TargetSpeed() const { return targetSpeed; }

private:
    void WhenStarted() override;
    void Update() override;

    Ref<Transform> cachedTransform;
    Vector3 startPosition{0};
    float spawnDelay = 0, objectScale = 0, distanceBetweenPoints = 0, pointsCount = 0;
    float targetDistance = 0, targetSpeed = 0;
    bool isInitiliazed = false;
};

} // namespace Torvane
