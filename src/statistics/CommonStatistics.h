#pragma once

#include "engine/core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "statistics/PlayerStatistic.h"

namespace Torvane {

class BaseController;
class Squad;
class SquadMember;

// A squad's points and the sums of its members' statistics.
class SquadStatistic : public Object {
public:
    Ref<Squad> squad;
    OrderedMap<int, Shared<PlayerStatistic>> membersStatistic;
    // No lower bound.
    float pointsCount = 0;

    Event<Ref<SquadStatistic>, Ref<Health>> Kill;
    Event<Ref<SquadStatistic>> OnPointsChanged;

    explicit SquadStatistic(Ref<Squad> squad);
    ~SquadStatistic() override;

    uint8_t SquadId() const { return squadId; }
    float SquadPointsCount() const { return pointsCount; }
    int SquadKills() const;
    float SquadDamage() const;
    int SquadDeath() const;

    void AddPoints(float value);
    void RemovePoint(float value);
    // Follows a squad that the registry made anew under the same id.
    void Rebind(Ref<Squad> newSquad);

private:
    void Listen(Ref<Squad> target);
    void StartListenMember(Ref<Squad> squad, Ref<SquadMember> member);
    void StopListenMember(Ref<Squad> squad, Ref<SquadMember> member);
    void OnMemberKill(Ref<PlayerStatistic>, Ref<Health> target) { Kill(this, target); }

    uint8_t squadId = 0;
};

// The place in team battle royale of a squad.
class SquadBattleRoyaleStatistic : public SquadStatistic {
public:
    using SquadStatistic::SquadStatistic;
    int place = 0;
};

// Every player's statistic by net id, from the game start on, and the relay of their events.
class CommonPlayerStatistic : public Component {
public:
    OrderedMap<int, Shared<PlayerStatistic>> playersStatistic;

    Event<Ref<PlayerStatistic>, Ref<Health>> KnockedOut, Kill, Assist;
    Event<Ref<PlayerStatistic>, float> PointCountChanged;
    Event<Ref<PlayerStatistic>, ImpactSourceRef> Death, KnockedOutBy;
    Event<Ref<PlayerStatistic>, Ref<Health>, const Impact&, float> DealImpact, ReceiveImpact;

    // Null, after a warning, when the local player has none.
    Shared<PlayerStatistic> LocalPlayerStatistic() const;
    // Null for a net id without a statistic.
    Shared<PlayerStatistic> Find(int netId) const { return playersStatistic.ValueOr(netId); }

    void StartCollect();
    void StopCollect();
    void StartListenPlayer(Ref<BaseController> player);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Attach(PlayerStatistic& statistic);
    void Detach(PlayerStatistic& statistic);
};

// Every squad's statistic by squad id, following squads made and dissolved during the match.
class CommonSquadStatistic : public Component {
public:
    OrderedMap<uint8_t, Shared<SquadStatistic>> squadsStatistic;
    bool isGameEnded = false;

    Event<Ref<SquadStatistic>, Ref<Health>> Kill;
    Event<Ref<SquadStatistic>> OnPointsChanged;

    // Null, after a warning, while the local player is in no squad.
    Shared<SquadStatistic> LocalPlayerSquadStatistic() const;
    // The first squad other than the local player's; found once.
    Shared<SquadStatistic> EnemySquadStatistic();
    Shared<SquadStatistic> Find(uint8_t squadId) const { return squadsStatistic.ValueOr(squadId); }

    void StartCollect();
    void StopCollect();
    void StartListenSquad(Ref<Squad> squad);
    void StopListenSquad(Ref<Squad> squad);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void RelayKill(Ref<SquadStatistic> squad, Ref<Health> target) { Kill(squad, target); }
    void RelayPoints(Ref<SquadStatistic> squad) { OnPointsChanged(squad); }

    Shared<SquadStatistic> enemySquadStatistic;
    bool collecting = false;
};

} // namespace Torvane
