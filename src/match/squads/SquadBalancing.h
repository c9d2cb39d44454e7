#pragma once

#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkBehaviour.h"

namespace Torvane {

class BaseController;
class Squad;

// Sets the squad registry's limits from tuning and from the room when the battle scene loads.
class SquadLimiter : public Component {
public:
    RemoteSettableInt squadsCountLimit{"squads_count_limit", 16};
    RemoteSettableBool overrideSquadMembersLimit{"override_squad_members_limit", false};
    RemoteSettableInt squadMembersLimit{"squad_members_limit", 4};
    RemoteSettableBool lockSquadDuringGameSession{"lock_squad_in_game_session", true};

    void Describe(Fields& f) override;
    uint8_t GetSquadMembersLimit() const;

private:
    void WhenStarted() override;
};

// Makes the minimum squads, puts every squadless player into a squad before the start, and places late arrivals.
class AutoSquadBalancer : public NetworkBehaviour {
public:
    RemoteSettableBool allowAutoSquad{"allow_auto_squad", true};
    RemoteSettableBool allowJoinToFullSquad{"allow_join_to_full_squad", true};
    RemoteSettableInt minSquadCount{"min_squad_count", 2};

    void Describe(Fields& f) override;

    void CreateMinSquadCount();
    void AutoSquadPlayers();
    void OnPlayerSpawned(Ref<BaseController> player);
    void AddSquadlessMemberToSquad(Ref<BaseController> player);
    Ref<Squad> FindSuitableSquadForSquadlessMember(bool forBot);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnGameModeInstantiated();
    void OnPrepareForGameStart();
};

} // namespace Torvane
