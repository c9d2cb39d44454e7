/*
 * Lets the players of a room decide together on weapon hits and on reports of speed and wall
 * hacks. The first vote on a subject opens a voting, and later ones join it until enough have come
 * or the timer finds it too old. Each kind has its own list and lock, so the kinds do not hold
 * each other up. Results are sent to the whole room after the lock is released.
 */
#include "server/room/VotingSystem.h"

#include "engine/core/Clock.h"
#include "net/transport/protocol/EventKey.h"
#include "server/room/Room.h"

namespace Torvane::InstanceServer {
namespace {

EventDictionary WeaponHitData(const WeaponVoting& vote) {
    // Confirmation and rejection carry the same four fields, so a client can match either to the
    // hit it is about.
    return {{EventKey::OwnerId, vote.ownerId},
            {EventKey::PlayerId, vote.targetId},
            {EventKey::WeaponId, vote.weaponId},
            {EventKey::ProjectileId, vote.bulletId}};
}

} // namespace

// The caller must hold the lock of the list. The confirmed voting is moved out and erased, so it
// is reported once; on false, confirmed is left untouched.
template <class Kind>
bool VotingSystem::TakePart(std::vector<Kind>& votings, Kind subject, int playerNetId, Kind& confirmed) {
    const auto open = std::ranges::find_if(votings, [&](const Kind& voting) { return voting.IsAbout(subject); });
    // The opening vote never confirms, however small the room.
    if (open == votings.end()) {
        // Set by the opening vote alone, so later votes do not prolong the voting.
        subject.startVotingTime = Clock::Seconds();
        subject.Vote(playerNetId);
        votings.push_back(std::move(subject));
        return false;
    }
    open->Vote(playerNetId);
    // Half of those present, rounded down and counting the master client: 2 votes confirm in a
    // room of 5, and 5 in a room of 11. The size is read anew at each vote, so the threshold moves
    // as players come and go.
    if (open->VoteCount() < int(currentRoom.Players()->size()) / 2) return false;
    confirmed = std::move(*open);
    votings.erase(open);
    return true;
}

void VotingSystem::TakePartInWeaponVoting(int playerNetId, int ownerId, int weaponId, int bulletId, int targetId) {
    WeaponVoting subject, confirmed;
    subject.ownerId = ownerId;
    subject.weaponId = weaponId;
    subject.bulletId = bulletId;
    subject.targetId = targetId;
    std::unique_lock lock(weaponVotingLocker);
    if (!TakePart(weaponHackVotings, subject, playerNetId, confirmed)) return;
    lock.unlock();
    SendConfirmWeaponHit(confirmed);
}

void VotingSystem::TakePartInSpeedHackVoting(int playerNetId, int cheaterPlayerNetId) {
    SpeedHackVoting subject, confirmed;
    subject.cheaterPlayerNetId = cheaterPlayerNetId;
    std::unique_lock lock(speedHackVotingLocker);
    if (!TakePart(speedHackVotings, subject, playerNetId, confirmed)) return;
    lock.unlock();
    SendSpeedHackReport(confirmed.cheaterPlayerNetId);
}

void VotingSystem::TakePartInWallHackVoting(int playerNetId, int cheaterPlayerNetId) {
    WallHackVoting subject, confirmed;
    subject.cheaterPlayersNetId = cheaterPlayerNetId;
    std::unique_lock lock(wallHackVotingLocker);
    if (!TakePart(wallHackVotings, subject, playerNetId, confirmed)) return;
    lock.unlock();
    SendWallHackReport(confirmed.cheaterPlayersNetId);
}

template <class Kind> std::vector<Kind> VotingSystem::TakeExpired(std::vector<Kind>& votings, std::mutex& locker) {
    // Read before waiting for the lock. A voting opened during that wait has a later start, gives
    // a negative age and stays.
    const double now = Clock::Seconds();
    const std::scoped_lock lock(locker);
    std::vector<Kind> expired;
    std::erase_if(votings, [&](Kind& voting) {
        // A voting that is exactly VotingSeconds old has expired.
        if (now - voting.startVotingTime < VotingSeconds) return false;
        expired.push_back(std::move(voting));
        return true;
    });
    return expired;
}

// The three kinds run one after another on the timer's thread; only weapon hits are answered.
void VotingSystem::OnTimerTick() {
    // The lock is free again once TakeExpired returns, so voters do not wait for these sends.
    for (const WeaponVoting& vote : TakeExpired(weaponHackVotings, weaponVotingLocker)) SendRejectWeaponHit(vote);
    // Expired reports are dropped without a word to the players; a later accusation opens a new
    // voting from its first vote.
    TakeExpired(speedHackVotings, speedHackVotingLocker);
    TakeExpired(wallHackVotings, wallHackVotingLocker);
}

void VotingSystem::SendConfirmWeaponHit(const WeaponVoting& vote) const {
    currentRoom.SendToAll(MessageContentCode::WeaponHit, WeaponHitData(vote));
}

void VotingSystem::SendRejectWeaponHit(const WeaponVoting& vote) const {
    currentRoom.SendToAll(MessageContentCode::RejectWeaponHit, WeaponHitData(vote));
}

void VotingSystem::SendSpeedHackReport(int cheater) const {
    currentRoom.SendToAll(MessageContentCode::SpeedHackReport, {{EventKey::PlayerId, cheater}});
}

void VotingSystem::SendWallHackReport(int cheater) const {
    currentRoom.SendToAll(MessageContentCode::WallHackReport, {{EventKey::PlayerId, cheater}});
}

} // namespace Torvane::InstanceServer
