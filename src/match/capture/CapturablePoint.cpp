/*
 * Runs the points that squads fight over and tallies how many each squad owns. Peers note which
 * players stand in the trigger, but only the master counts them by squad, picks the capturing
 * squad and moves capturePoints in Update. The master applies changes of squad and score by
 * calling a handler itself and then sends the same handler as an RPC; the capture value travels in
 * the data stream instead. A point takes its settings once the game mode exists and begins to work
 * one second after the game starts. The manager listens to the points' ownership events, and its
 * tally scales the score they pay.
 */
#include "match/capture/CapturablePoint.h"

#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "match/players/PlayerManager.h"
#include "match/squads/Squad.h"
#include "match/squads/SquadManager.h"
#include "match/squads/SquadMember.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/values/NetworkDataStream.h"
#include "statistics/CommonStatistics.h"
#include "vfx/materials/Instancers.h"

#include <cmath>

namespace Torvane {

REGISTER(CapturablePoint);
REGISTER(CapturablePointsManager);

namespace {

Ref<PlayerController> PlayerOf(const Ref<Collider>& other) {
    return other ? other->Host()->FindComponent<PlayerController>() : nullptr;
}

// Null for a player without a squad: he may stand on the point but counts for nobody.
Ref<Squad> SquadOfPlayer(const Ref<PlayerController>& player) {
    return player && player->squadMember && player->squadMember->IsInSquad() ? player->squadMember->GetSquad()
                                                                             : nullptr;
}

} // namespace

void CapturablePoint::Describe(Fields& f) {
    NetworkBehaviour::Describe(f);
    f("orderId", orderId);
    f("targetColorInstancer", targetColorInstancer);
    f("allyColor", allyColor);
    f("enemyColor", enemyColor);
    f("idleColor", idleColor);
}

void CapturablePoint::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("CapturingSquadChanged", &CapturablePoint::CapturingSquadChanged);
    rpc("ChangeSemiOwner", &CapturablePoint::ChangeSemiOwner);
    rpc("ChangeOwner", &CapturablePoint::ChangeOwner);
    rpc("AddPoints", &CapturablePoint::AddPoints);
}

void CapturablePoint::WhenCreated() {
    OnPointsCountChanged.Add(this, [this] {
        // The colour moves from idle towards the semi-owner's as the captured share grows. A peer
        // that acts as master skips the tint.
        if (!IsMaster() && targetColorInstancer)
            targetColorInstancer->SetColor(Lerp(idleColor, GetSemiOwnerColor(), CapturePercentile01()));
    });
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameModeInstantiated.WaitEvent(this, &CapturablePoint::OnGameModeInstantiated);
}

// Leaves the events of managers and players that this point may have joined, whichever stage of
// its setup it reached. Managers and players can be gone by now, hence the checks.
void CapturablePoint::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameModeInstantiated.StopWaitEvent(this, &CapturablePoint::OnGameModeInstantiated);
        modes->onGameStarted.StopWaitEvent(this, &CapturablePoint::OnGameStarted);
        modes->onGameEnded.StopWaitEvent(this, &CapturablePoint::OnGameEnded);
    }
    if (const Ref<SquadManager> registry = MatchSquads()) {
        registry->SquadAdded.RemoveAll(this);
        registry->SquadRemoved.RemoveAll(this);
    }
    for (const Ref<PlayerController>& player : currentPlayersOnPoint)
        if (player) {
            if (player->health) player->health->Died.RemoveAll(this);
            player->OnOwnerLeft.RemoveAll(this);
        }
}

// Until the network object is initialized, a peer treats itself as the master. After that,
// execution permission decides.
bool CapturablePoint::IsMaster() const { return !IsNetworkObjectInitialized() || HasExecutionPermission(); }

// The master runs the handlers on itself by a plain call, and the sender id -1 lets such a call
// through. A call with any other sender id must come from the owner of the view.
bool CapturablePoint::IsFromMaster() const {
    if (RpcSenderId() == -1) return true;
    const Ref<NetworkView> view = NetworkViewObserver();
    return view && RpcSenderId() == view->OwnerNetId();
}

// Null both for NullSquadId and for an id that the registry does not know. Callers that must tell
// the two apart look at the id as well.
Ref<Squad> CapturablePoint::SquadOf(uint8_t squadId) const {
    if (squadId == NullSquadId) return nullptr;
    const Ref<SquadManager> registry = MatchSquads();
    return registry ? registry->FindSquad(squadId) : nullptr;
}

uint8_t CapturablePoint::IdOf(const Ref<Squad>& squad) { return squad ? squad->Id() : uint8_t(NullSquadId); }

Color CapturablePoint::ColorOf(const Ref<Squad>& squad) const {
    if (!squad) return idleColor;
    const Ref<SquadManager> registry = MatchSquads();
    return registry && registry->IsLocalPlayerSquad(squad) ? allyColor : enemyColor;
}

// The tally includes this point, so the coefficient applies from the second point on and does not
// grow with a third. An amount of 10 and a coefficient of 1.5 give 10 with one point and 15 with
// two or more.
float CapturablePoint::PointsGainCount() const {
    const bool many = capturablePointsManager && capturablePointsManager->SquadOwnsMoreThanOnePoint(ownerSquad);
    return squadPointAssignAmount * (many ? multipleCapturedPointsCoefficient : 1);
}

void CapturablePoint::OnGameModeInstantiated() {
    const Ref<GameModeManager> modes = MatchModes();
    // The event calls its waiters at every raise, so the wait is ended here to keep the setup to
    // one run.
    modes->onGameModeInstantiated.StopWaitEvent(this, &CapturablePoint::OnGameModeInstantiated);
    const Ref<GameMode> mode = modes->gameMode;
    // The point belongs to these two modes only and takes itself off the map in the others.
    if (!mode || (mode->Type() != GameModeType::CaptureThePoint && mode->Type() != GameModeType::KingOfTheHill))
        return Host()->Destroy();
    capturablePointsManager = mode->FindComponent<CapturablePointsManager>();
    // Without the manager the point does not wait for the game's start, so it stays idle.
    if (!capturablePointsManager) return Log::Error("Can't find CapturablePointsManager. Did u forget to add it?");
    // The settings are copied once. A later change on the manager does not reach the point.
    capturePointsGainPerSecond = capturablePointsManager->capturePointsGainPerSecond;
    capturePointsLimit = capturablePointsManager->capturePointsLimit;
    squadPointAssignDelay = capturablePointsManager->squadPointsAssignDelay;
    squadPointAssignAmount = capturablePointsManager->squadPointsAssignAmount;
    multipleCapturedPointsCoefficient = capturablePointsManager->multipleCapturedPointsCoefficient;
    modes->onGameStarted.WaitEvent(this, &CapturablePoint::OnGameStarted);
    modes->onGameEnded.WaitEvent(this, &CapturablePoint::OnGameEnded);
}

void CapturablePoint::OnGameStarted() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &CapturablePoint::OnGameStarted);
    StartRoutine(DelayedStart());
}

Routine CapturablePoint::DelayedStart() {
    co_await Seconds(1);
    const Ref<GameModeManager> modes = MatchModes();
    // The game may have ended during the second of waiting. Going on would start the point after
    // OnGameEnded has stopped it.
    if (modes && modes->IsGameEnded()) co_return;
    if (const Ref<SquadManager> registry = MatchSquads()) {
        for (const auto& [id, squad] : registry->Squads()) Track(squad.get());
        registry->SquadAdded.Add(this, &CapturablePoint::Track);
        registry->SquadRemoved.Add(this, &CapturablePoint::Untrack);
    }
    isStarted = true;
    // Players who walked in early go through the same Enter as later ones. The squads must be
    // tracked by then, because Recount only counts for squads that have an entry. The exchange
    // empties the waiting set before the first of them enters.
    for (const Ref<PlayerController>& player : std::exchange(waitingOnPoint, {}))
        if (player) Enter(player);
}

void CapturablePoint::OnGameEnded() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameEnded.StopWaitEvent(this, &CapturablePoint::OnGameEnded);
    // Set directly and not through ChangeOwner, so the end of the game raises no ownership event
    // and does not recolour the point.
    ownerSquad = nullptr;
    isStarted = false;
}

void CapturablePoint::Track(Ref<Squad> squad) {
    // A squad is listed once: those read from the registry and those announced by SquadAdded come
    // through the same check.
    if (!squad || std::ranges::find(squads, squad) != squads.end()) return;
    squads.push_back(squad);
    squadMembersOnPoint[squad->Id()] = 0;
    // Whoever of the squad already stands here counts from now on.
    for (const Ref<PlayerController>& player : currentPlayersOnPoint)
        if (SquadOfPlayer(player) == squad) ++squadMembersOnPoint[squad->Id()];
}

void CapturablePoint::Untrack(Ref<Squad> squad) {
    if (!squad) return;
    std::erase(squads, squad);
    squadMembersOnPoint.erase(squad->Id());
}

void CapturablePoint::WhenTriggerEntered(Ref<Collider> other) {
    const Ref<PlayerController> player = PlayerOf(other);
    if (!player) return;
    if (!isStarted) {
        const Ref<GameModeManager> modes = MatchModes();
        // isStarted is false before the start and again after the end. Only in the first case will
        // the player still be entered, so only then is he kept.
        if (!modes || !modes->IsGameEnded()) waitingOnPoint.insert(player);
        return;
    }
    Enter(player);
}

void CapturablePoint::Enter(Ref<PlayerController> player) {
    // The insertion tells whether the player is new, so a repeated entry neither subscribes nor
    // counts him twice.
    if (!currentPlayersOnPoint.insert(player).second) return;
    const Ref<PlayerManager> players = MatchPlayers();
    if (players && player == players->LocalPlayer()) OnLocalPlayerEntered(this);
    if (player->health) player->health->Died.Add(this, &CapturablePoint::OnPlayerDied);
    player->OnOwnerLeft.Add(this, &CapturablePoint::OnOwnerLeft);
    // Other peers keep the set of players for their own events, but learn the capturing squad by
    // RPC.
    if (IsMaster()) Recount(player, +1);
}

void CapturablePoint::WhenTriggerExited(Ref<Collider> other) {
    const Ref<PlayerController> player = PlayerOf(other);
    if (!isStarted) {
        waitingOnPoint.erase(player);
        return;
    }
    // A player whose death or departure has already taken him off the point is not taken off
    // again.
    if (!player || !currentPlayersOnPoint.contains(player)) return;
    const Ref<PlayerManager> players = MatchPlayers();
    if (players && player == players->LocalPlayer()) OnLocalPlayerLeaved(this);
    Leave(player);
}

// Only a player who is counted in is counted out, and only once.
void CapturablePoint::Leave(Ref<PlayerController> player) {
    if (!currentPlayersOnPoint.erase(player)) return;
    if (player->health) player->health->Died.RemoveAll(this);
    player->OnOwnerLeft.RemoveAll(this);
    if (IsMaster()) Recount(player, -1);
}

// A player who dies inside the trigger need not leave it, so the death itself counts him out.
void CapturablePoint::OnPlayerDied(Ref<Health> target, ImpactSourceRef) {
    if (!target) return;
    const Ref<PlayerController> player = target->GetActorComponent<PlayerController>();
    if (!player || !currentPlayersOnPoint.contains(player)) return;
    const Ref<PlayerManager> players = MatchPlayers();
    if (!IsMaster() && players && player == players->LocalPlayer()) OnLocalPlayerLeaved(this);
    Leave(player);
}

void CapturablePoint::OnOwnerLeft(Ref<PlayerController> player) {
    if (player) Leave(player);
}

// Adjusts one squad's count, then chooses the capturing squad anew from all of them. The largest
// count wins, and a tie for the largest means nobody captures. Counts of 2, 2 and 1 end as shared
// and give no squad; with 2, 2 and 3 the third squad clears the tie mark and captures.
void CapturablePoint::Recount(const Ref<PlayerController>& player, int step) {
    if (const Ref<Squad> squad = SquadOfPlayer(player))
        if (int* count = squadMembersOnPoint.contains(squad->Id()) ? &squadMembersOnPoint[squad->Id()] : nullptr)
            *count = std::max(0, *count + step);
    Ref<Squad> capturing;
    if (!currentPlayersOnPoint.empty()) {
        int best = 0;
        bool shared = false;
        for (const Ref<Squad>& squad : squads) {
            const int count = squadMembersOnPoint[squad->Id()];
            if (count > best) {
                best = count;
                capturing = squad;
                shared = false;
            } else if (count == best && count > 0) {
                shared = true;
            }
        }
        if (shared) capturing = nullptr;
    }
    // The RPC goes out only when the result differs, not at each step in or out.
    if (capturing == capturingSquad) return;
    CapturingSquadChanged(IdOf(capturing));
    Rpc("CapturingSquadChanged", RpcTargets::Others, IdOf(capturing));
}

void CapturablePoint::Update() {
    // Only the master simulates. The others take capturePoints from OnReceiveData and derive their
    // state there.
    if (!isStarted || !IsMaster()) return;
    const float before = capturePoints;
    CaptureStep(Time::Delta());
    PointsStep(Time::Delta());
    // The master's own HUD reads the state as the others read it from what it sends.
    SetState(capturePoints == before  ? CaptureState::None
             : capturePoints > before ? CaptureState::Increasing
                                      : CaptureState::Decreasing);
}

// Moves capturePoints for the capturing squad. An owned point is refilled by its owner and drained
// by other squads until it is neutral. On a neutral point the semi-owner's progress grows, and a
// rival must wear it down to zero before gathering its own. Reaching the limit makes the capturing
// squad the owner.
void CapturablePoint::CaptureStep(float deltaTime) {
    if (!capturingSquad || (capturingSquad == ownerSquad && capturePoints >= capturePointsLimit)) return;
    // More players capture faster: 2 points per second with 3 players make 6, so a limit of 60 is
    // filled from zero in 10 seconds.
    const float step = deltaTime * capturePointsGainPerSecond * float(squadMembersOnPoint[capturingSquad->Id()]);
    if (ownerSquad) {
        capturePoints += capturingSquad == ownerSquad ? step : -step;
        OnPointsCountChanged(this);
        if (capturePoints <= 0) {
            capturePoints = 0;
            // semiOwnerSquad stays as it was. If it is not the capturing squad, the next step
            // takes the neutral branch, finds the points used up and hands the role over.
            SetOwner(nullptr);
        }
    } else {
        // The first squad to capture an untouched point becomes its semi-owner at once and gains
        // progress in the same step.
        if (!semiOwnerSquad) SetSemiOwner(capturingSquad);
        if (semiOwnerSquad == capturingSquad) {
            capturePoints += step;
            OnPointsCountChanged(this);
        } else {
            capturePoints -= step;
            OnPointsCountChanged(this);
            if (capturePoints <= 0) SetSemiOwner(capturingSquad);
        }
    }
    if (capturePoints >= capturePointsLimit) {
        capturePoints = capturePointsLimit;
        // A squad that refills its own point keeps it: nothing changes hands.
        if (capturingSquad != ownerSquad) SetOwner(capturingSquad);
    }
}

void CapturablePoint::PointsStep(float deltaTime) {
    // The timer also runs while nobody owns the point, so a new owner's first award can come
    // before a full delay has passed.
    timePassed += deltaTime;
    if (timePassed < squadPointAssignDelay || !ownerSquad) return;
    timePassed = 0;
    // Each peer adds the award to its own statistics: the master by this call, the others by the
    // RPC.
    AddPoints(ownerSquad->Id(), PointsGainCount());
    Rpc("AddPoints", RpcTargets::Others, ownerSquad->Id(), PointsGainCount());
}

// A squad travels as its id, and each peer finds it in its own registry. NullSquadId stands for no
// squad.
void CapturablePoint::SetSemiOwner(Ref<Squad> squad) {
    ChangeSemiOwner(IdOf(squad));
    Rpc("ChangeSemiOwner", RpcTargets::Others, IdOf(squad));
}

void CapturablePoint::SetOwner(Ref<Squad> squad) {
    ChangeOwner(IdOf(squad));
    Rpc("ChangeOwner", RpcTargets::Others, IdOf(squad));
}

void CapturablePoint::SetState(CaptureState value) {
    // Update calls this every frame on the master; listeners hear only of changes.
    if (state == value) return;
    state = value;
    OnCapturingStateChanged(value);
}

void CapturablePoint::Recolor() {
    if (!IsMaster() && targetColorInstancer) targetColorInstancer->SetColor(GetOwnerColor());
}

void CapturablePoint::CapturingSquadChanged(uint8_t squadId) {
    if (!IsFromMaster()) return;
    const Ref<Squad> squad = SquadOf(squadId);
    // No squad is accepted only when NullSquadId was sent. An id unknown to this peer drops the
    // call, so the old value stays and is not mistaken for a cleared one.
    if (!squad && squadId != NullSquadId) return;
    capturingSquad = squad;
    OnCapturingSquadChanged(squad);
}

void CapturablePoint::ChangeSemiOwner(uint8_t squadId) {
    if (!IsFromMaster()) return;
    const Ref<Squad> squad = SquadOf(squadId);
    if (!squad && squadId != NullSquadId) return;
    semiOwnerSquad = squad;
    OnSemiOwnerChanged(squad, this);
}

void CapturablePoint::ChangeOwner(uint8_t squadId) {
    if (!IsFromMaster()) return;
    const Ref<Squad> squad = SquadOf(squadId);
    if (!squad && squadId != NullSquadId) return;
    // Raised while ownerSquad still holds the old squad, so the manager takes a point from the
    // loser before the event below gives one to the winner.
    if (ownerSquad && ownerSquad != squad) OnSquadLostOwnership(ownerSquad, this);
    ownerSquad = squad;
    OnSquadOwnerChanged(squad, this);
    Recolor();
}

void CapturablePoint::AddPoints(uint8_t teamId, float pointsCount) {
    // A NaN or an infinity would stay in the total through all later additions, so such an amount
    // is dropped.
    if (!IsFromMaster() || !std::isfinite(pointsCount)) return;
    const Ref<CommonSquadStatistic> statistics = MatchSquadStatistics();
    if (const Shared<SquadStatistic> statistic = statistics ? statistics->Find(teamId) : nullptr)
        statistic->AddPoints(pointsCount);
}

// The key 0 must match the one that OnReceiveData asks for.
void CapturablePoint::OnSendData(NetworkDataStream& stream) { stream.Send(uint8_t(0), capturePoints); }

void CapturablePoint::OnReceiveData(NetworkDataStream& stream) {
    lastCapturePoints = capturePoints;
    float received = capturePoints;
    // A missing or non-finite value leaves capturePoints and the state untouched.
    if (!stream.Receive(uint8_t(0), received) || !std::isfinite(received)) return;
    capturePoints = received;
    // The state itself is not sent but read from two successive values: 12 followed by 12.5 means
    // increasing, and an equal pair means that the capture stands still.
    if (std::abs(capturePoints - lastCapturePoints) < 1e-4f) return SetState(CaptureState::None);
    SetState(capturePoints > lastCapturePoints ? CaptureState::Increasing : CaptureState::Decreasing);
    OnPointsCountChanged(this);
}

void CapturablePointsManager::Describe(Fields& f) {
    f("capturePointsGainPerSecond", capturePointsGainPerSecond);
    f("capturePointsLimit", capturePointsLimit);
    f("squadPointsAssignDelay", squadPointsAssignDelay);
    f("squadPointsAssignAmount", squadPointsAssignAmount);
    f("multipleCapturedPointsCoefficient", multipleCapturedPointsCoefficient);
}

void CapturablePointsManager::WhenCreated() {
    // Searched once, so a point that is created later is not part of the tally.
    capturableFlags = SceneObject::FindAllInScenes<CapturablePoint>();
    for (const Ref<CapturablePoint>& point : capturableFlags) {
        point->OnSquadOwnerChanged.Add(this, &CapturablePointsManager::OnOwnerChanged);
        point->OnSquadLostOwnership.Add(this, &CapturablePointsManager::OnLostOwnership);
    }
}

void CapturablePointsManager::WhenDestroyed() {
    for (const Ref<CapturablePoint>& point : capturableFlags)
        if (point) {
            point->OnSquadOwnerChanged.RemoveAll(this);
            point->OnSquadLostOwnership.RemoveAll(this);
        }
}

void CapturablePointsManager::OnOwnerChanged(Ref<Squad> squad, Ref<CapturablePoint>) {
    // A null squad means that the point became neutral; the loss has already been counted by
    // OnLostOwnership. A squad's first point creates its entry, starting from zero.
    if (squad) ++pointsCapturedBySquad[squad->Id()];
}

void CapturablePointsManager::OnLostOwnership(Ref<Squad> squad, Ref<CapturablePoint>) {
    if (!squad) return;
    const auto entry = pointsCapturedBySquad.find(squad->Id());
    // Entries stay when they fall to zero, so a missing one means that no gain was ever counted
    // for this squad.
    if (entry == pointsCapturedBySquad.end()) return Log::Error("Squad didn't own any points to lose one");
    --entry->second;
}

bool CapturablePointsManager::SquadOwnsMoreThanOnePoint(Ref<Squad> squad) const {
    if (!squad) return false;
    // Uses find because the index operator would add an entry, which a const method cannot do.
    const auto entry = pointsCapturedBySquad.find(squad->Id());
    return entry != pointsCapturedBySquad.end() && entry->second > 1;
}

} // namespace Torvane
