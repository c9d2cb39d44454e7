#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Color.h"
#include "engine/physics/PhysicsListeners.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <unordered_set>
#include <vector>

namespace Torvane {

class CapturablePointsManager;
class ColorInstancerBase;
class Health;
class PlayerController;
class Squad;

// Which way a point's capture value moves, as the other peers see it.
NAMED_ENUM(CaptureState, int, None, Increasing, Decreasing);

// A zone of the point modes. The squad with the most players inside wins it over; an owned point gives its squad
// points at a fixed interval. The master client decides and tells the others, so that every peer keeps the same owner,
// semi-owner and capturing squad and raises the same events.
class CapturablePoint : public NetworkBehaviour, public TriggerListener {
public:
    // The squad id of "no squad" in the point's calls.
    static constexpr int NullSquadId = 228;

    int orderId = 0;
    Ref<ColorInstancerBase> targetColorInstancer;
    Color allyColor = Colors::Blue, enemyColor = Colors::Red, idleColor = Colors::White;

    Event<Ref<Squad>, Ref<CapturablePoint>> OnSquadOwnerChanged, OnSquadLostOwnership, OnSemiOwnerChanged;
    Event<Ref<Squad>> OnCapturingSquadChanged;
    Event<CaptureState> OnCapturingStateChanged;
    Event<Ref<CapturablePoint>> OnPointsCountChanged, OnLocalPlayerEntered, OnLocalPlayerLeaved;

    void Describe(Fields& f) override;
    void DescribeRpcs(RpcTable& rpc) override;

    Ref<Squad> OwnerSquad() const { return ownerSquad; }
    Ref<Squad> SemiOwnerSquad() const { return semiOwnerSquad; }
    Ref<Squad> CapturingSquad() const { return capturingSquad; }
    CaptureState State() const { return state; }
    float CapturePoints() const { return capturePoints; }
    float CapturePercentile01() const { return capturePointsLimit > 0 ? capturePoints / capturePointsLimit : 0; }
    float PointsGainCount() const;
    const std::unordered_set<Ref<PlayerController>>& CurrentPlayersOnPoint() const { return currentPlayersOnPoint; }
    bool IsStarted() const { return isStarted; }
    Color GetOwnerColor() const { return ColorOf(ownerSquad); }
    Color GetSemiOwnerColor() const { return ColorOf(semiOwnerSquad); }

    void WhenTriggerEntered(Ref<Collider> other) override;
    void WhenTriggerExited(Ref<Collider> other) override;

    void CapturingSquadChanged(uint8_t squadId);
    void ChangeSemiOwner(uint8_t squadId);
    void ChangeOwner(uint8_t squadId);
    void AddPoints(uint8_t teamId, float pointsCount);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;
    void OnSendData(NetworkDataStream& stream) override;
    void OnReceiveData(NetworkDataStream& stream) override;

    // The point's logic runs on its owner, the master client.
    bool IsMaster() const;
    bool IsFromMaster() const;
    Color ColorOf(const Ref<Squad>& squad) const;
    Ref<Squad> SquadOf(uint8_t squadId) const;
    static uint8_t IdOf(const Ref<Squad>& squad);
    void SetState(CaptureState value);
    void OnGameModeInstantiated();
    void OnGameStarted();
    void OnGameEnded();
    Routine DelayedStart();
    void Track(Ref<Squad> squad);
    void Untrack(Ref<Squad> squad);
    void Enter(Ref<PlayerController> player);
    void Leave(Ref<PlayerController> player);
    void OnPlayerDied(Ref<Health> target, ImpactSourceRef source);
    void OnOwnerLeft(Ref<PlayerController> player);
    void Recount(const Ref<PlayerController>& player, int step);
    void CaptureStep(float deltaTime);
    void PointsStep(float deltaTime);
    void SetSemiOwner(Ref<Squad> squad);
    void SetOwner(Ref<Squad> squad);
    void Recolor();

    Ref<CapturablePointsManager> capturablePointsManager;
    float capturePointsGainPerSecond = 25, capturePointsLimit = 100, squadPointAssignDelay = 1,
          squadPointAssignAmount = 1, multipleCapturedPointsCoefficient = 1;
    std::unordered_set<Ref<PlayerController>> currentPlayersOnPoint;
    // Who stood inside before the point started: they count from its start.
    std::unordered_set<Ref<PlayerController>> waitingOnPoint;
    std::vector<Ref<Squad>> squads;
    std::map<uint8_t, int> squadMembersOnPoint;
    Ref<Squad> ownerSquad, semiOwnerSquad, capturingSquad;
    float capturePoints = 0, lastCapturePoints = 0, timePassed = 0;
    bool isStarted = false;
    CaptureState state = CaptureState::None;
};

// Beside the game mode of the point modes: the points' tuning, and how many points each squad owns.
class CapturablePointsManager : public Component {
public:
    std::vector<Ref<CapturablePoint>> capturableFlags;
    // By squad id.
    std::map<uint8_t, int> pointsCapturedBySquad;
    RemoteSettableFloat capturePointsGainPerSecond{"capture_points_gain_per_second", 25};
    RemoteSettableFloat capturePointsLimit{"capture_points_limit", 100};
    RemoteSettableFloat squadPointsAssignDelay{"points_assign_delay", 1};
    RemoteSettableFloat squadPointsAssignAmount{"points_assign_amount", 1};
    RemoteSettableFloat multipleCapturedPointsCoefficient{"multiple_points_coefficient", 1};

    void Describe(Fields& f) override;

    bool SquadOwnsMoreThanOnePoint(Ref<Squad> squad) const;

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnOwnerChanged(Ref<Squad> squad, Ref<CapturablePoint> point);
    void OnLostOwnership(Ref<Squad> squad, Ref<CapturablePoint> point);
};

} // namespace Torvane
