#pragma once

#include "actors/ActorEntity.h"
#include "engine/maths/Color.h"
#include "engine/maths/Vector.h"

namespace Torvane {

class Squad;

// An actor's membership of a squad: the squad, a colour unique within it, and a map mark shared with the others.
class SquadMember : public ActorComponent {
public:
    Event<Ref<Squad>, Ref<SquadMember>> SquadJoined, SquadLeaved;
    // Raised where the mark is set, never where it is received.
    Event<Ref<SquadMember>, bool, Vector3> OnMarkSet;
    bool IsMark = false;
    static constexpr float sqrMarkEpsilon = 0.25f;

    Ref<Squad> GetSquad() const { return squad; }
    bool IsInSquad() const { return isInSquad; }
    uint8_t PlayerColorId() const { return playerColorId; }
    Color PlayerColor() const { return playerColor; }
    Vector3 MarkPosition() const { return markPosition; }
    // The same spot twice switches the mark off; another one moves it.
    void SetMarkPosition(Vector3 position);
    // A mark that came from another peer: no event.
    void SetMark(bool isMark, Vector3 position);
    void SetColorId(uint8_t colorId);

    void CreateSquad();
    void JoinToSquad(Ref<Squad> squadToJoin);
    void LeaveSquad();
    bool IsAlly(int netId) const;
    bool IsAlly(const INetworkIdentifiable& other) const { return IsAlly(other.NetId()); }

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void OnSquadMemberJoined(Ref<Squad> joined, Ref<SquadMember> member);
    void OnSquadMemberLeaved(Ref<Squad> left, Ref<SquadMember> member);

    Ref<Squad> squad;
    bool isInSquad = false;
    uint8_t playerColorId = 0;
    Color playerColor;
    Vector3 markPosition;
};

// The ally test of every friendly-fire, targeting and display check: only a registered player has allies.
namespace SquadUtility {

Ref<SquadMember> TryGetSquadMember(const INetworkIdentifiable& object);
bool IsAlly(const INetworkIdentifiable& first, const INetworkIdentifiable& second);
bool IsAlly(const INetworkIdentifiable& first, int secondNetId);

} // namespace SquadUtility

} // namespace Torvane
