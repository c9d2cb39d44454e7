/*
 * Sets the squad limits and spreads squadless players over the squads. The limiter writes its
 * values into the squad manager's configs, which the balancer and the squads then read. The
 * balancer creates the minimum squads once the game mode exists, fills them when the game prepares
 * to start, and from then on places players as they spawn. Placement changes only the local
 * squads, so each pass ends by sending the whole squad list to the other peers.
 */
#include "match/squads/SquadBalancing.h"

#include "actors/BaseController.h"
#include "engine/core/Log.h"
#include "foundation/DebugUtils.h"
#include "foundation/ids/CustomParameters.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/session/InstanceServerClient.h"
#include "net/replication/session/Room.h"

#include <algorithm>

namespace Torvane {

REGISTER(SquadLimiter);
REGISTER(AutoSquadBalancer);

namespace {

void Cyan(const std::string& text) { Log::Info(DebugUtils::AddColorTag(text, Colors::Cyan)); }

} // namespace

void SquadLimiter::Describe(Fields& f) {
    f("squadsCountLimit", squadsCountLimit);
    f("overrideSquadMembersLimit", overrideSquadMembersLimit);
    f("squadMembersLimit", squadMembersLimit);
    f("lockSquadDuringGameSession", lockSquadDuringGameSession);
}

// At the start rather than at creation, so that the registry exists whatever the order of the scene's objects.
void SquadLimiter::WhenStarted() {
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return;
    // The tuned number must lie within 0 to 255, because the cast keeps only the low byte: 260
    // would become 4.
    squads->configs.squadCountLimit = uint8_t(squadsCountLimit.value);
    squads->configs.lockSquadInGameSession = lockSquadDuringGameSession;
    squads->configs.squadMembersLimit = GetSquadMembersLimit();
}

// The room's own limit applies unless the override is on. If the client, the room or the property
// is missing, an error is logged and the tuned value is used, 4 by default.
uint8_t SquadLimiter::GetSquadMembersLimit() const {
    if (!overrideSquadMembersLimit) {
        const Ref<NetworkApi::InstanceServerClient> client = NetworkApi::InstanceServerClient::Instance();
        const auto room = client ? client->GetRoom() : nullptr;
        const auto info = room ? room->GetRoomInfo() : nullptr;
        const auto key = ByteKey(RoomCustomParameter::SquadLimit);
        if (info && info->customParameters.ContainsKey(key)) return info->customParameters.Get<uint8_t>(key);
        Log::Error("SquadMembersLimit room property not found!");
    }
    return uint8_t(squadMembersLimit.value);
}

void AutoSquadBalancer::Describe(Fields& f) {
    f("allowAutoSquad", allowAutoSquad);
    f("allowJoinToFullSquad", allowJoinToFullSquad);
    f("minSquadCount", minSquadCount);
}

void AutoSquadBalancer::WhenCreated() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameModeInstantiated.WaitEvent(this, &AutoSquadBalancer::OnGameModeInstantiated);
        modes->onPrepareForGameStart.WaitEvent(this, &AutoSquadBalancer::OnPrepareForGameStart);
    }
    if (const Ref<PlayerManager> players = MatchPlayers())
        players->PlayerSpawned.Add(this, &AutoSquadBalancer::OnPlayerSpawned);
}

// Undoes the subscriptions of WhenCreated, testing each manager again since it may be gone by now.
void AutoSquadBalancer::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameModeInstantiated.StopWaitEvent(this, &AutoSquadBalancer::OnGameModeInstantiated);
        modes->onPrepareForGameStart.StopWaitEvent(this, &AutoSquadBalancer::OnPrepareForGameStart);
    }
    if (const Ref<PlayerManager> players = MatchPlayers()) players->PlayerSpawned.RemoveAll(this);
}

void AutoSquadBalancer::OnGameModeInstantiated() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.StopWaitEvent(this, &AutoSquadBalancer::OnGameModeInstantiated);
    // The wait is ended first, so the minimum squads are made once and not again for a later
    // signal.
    CreateMinSquadCount();
}

// Passing false keeps these squads registered while they are empty, which they are until players
// are placed. A minimum of 2 on an empty registry gives squads 0 and 1.
void AutoSquadBalancer::CreateMinSquadCount() {
    if (const Ref<SquadManager> squads = MatchSquads())
        for (int i = 0; i < minSquadCount; ++i) squads->InternalCreateSquad(false);
}

void AutoSquadBalancer::OnPrepareForGameStart() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameStart.StopWaitEvent(this, &AutoSquadBalancer::OnPrepareForGameStart);
    // Only the peer with execution permission distributes players; the others receive the result
    // through the squad list.
    if (HasExecutionPermission() && allowAutoSquad) AutoSquadPlayers();
}

// Players already in a squad stay where they are. With two empty squads and four squadless humans,
// each goes to the smaller squad in turn, which ends in two and two.
void AutoSquadBalancer::AutoSquadPlayers() {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<SquadManager> squads = MatchSquads();
    if (!players || !squads) return;
    for (const auto& [netId, player] : players->players)
        if (player && player->squadMember && !player->squadMember->IsInSquad()) AddSquadlessMemberToSquad(player);
    // One update after the loop covers every placement, as AddMember itself sends nothing.
    squads->ForceUpdateSquadInfo();
}

void AutoSquadBalancer::OnPlayerSpawned(Ref<BaseController> player) {
    const Ref<GameModeManager> modes = MatchModes();
    if (!HasExecutionPermission() || !allowAutoSquad || !modes) return;
    // Before the preparation signal nothing is done here, because the pass at that signal picks up
    // everyone who has spawned so far.
    if (!modes->onPrepareForGameStart.IsEventCaused() && !modes->IsInGame()) return;
    if (!player || !player->squadMember || player->squadMember->IsInSquad()) return;
    Cyan("[AutoSquadBalancer] Add late player squad-less to squad!");
    AddSquadlessMemberToSquad(player);
    if (const Ref<SquadManager> squads = MatchSquads()) squads->ForceUpdateSquadInfo();
}

// The player, its squad member and its actor must exist; both callers test the first two. If no
// squad can be found or created, the player stays squadless.
void AutoSquadBalancer::AddSquadlessMemberToSquad(Ref<BaseController> player) {
    const bool isBot = player->Actor()->IsBot();
    Cyan(fmt::format("[Auto squad] auto add player [{0}][isBot: {1}] to squad!", player->Name(), isBot));
    if (const Ref<Squad> squad = FindSuitableSquadForSquadlessMember(isBot)) squad->AddMember(player->squadMember);
}

// Tries the choices in a fixed order: a new squad while there are fewer than the minimum, then the
// smallest squad with room, then a new one below the count limit, then the smallest full squad if
// allowed, and finally a new squad beyond the limit. Null comes back only without a manager or
// when a new squad can't be registered.
Ref<Squad> AutoSquadBalancer::FindSuitableSquadForSquadlessMember(bool forBot) {
    const Ref<SquadManager> squads = MatchSquads();
    if (!squads) return nullptr;
    const auto ordered = [&](bool fullToo, bool byHumans) {
        std::vector<Ref<Squad>> candidates;
        for (const auto& [id, squad] : squads->Squads())
            if (fullToo || !squad->IsFull()) candidates.push_back(squad.get());
        // Size decides first. For a human, equal sizes are split by human count: of two squads of
        // three, one with a single human goes before one with two. For a bot such a tie keeps the
        // registry's order, which the stable sort preserves.
        std::ranges::stable_sort(candidates, [byHumans](const Ref<Squad>& a, const Ref<Squad>& b) {
            if (a->Members().size() != b->Members().size()) return a->Members().size() < b->Members().size();
            return byHumans && a->NonBotMembersCount() < b->NonBotMembersCount();
        });
        return candidates;
    };
    if (int(squads->Squads().size()) < minSquadCount) {
        Cyan("[Auto squad] Squad count is less then min count. Create new one!");
        // Squads made here go again when their last member leaves. Being empty at first does no
        // harm, because the emptiness event is raised only by a removal.
        return squads->InternalCreateSquad(true);
    }
    Cyan("[Auto squad] Try find not full squad!");
    if (const auto candidates = ordered(false, !forBot); !candidates.empty()) {
        Cyan("[Auto squad] Select not full squad with least members count!");
        return candidates.front();
    }
    Cyan("[Auto squad] Empty squad not founded! Try create new squad!");
    if (squads->Squads().size() < squads->configs.squadCountLimit) {
        Cyan("[Auto squad] Squad count is less then max count. Create new one!");
        return squads->InternalCreateSquad(true);
    }
    Log::Warning("[Auto squad] Squad count is max!");
    if (allowJoinToFullSquad) {
        Cyan("[Auto squad] Try join to full squad!");
        if (const auto all = ordered(true, !forBot); !all.empty()) {
            Cyan("[Auto squad] Select full squad with least members count!");
            return all.front();
        }
    }
    Log::Warning("[Auto squad] Suitable squad not founded! Create new squad over squad count limit!");
    return squads->InternalCreateSquad(true);
}

} // namespace Torvane
