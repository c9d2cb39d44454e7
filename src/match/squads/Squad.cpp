/*
 * Keeps the membership of one squad and turns what happens to its members into squad events.
 * Joining by net id goes through the player registry to the member overload, which stores the
 * member, hooks its actor, health and mark, and gives it a colour; removal undoes this and reports
 * when nobody is left. The set answers membership questions while the list keeps join order, so
 * both must change together. Squads also convert to and from a network record, and a colour
 * library maps colour ids to colours.
 */
#include "match/squads/Squad.h"

#include "actors/BaseController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "match/MatchHubs.h"
#include "match/players/PlayerManager.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/values/NetData.h"

namespace Torvane {

REGISTER(SquadColorsLibrary);

namespace {

Ref<SquadMember> RegisteredMember(int netId) {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<BaseController> player = players ? players->players.ValueOr(netId) : nullptr;
    return player ? player->squadMember : nullptr;
}

} // namespace

// Without a squad manager the limit comes from a default-built config. With a limit of 4, three
// members leave room and four or more count as full.
bool Squad::IsFull() const {
    const Ref<SquadManager> manager = MatchSquads();
    return members.size() >= (manager ? manager->configs.squadMembersLimit : SquadManagerConfigs().squadMembersLimit);
}

uint8_t Squad::AliveMembers() const {
    int alive = 0;
    for (const Ref<SquadMember>& member : members) {
        Ref<Health> health;
        alive += member && member->TryGetActorComponent(health) && health->IsAlive();
    }
    // The cap stops the byte from wrapping: 256 living members would otherwise become 0, and
    // IsAlive would report a dead squad.
    return uint8_t(std::min(alive, 255));
}

uint8_t Squad::NonBotMembersCount() const {
    int count = 0;
    for (const Ref<SquadMember>& member : members) count += member && !member->Actor()->IsBot();
    return uint8_t(std::min(count, 255));
}

Ref<SquadMember> Squad::AddMember(int memberNetId) {
    const Ref<SquadMember> member = RegisteredMember(memberNetId);
    if (!member) {
        Log::Warning("Member [{0}] not founded in PlayerManager!", memberNetId);
        return nullptr;
    }
    return AddMember(member);
}

// The member must not be null and must have an actor. No size limit is applied here; callers test
// it first, and the balancer relies on being able to overfill a squad.
Ref<SquadMember> Squad::AddMember(Ref<SquadMember> member) {
    // Returning early keeps a repeated join from hooking the same events twice.
    if (members.contains(member)) {
        Log::Warning("Member [{0}] already in squad [{1}]", member->NetId(), id);
        return member;
    }
    members.insert(member);
    membersList.push_back(member);
    member->Actor()->Destroyed.Add(this, [this](Ref<ActorEntity> actor) { RemoveMember(actor); });
    member->SetColorId(AllocateFreeSquadColor());
    Ref<Health> health;
    if (member->TryGetActorComponent(health)) health->Died.Add(this, &Squad::OnMemberDied);
    member->OnMarkSet.Add(this, &Squad::OnMarkSet);
    // Raised last, so that listeners find the member in both containers, hooked and coloured.
    MemberJoined(this, member);
    return member;
}

// Gives the lowest id that no member holds. AddMember inserts the newcomer first, so its own
// current colour counts as held: a newcomer at 0 joining members with 1 and 2 gets 3.
uint8_t Squad::AllocateFreeSquadColor() const {
    for (int colorId = 0; colorId < 255; ++colorId) {
        const bool held = std::ranges::any_of(
            members, [&](const Ref<SquadMember>& member) { return member && member->PlayerColorId() == colorId; });
        if (!held) return uint8_t(colorId);
    }
    Log::Warning("Empty color ids in squad [{0}] ended! Return duplicate color id!", id);
    return 255;
}

void Squad::Unhook(Ref<SquadMember> member) {
    if (!member) return;
    if (const Ref<ActorEntity> actor = member->Actor()) actor->Destroyed.RemoveAll(this);
    member->OnMarkSet.RemoveAll(this);
    Ref<Health> health;
    if (member->TryGetActorComponent(health)) health->Died.RemoveAll(this);
}

void Squad::RemoveMember(Ref<SquadMember> member) {
    if (member) {
        // Colour 0 marks an actor without a squad.
        member->SetColorId(0);
        Unhook(member);
    }
    // Listeners run while the list still holds the member, though the set no longer does.
    if (members.erase(member)) MemberLeaved(this, member);
    std::erase(membersList, member);
    // Must stay the last step, because a handler may drop the squad from its registry.
    if (members.empty()) BecameEmpty(this);
}

void Squad::RemoveMember(int memberNetId) {
    const Ref<SquadMember> member = RegisteredMember(memberNetId);
    if (!member) return Log::Warning("Member [{0}] not founded in PlayerManager!", memberNetId);
    RemoveMember(member);
}

// Returns straight after the removal, since that changes the list being walked.
void Squad::RemoveMember(Ref<ActorEntity> memberActor) {
    // The actor is going: find its member among ours, whatever the registry still holds.
    for (const Ref<SquadMember>& member : membersList)
        if (member && member->Actor() == memberActor) return RemoveMember(member);
}

bool Squad::IsSquadMember(int netIdToCheck) const {
    const Ref<SquadMember> member = RegisteredMember(netIdToCheck);
    return member && members.contains(member);
}

void Squad::DetachFromMembers() {
    for (const Ref<SquadMember>& member : membersList) Unhook(member);
}

void Squad::OnMemberDied(Ref<Health> target, Shared<ImpactSource>) {
    Ref<SquadMember> member;
    if (target && target->TryGetActorComponent(member)) MemberDied(this, member);
}

// Players without a view or an owner are passed over when the receivers are gathered.
void Squad::OnMarkSet(Ref<SquadMember> member, bool isActive, Vector3 position) {
    const Ref<PlayerManager> players = MatchPlayers();
    const Ref<SquadManager> manager = MatchSquads();
    if (!players || !manager) return;
    std::vector<Shared<NetworkPlayer>> targets;
    for (const auto& [netId, player] : players->players)
        if (player && netId != member->NetId())
            if (const Ref<NetworkView> view = player->NetworkViewObserver())
                if (Shared<NetworkPlayer> owner = view->Owner()) targets.push_back(std::move(owner));
    manager->SetMark(targets, member->NetId(), isActive, position);
}

TaggedValue SquadNetData::ToNetData() const { return PackList(squadId, memberIds, colorIds, destroyIfEmpty); }

SquadNetData SquadNetData::FromNetData(const TaggedValue& data) {
    SquadNetData record;
    // The order of fields here must match the one packed in ToNetData.
    std::tie(record.squadId, record.memberIds, record.colorIds, record.destroyIfEmpty) =
        UnpackList<uint8_t, std::vector<int>, std::vector<uint8_t>, bool>(data);
    return record;
}

SquadNetData Squad::NetData() const {
    SquadNetData record{id, {}, {}, destroyIfEmpty};
    for (const Ref<SquadMember>& member : membersList) {
        if (!member) continue;
        record.memberIds.push_back(member->NetId());
        record.colorIds.push_back(member->PlayerColorId());
    }
    return record;
}

Shared<Squad> Squad::FromNetData(const SquadNetData& record) {
    // Each member takes the colour at its own index, so a shorter colour list would be read past
    // its end; surplus colours are ignored.
    if (record.colorIds.size() < record.memberIds.size()) {
        Log::Warning("[Squad] Drop the record of squad [{0}]: {1} members, {2} colours", record.squadId,
                     record.memberIds.size(), record.colorIds.size());
        return nullptr;
    }
    // Adding members hooks this new squad to them at once, so whoever discards it must call
    // DetachFromMembers. Unregistered ids are skipped without shifting the colours of the rest,
    // and the recorded colour replaces the one AddMember chose.
    auto squad = MakeShared<Squad>(record.squadId);
    squad->destroyIfEmpty = record.destroyIfEmpty;
    for (size_t i = 0; i < record.memberIds.size(); ++i)
        if (const Ref<SquadMember> member = squad->AddMember(record.memberIds[i]))
            member->SetColorId(record.colorIds[i]);
    return squad;
}

void SquadColorsLibrary::Describe(Fields& f) { f("colors", colors); }

void SquadColorsLibrary::Init() {
    squadColors.clear();
    // Ids are bytes, so entry 256 would wrap round and overwrite colour 0.
    for (size_t i = 0; i < colors.size() && i < 256; ++i) squadColors[uint8_t(i)] = colors[i];
}

Color SquadColorsLibrary::GetColor(uint8_t colorId) const {
    const auto found = squadColors.find(colorId);
    if (found != squadColors.end()) return found->second;
    Log::Info("Color with id {0} not founded!", colorId);
    return Colors::Green;
}

} // namespace Torvane
