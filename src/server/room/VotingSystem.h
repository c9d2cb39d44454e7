#pragma once

#include "server/Forward.h"

#include <mutex>
#include <set>
#include <vector>

namespace Torvane::InstanceServer {

// One open vote: who took part, and since when.
struct Voting {
    double startVotingTime = 0;
    std::set<int> votedPlayers;

    int VoteCount() const { return int(votedPlayers.size()); }
    // Each player counts once.
    void Vote(int playerNetId) { votedPlayers.insert(playerNetId); }
};

struct WeaponVoting : Voting {
    int ownerId = 0, weaponId = 0, bulletId = 0, targetId = 0;

    bool IsAbout(const WeaponVoting& other) const {
        return ownerId == other.ownerId && weaponId == other.weaponId && bulletId == other.bulletId &&
               targetId == other.targetId;
    }
};

struct SpeedHackVoting : Voting {
    int cheaterPlayerNetId = 0;

    bool IsAbout(const SpeedHackVoting& other) const { return cheaterPlayerNetId == other.cheaterPlayerNetId; }
};

struct WallHackVoting : Voting {
    int cheaterPlayersNetId = 0;

    bool IsAbout(const WallHackVoting& other) const { return cheaterPlayersNetId == other.cheaterPlayersNetId; }
};

// Lets the players of a room confirm a weapon hit, or agree that somebody cheats. Half of them decide, and they have
// one second. No message feeds it yet, so it only expires votes. It is on the server timer while its room lives.
class VotingSystem {
public:
    static constexpr double VotingSeconds = 1;

    explicit VotingSystem(const Logic::Room& currentRoom) : currentRoom(currentRoom) {}

    void TakePartInWeaponVoting(int playerNetId, int ownerId, int weaponId, int bulletId, int targetId);
    void TakePartInSpeedHackVoting(int playerNetId, int cheaterPlayerNetId);
    void TakePartInWallHackVoting(int playerNetId, int cheaterPlayerNetId);

    // Drops the votes that have run out of time; for a weapon hit, the room is told of the rejection.
    void OnTimerTick();

    // Each tells every player of the room.
    void SendConfirmWeaponHit(const WeaponVoting& vote) const;
    void SendRejectWeaponHit(const WeaponVoting& vote) const;
    void SendSpeedHackReport(int cheater) const;
    void SendWallHackReport(int cheater) const;

private:
    // Opens a vote, or counts the player in an open one; true when that confirms it, which closes it.
    template <class Kind> bool TakePart(std::vector<Kind>& votings, Kind subject, int playerNetId, Kind& confirmed);
    template <class Kind> std::vector<Kind> TakeExpired(std::vector<Kind>& votings, std::mutex& locker);

    const Logic::Room& currentRoom;
    std::mutex weaponVotingLocker, speedHackVotingLocker, wallHackVotingLocker;
    std::vector<WeaponVoting> weaponHackVotings;
    std::vector<SpeedHackVoting> speedHackVotings;
    std::vector<WallHackVoting> wallHackVotings;
};

} // namespace Torvane::InstanceServer
