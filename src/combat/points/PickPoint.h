#pragma once

#include "combat/impacts/Impact.h"
#include "engine/physics/PhysicsListeners.h"
#include "foundation/ids/GameModeType.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <vector>

namespace Torvane {

class Collider;
class EffectBase;
class EffectReceiver;
class Health;
class MeshRenderer;
class PlayerController;
class PlayerSpellController;

// A spot of a map that gives effects to whoever walks in, and comes back after a while. The master client decides
// every pick, so that two who enter at once cannot both take it; the others only show its state.
class PickPoint : public Component, public TriggerListener {
public:
    Event<Ref<PickPoint>> Picked, Recovered, Destroyed;
    std::vector<GameModeType> availableIn;
    int pointId = 0;
    RemoteSettableFloat recovery{"recovery", 10};
    RemoteSettableBool enableAoe{"enable_aoe", true};
    RemoteSettableFloat radius{"radius", 5};
    RemoteSettableFloat delay{"delay", 1};
    std::vector<Ref<EffectBase>> effects;
    std::vector<Ref<MeshRenderer>> meshes;

    void Describe(Fields& f) override;
    bool IsActive() const { return isActive; }

    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

    // On the master client, for a call from the peer that owns the picker.
    void HandlePick(Ref<EffectReceiver> picker);
    void Deactivate();
    void Recover();
    void SetMasterState(bool active);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    // The own actor that has just entered or left, and whether it may ask.
    virtual void OnOwnActorEntered(Ref<EffectReceiver> receiver);
    virtual void OnOwnActorExited(Ref<EffectReceiver>) {}
    void AskToPick(const Ref<EffectReceiver>& receiver) const;

private:
    void OnLocalPlayerSpawned(Ref<PlayerController> player);
    void OnGameModeInstantiated();
    void ShowMeshes(bool shown);
    Routine Applying(Ref<EffectReceiver> picker);
    Routine RecoveryCountdown();

    bool isActive = true;
    bool registered = false;
    RoutineHandle recoveryRoutine;
};

// Gives its effects to wounded actors: one who waits in it is healed again each time it returns, and one who is
// hit while standing in it takes it at once.
class HealPoint : public PickPoint {
public:
    Ref<Health> currentTarget;

protected:
    void OnOwnActorEntered(Ref<EffectReceiver> receiver) override;
    void OnOwnActorExited(Ref<EffectReceiver> receiver) override;

private:
    void AskIfWounded();
    void DropTarget();

    Ref<EffectReceiver> targetReceiver;
};

// Gives its effects to actors whose ultimate is not yet charged: again each time it returns, and each time the
// ultimate is spent while they stand in it.
class ChargePoint : public PickPoint {
public:
    Ref<PlayerSpellController> currentTarget;

protected:
    void OnOwnActorEntered(Ref<EffectReceiver> receiver) override;
    void OnOwnActorExited(Ref<EffectReceiver> receiver) override;
    void WhenDestroyed() override;

private:
    void AskIfNotCharged();
    void DropTarget();

    Ref<EffectReceiver> targetReceiver;
    Ref<Health> targetHealth;
};

// The battle's table of pick points, and the calls that decide and show their picks.
class PickPointManager : public NetworkBehaviour {
public:
    std::map<int, Ref<PickPoint>> pickPoints;

    void DescribeRpcs(RpcTable& rpc) override;
    // Refuses a second point of the same id.
    bool Register(Ref<PickPoint> point);
    void Unregister(const PickPoint& point);
    static Ref<PickPointManager> Current();

    void RpcPickPoint(int pointId, int actorNetId);
    void RpcDeactivatePoint(int pointId);
    void RpcRecoveryPoint(int pointId);
    void RpcGetMasterState(int pointId, int playerNetId);
    void RpcSetMasterState(int pointId, int playerNetId, bool active);

private:
    Ref<PickPoint> FindPoint(int pointId) const;
    bool IsMasterHere() const;
};

} // namespace Torvane
