#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/maths/Color.h"
#include "net/transport/serialization/TaggedValue.h"

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

namespace Torvane {

class ActorEntity;
class Health;
class ImpactSource;
class SquadMember;

// One squad as the squad manager's calls carry it: its id, its members' net ids, their colours in the same order,
// and whether it goes once empty.
struct SquadNetData {
    uint8_t squadId = 0;
    std::vector<int> memberIds;
    std::vector<uint8_t> colorIds;
    bool destroyIfEmpty = false;

    TaggedValue ToNetData() const;
    // Throws a protocol error for a record of another shape.
    static SquadNetData FromNetData(const TaggedValue& data);
};

// A group of players and bots on one side of a match. Its registry creates, replicates and drops it.
class Squad : public Object {
public:
    Event<Ref<Squad>, Ref<SquadMember>> MemberJoined, MemberLeaved, MemberDied;
    Event<Ref<Squad>> BecameEmpty;
    // Dropped by its registry once empty.
    bool destroyIfEmpty = true;
    // The same members as the set, in the order in which they joined.
    std::vector<Ref<SquadMember>> membersList;

    explicit Squad(uint8_t id) : id(id) {}

    uint8_t Id() const { return id; }
    const std::unordered_set<Ref<SquadMember>>& Members() const { return members; }
    bool IsFull() const;
    uint8_t AliveMembers() const;
    bool IsAlive() const { return AliveMembers() > 0; }
    uint8_t NonBotMembersCount() const;

    // Null, after a warning, for a net id that is no registered player.
    Ref<SquadMember> AddMember(int memberNetId);
    Ref<SquadMember> AddMember(Ref<SquadMember> squadMember);
    void RemoveMember(Ref<SquadMember> squadMember);
    void RemoveMember(int memberNetId);
    void RemoveMember(Ref<ActorEntity> memberActor);
    bool IsSquadMember(Ref<SquadMember> squadMember) const { return members.contains(squadMember); }
    bool IsSquadMember(int netIdToCheck) const;
    // Unhooks the squad from every member's actor, health and mark, so that it relays nothing more.
    void DetachFromMembers();

    SquadNetData NetData() const;
    TaggedValue ToNetData() const { return NetData().ToNetData(); }
    // Null for a record that gives fewer colours than members.
    static Shared<Squad> FromNetData(const SquadNetData& record);
    // Throws as the record's reading does for one that is malformed.
    static Shared<Squad> FromNetData(const TaggedValue& data) { return FromNetData(SquadNetData::FromNetData(data)); }

private:
    uint8_t AllocateFreeSquadColor() const;
    void Unhook(Ref<SquadMember> member);
    void OnMemberDied(Ref<Health> target, Shared<ImpactSource> killer);
    void OnMarkSet(Ref<SquadMember> member, bool isActive, Vector3 position);

    uint8_t id;
    std::unordered_set<Ref<SquadMember>> members;
};

// The colours of squad members by id; id 0 is that of squadless actors.
class SquadColorsLibrary : public Asset {
public:
    std::vector<Color> colors;

    void Describe(Fields& f) override;
    void Init();
    // Green, after a message, for an id that it lacks.
    Color GetColor(uint8_t colorId) const;

private:
    std::map<uint8_t, Color> squadColors;
};

} // namespace Torvane
