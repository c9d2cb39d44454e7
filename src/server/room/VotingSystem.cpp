#include "server/room/VotingSystem.h"

#include "engine/core/Clock.h"
#include "net/transport/protocol/EventKey.h"
#include "server/room/Room.h"

namespace Torvane::InstanceServer {
namespace {

constexpr double VotingSeconds = 1;

} // namespace

void VotingSystem::TakePartInWeaponVoting(int playerNetId, int ownerId, int weaponId, int bulletId, int targetId) {
    Vote(playerNetId, MessageContentCode::WeaponHit,
         {{EventKey::OwnerId, ownerId},
          {EventKey::PlayerId, targetId},
          {EventKey::WeaponId, weaponId},
          {EventKey::ProjectileId, bulletId}});
}

void VotingSystem::TakePartInSpeedHackVoting(int playerNetId, int cheaterPlayerNetId) {
    Vote(playerNetId, MessageContentCode::SpeedHackReport, {{EventKey::PlayerId, cheaterPlayerNetId}});
}

void VotingSystem::TakePartInWallHackVoting(int playerNetId, int cheaterPlayerNetId) {
    Vote(playerNetId, MessageContentCode::WallHackReport, {{EventKey::PlayerId, cheaterPlayerNetId}});
}

void VotingSystem::Vote(int playerNetId, MessageContentCode confirmation, const EventDictionary& subject) {
    const auto open = std::ranges::find_if(votings, [&](const Voting& voting) {
        return voting.confirmation == confirmation && voting.subject == subject;
    });
    // The opening vote never confirms, however small the room.
    if (open == votings.end()) return votings.push_back({confirmation, subject, Clock::Seconds(), {playerNetId}});
    open->votedPlayers.insert(playerNetId);
    if (open->votedPlayers.size() < currentRoom.Players()->size() / 2) return;
    votings.erase(open);
    currentRoom.SendToAll(confirmation, subject);
}

void VotingSystem::OnTimerTick() {
    const auto hasExpired = [now = Clock::Seconds()](const Voting& voting) {
        return now - voting.startVotingTime >= VotingSeconds;
    };
    for (const Voting& voting : votings)
        if (hasExpired(voting) && voting.confirmation == MessageContentCode::WeaponHit)
            currentRoom.SendToAll(MessageContentCode::RejectWeaponHit, voting.subject);
    std::erase_if(votings, hasExpired);
}

} // namespace Torvane::InstanceServer
