#pragma once

#include "net/transport/serialization/TaggedValue.h"
#include "server/Forward.h"

#include <set>
#include <vector>

namespace Torvane::InstanceServer {

// Lets the players of a room confirm a weapon hit, or agree that somebody cheats. Half of them decide, and they have
// one second. It is ticked by its room, and so ends with it.
class VotingSystem {
public:
    explicit VotingSystem(const Logic::Room& currentRoom) : currentRoom(currentRoom) {}

    void TakePartInWeaponVoting(int playerNetId, int ownerId, int weaponId, int bulletId, int targetId);
    void TakePartInSpeedHackVoting(int playerNetId, int cheaterPlayerNetId);
    void TakePartInWallHackVoting(int playerNetId, int cheaterPlayerNetId);

    // Drops the votes that have run out of time; for a weapon hit, the room is told of the rejection.
    void OnTimerTick();

private:
    // An open vote is known by the message that would confirm it.
    struct Voting {
        MessageContentCode confirmation;
        EventDictionary subject;
        double startVotingTime;
        std::set<int> votedPlayers;
    };

    void Vote(int playerNetId, MessageContentCode confirmation, const EventDictionary& subject);

    const Logic::Room& currentRoom;
    std::vector<Voting> votings;
};

} // namespace Torvane::InstanceServer
