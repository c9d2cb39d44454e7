/*
 * Counts what one actor does and suffers in a match, from the moment counting starts until it
 * stops. PlayerStatistic subscribes to the match's battle log and to the actor's spell, chest,
 * quick slot and pickup components, and its handlers add to the totals and raise its own events.
 * The battle log reports on everyone, so handlers compare net ids to find out whether this player
 * was the source, the target or both. StatisticCollector owns the statistic, starts and stops it
 * with the game mode's events, and runs the routine that samples movement.
 */
#include "statistics/PlayerStatistic.h"

#include "actors/BaseController.h"
#include "actors/characters/Character.h"
#include "actors/interaction/ChestOpenController.h"
#include "actors/player/PlayerController.h"
#include "combat/health/Health.h"
#include "engine/core/Log.h"
#include "items/inventory/ItemPicker.h"
#include "match/MatchHubs.h"
#include "match/modes/GameModeManager.h"
#include "net/replication/objects/NetworkView.h"
#include "net/replication/session/NetworkPlayer.h"
#include "spells/casting/Spell.h"
#include "spells/casting/SpellEnums.h"
#include "spells/library/SpellLibrary.h"
#include "spells/quickslots/QuickSlotController.h"
#include "statistics/BattleLog.h"

#include <cmath>
#include <numeric>

namespace Torvane {

REGISTER(StatisticCollector);

namespace {

template <class Map> float SumOf(const Map& map) {
    float sum = 0;
    for (const auto& [key, value] : map) sum += value;
    return sum;
}

template <class Map> int CountOf(const Map& map) {
    int sum = 0;
    for (const auto& [key, value] : map) sum += value;
    return sum;
}

// In metres a second.
constexpr float MaxRunSpeed = 25;

// Amounts that are not numbers would poison every sum after them.
float Finite(float value) { return std::isfinite(value) ? value : 0; }

} // namespace

// Adds up the uses over all stages. An entry made by damage or heal alone adds 0.
int SpellLog::UseAmount() const {
    int sum = 0;
    for (const auto& [stage, use] : useData) sum += use.useAmount;
    return sum;
}

// The id and name are copied so that the record can still be identified once the actor is gone.
PlayerStatistic::PlayerStatistic(Ref<ActorEntity> actor) : actor(actor) {
    if (actor) {
        netId = actor->NetId();
        objectName = actor->Name();
    }
}

// The battle log and the actor's components hold handlers bound to this object, so they must be
// released before it goes.
PlayerStatistic::~PlayerStatistic() {
    if (collecting) StopCollect();
}

Ref<BaseController> PlayerStatistic::Controller() const {
    return actor ? actor->GetActorComponent<BaseController>() : nullptr;
}

// Seconds of session time, or 0 without a game mode manager. Life lengths and the assist window
// are both measured on this clock.
double PlayerStatistic::Now() {
    const Ref<GameModeManager> modes = MatchModes();
    return modes ? std::chrono::duration<double>(modes->GameSessionTime()).count() : 0;
}

// A missing source or a source without an owner gives -1, so such damage is not credited to a
// player with a real net id.
int PlayerStatistic::OwnerOf(const ImpactSourceRef& source) {
    return source && source->impactOwner ? source->impactOwner->NetId() : -1;
}

int PlayerStatistic::TargetOf(const Ref<Health>& target) { return target ? target->NetId() : -1; }

// The sum is negative or zero, since damage is stored as negative amounts. Callers that compare
// sizes take the absolute value.
float PlayerStatistic::AllDamage() const { return SumOf(damage); }
float PlayerStatistic::AllReceivedDamage() const { return SumOf(receiveDamage); }
int PlayerStatistic::SpellsPicked() const { return CountOf(spellsPicked); }
int PlayerStatistic::ItemsUsed() const { return CountOf(itemsUsed); }
int PlayerStatistic::ItemsPicked() const { return CountOf(itemsPicked); }

int PlayerStatistic::SpellsUsed() const {
    int sum = 0;
    for (const auto& [id, log] : spellsUsed) sum += log.UseAmount();
    return sum;
}

const ImpactLog* PlayerStatistic::LastDeath() const {
    // Walks from the newest entry back, so the first death found is the latest. The pointer leads
    // into the history vector and must not be kept, because the next append may move the entries.
    for (auto entry = impactHistory.rbegin(); entry != impactHistory.rend(); ++entry)
        if (entry->type == ImpactLogType::Death) return &*entry;
    return nullptr;
}

const ImpactLog* PlayerStatistic::LastImpact() const { return impactHistory.empty() ? nullptr : &impactHistory.back(); }

void PlayerStatistic::AddPoints(float value) {
    // One infinite or undefined value would spoil the total for the rest of the match, so it is
    // dropped and no event is raised.
    if (!std::isfinite(value)) return;
    pointsCount += value;
    // Listeners get the new total, not the amount that was added.
    PointCountChanged(this, pointsCount);
}

void PlayerStatistic::StartCollect() {
    // A second call would subscribe all handlers again and count each event twice.
    if (collecting) return;
    collecting = true;
    everCollected = true;
    if (const Ref<BattleLog> log = MatchBattleLog()) {
        log->Damaged.Add(this, &PlayerStatistic::OnDamaged);
        log->Healed.Add(this, &PlayerStatistic::OnHealed);
        log->Knocked.Add(this, &PlayerStatistic::OnKnocked);
        log->Killed.Add(this, &PlayerStatistic::OnKilled);
        log->Resurrected.Add(this, &PlayerStatistic::OnRessurect);
    }
    if (!actor) return;
    // The net id is read again and replaces the one from the constructor. The battle handlers
    // compare against it, so it has to be current from here on.
    netId = actor->NetId();
    isBot = actor->IsBot();
    if (const Ref<NetworkView> view = actor->NetworkViewObserver())
        if (const Shared<NetworkPlayer> owner = view->Owner()) masterServerId = owner->PlayerNetIdOnMasterServer();
    if (const Ref<SpellController> spells = actor->GetActorComponent<SpellController>())
        spells->OnNetworkSpellEvent.Add(this, &PlayerStatistic::OnNetworkSpellEvent);
    if (const Ref<ChestOpenController> chests = actor->GetActorComponent<ChestOpenController>())
        chests->OnEndOpeningChest.Add(this, &PlayerStatistic::OnChestOpen);
    if (const Ref<QuickSlotController> belt = actor->GetActorComponent<QuickSlotController>())
        belt->OnItemUsed.Add(this, [this](ItemId id) { OnItemUsed(int(id)); });
    if (const Ref<ItemPicker> picker = actor->GetActorComponent<ItemPicker>()) {
        picker->OnSpellPicked.Add(this, &PlayerStatistic::OnSpellPicked);
        picker->OnConsumableItemPicked.Add(this, [this](ItemId id) { OnConsumableItemPicked(int(id)); });
    }
    if (const Ref<BaseController> controller = Controller()) nickName = controller->nickName;
    if (const Ref<PlayerController> player = actor->GetActorComponent<PlayerController>())
        if (const Ref<Character> character = player->GetCharacter()) {
            characterId = uint8_t(character->characterId);
            characterLevel = uint8_t(character->Level());
        }
    // Sets the starting point for the first movement sample, so that the way to the starting
    // position is not counted as a run.
    prevPosition = actor->GetTransform()->Position();
}

// May be called more than once, for example at the end of the game and again when the collector is
// destroyed. The first call records the open life, and later ones find both flags settled and add
// nothing.
void PlayerStatistic::StopCollect() {
    if (!collecting) {
        // A statistic whose game never started still records its one life, of no length.
        if (!everCollected) lifeTimes.push_back(Now() - lastResurrectTime);
        everCollected = true;
        return;
    }
    collecting = false;
    if (const Ref<BattleLog> log = MatchBattleLog()) {
        log->Damaged.RemoveAll(this);
        log->Healed.RemoveAll(this);
        log->Knocked.RemoveAll(this);
        log->Killed.RemoveAll(this);
        log->Resurrected.RemoveAll(this);
    }
    // The actor may be gone before its record is, so its components are only reached while it
    // lives. The battle log is released above in either case.
    if (actor) {
        if (const Ref<SpellController> spells = actor->GetActorComponent<SpellController>())
            spells->OnNetworkSpellEvent.RemoveAll(this);
        if (const Ref<ChestOpenController> chests = actor->GetActorComponent<ChestOpenController>())
            chests->OnEndOpeningChest.RemoveAll(this);
        if (const Ref<QuickSlotController> belt = actor->GetActorComponent<QuickSlotController>())
            belt->OnItemUsed.RemoveAll(this);
        if (const Ref<ItemPicker> picker = actor->GetActorComponent<ItemPicker>()) {
            picker->OnSpellPicked.RemoveAll(this);
            picker->OnConsumableItemPicked.RemoveAll(this);
        }
    }
    lifeTimes.push_back(Now() - lastResurrectTime);
}

// Adds the straight line between two samples, so a shorter sampling time follows curves more
// closely.
void PlayerStatistic::SampleMovement() {
    if (!collecting || !actor) return;
    const Vector3 position = actor->GetTransform()->Position();
    const Ref<BaseController> controller = Controller();
    // An actor without a controller or health counts as alive. While it is dead nothing is added,
    // but the position below still moves on, so the way covered while dead is not added later.
    if (!controller || !controller->health || controller->health->IsAlive()) {
        // Height is left out, so falling and jumping add nothing.
        const float run = Distance(Vector2(position.x, position.z), Vector2(prevPosition.x, prevPosition.z));
        // Faster than anyone runs or dashes is a teleport: a spawn or a respawn, which is no distance run.
        if (std::isfinite(run) && run <= MaxRunSpeed * std::max(1.f, float(movementUpdateTime))) runDistance += run;
    }
    prevPosition = position;
}

// Finds the spell's entry or makes it. The slot type is written only when the entry is new, so the
// first caller decides it and the type passed by later calls is ignored.
SpellLog& PlayerStatistic::SpellLogOf(ImpactDataId id, SpellSlotType type) {
    auto [entry, added] = spellsUsed.try_emplace(id);
    if (added) {
        entry->second.spellId = id;
        entry->second.spellSlotType = type;
    }
    return entry->second;
}

void PlayerStatistic::Append(const ImpactSourceRef& source, ImpactLogType type) {
    const Ref<GameModeManager> modes = MatchModes();
    impactHistory.push_back({source, modes ? modes->GameSessionTime() : TimeSpan(), type});
}

void PlayerStatistic::OnDamaged(Ref<Health> target, const Impact& impact, float applied) {
    applied = Finite(applied);
    const float pure = Finite(impact.PureValue());
    // The two tests are independent, so damage a player does to itself is counted both as dealt
    // and as received.
    if (OwnerOf(impact.impactSource) == NetId()) {
        damage[CurrentGameStage()] += applied;
        potentialDamage += pure;
        const int targetId = TargetOf(target);
        auto [log, added] = damagedTargets.try_emplace(targetId);
        if (added) log->second.playerNetId = targetId;
        // The time and the running sum are what OnKilled later uses to decide on an assist.
        log->second.lastDamageTime = float(Now());
        log->second.damageReceived += applied;
        if (impact.impactSource)
            SpellLogOf(impact.impactSource->impactDataId, SpellSlotType::None).AddDamage(CurrentGameStage(), applied);
        // Raised after the totals have been updated, so listeners that read the statistic see this
        // hit included.
        DealImpact(this, target, impact, applied);
    }
    if (TargetOf(target) == NetId()) {
        Append(impact.impactSource, ImpactLogType::Damage);
        receiveDamage[CurrentGameStage()] += applied;
        receivePotentialDamage += pure;
        ReceiveImpact(this, target, impact, applied);
    }
}

// Follows the same two tests as OnDamaged. Heal given is one total while heal received is kept by
// stage, and no target is remembered, so healing earns no assist.
void PlayerStatistic::OnHealed(Ref<Health> target, const Impact& impact, float applied) {
    applied = Finite(applied);
    const float pure = Finite(impact.PureValue());
    if (OwnerOf(impact.impactSource) == NetId()) {
        heal += applied;
        potentialHeal += pure;
        if (impact.impactSource)
            SpellLogOf(impact.impactSource->impactDataId, SpellSlotType::None).AddHeal(CurrentGameStage(), applied);
        DealImpact(this, target, impact, applied);
    }
    if (TargetOf(target) == NetId()) {
        Append(impact.impactSource, ImpactLogType::Heal);
        receiveHeal[CurrentGameStage()] += applied;
        receivePotentialHeal += pure;
        ReceiveImpact(this, target, impact, applied);
    }
}

void PlayerStatistic::OnKnocked(Ref<Health> target, ImpactSourceRef source) {
    if (OwnerOf(source) == NetId()) {
        ++knockedOut;
        KnockedOut(this, target);
    }
    // Being knocked out goes into the history as a step before death. It does not end the life,
    // which happens in OnKilled.
    if (TargetOf(target) == NetId()) {
        Append(source, ImpactLogType::PreDeath);
        ++knockedOutBy;
        KnockedOutBy(this, source);
    }
}

// A death gives this player either a kill or a possible assist, not both, and its own death gives
// no assist. The last part runs in addition, so a player who kills itself gets a kill and a death.
void PlayerStatistic::OnKilled(Ref<Health> target, ImpactSourceRef source) {
    const int targetId = TargetOf(target);
    if (OwnerOf(source) == NetId()) {
        ++kills;
        Kill(this, target);
    } else if (targetId != NetId()) {
        if (const DamagedTargetLog* log = damagedTargets.Find(targetId)) {
            const float damageDealt = std::abs(log->damageReceived);
            // With the default delay of 10, a last hit at 95 seconds and a death at 103 make an
            // assist, while a death at 105 does not. With the default minimum of 100, a stored sum
            // of -120 is critical and -99 is not. Either way the assists go up by one.
            if (Now() - log->lastDamageTime < assistDelay) {
                ++assists;
                // An assist with a real share of the damage counts as critical.
                if (damageDealt < criticalAssistMinDamage)
                    Assist(this, target);
                else
                    CriticalAssist(this, target);
            }
            // Forgets the target whether or not an assist was given, so damage after a
            // resurrection starts from zero. It comes last because the log pointer leads into the
            // erased entry.
            damagedTargets.erase(targetId);
        }
    }
    if (targetId == NetId()) {
        Append(source, ImpactLogType::Death);
        ++death;
        // A life runs from the last resurrection, or from 0 for the first one, to the death. A
        // player resurrected at 90 seconds and killed at 130 adds 40.
        lifeTimes.push_back(Now() - lastResurrectTime);
        Death(this, source);
    }
}

void PlayerStatistic::OnRessurect(Ref<Health> target, ImpactSourceRef) {
    if (TargetOf(target) != NetId()) return;
    lastResurrectTime = Now();
    // Moves the sampling point to where the player came back, so the jump from the place of death
    // is not taken for a run.
    if (actor) prevPosition = actor->GetTransform()->Position();
}

void PlayerStatistic::OnNetworkSpellEvent(ImpactDataId id, SpellEvent spellEvent, int, uint8_t) {
    // A cast can raise several spell events, and counting just the start of execution keeps it to
    // one use.
    if (spellEvent != SpellEvent::OnStartExecuting) return;
    const Ref<SpellLibrary> library = SpellLibrary::Current();
    // The library is needed for the slot type. A spell it does not know is reported and its use is
    // not counted.
    const Ref<Spell> spell = library ? library->FindSpellPrefab(id) : nullptr;
    if (!spell) return Log::Warning("[PlayerStatistic] spell [{0}] is not in the library", int(id));
    SpellLogOf(id, SpellSlotType(spell->SpellType())).AddUseAmount(CurrentGameStage(), 1);
}

void PlayerStatistic::OnSpellPicked(ImpactDataId id) { ++spellsPicked[id]; }
void PlayerStatistic::OnConsumableItemPicked(int itemId) { ++itemsPicked[itemId]; }
void PlayerStatistic::OnItemUsed(int itemId) { ++itemsUsed[itemId]; }
void PlayerStatistic::OnChestOpen() { ++chestsOpened; }

Shared<PlayerStatistic> StatisticCollector::Of(Ref<ActorEntity> actor) {
    if (!actor) return nullptr;
    const Ref<StatisticCollector> collector = actor->GetActorComponent<StatisticCollector>();
    return collector ? collector->statistic : nullptr;
}

void StatisticCollector::WhenCreated() {
    // Made before the events are waited for, because StartCollect and StopCollect use the
    // statistic without a null test.
    statistic = MakeShared<PlayerStatistic>(Actor());
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.WaitEvent(this, &StatisticCollector::StartCollect);
        modes->onPrepareForGameEnd.WaitEvent(this, &StatisticCollector::StopCollect);
    }
}

void StatisticCollector::WhenDestroyed() {
    if (const Ref<GameModeManager> modes = MatchModes()) {
        modes->onGameStarted.StopWaitEvent(this, &StatisticCollector::StartCollect);
        modes->onPrepareForGameEnd.StopWaitEvent(this, &StatisticCollector::StopCollect);
    }
    // Closes the record of an actor that leaves early. If the game's end has already stopped the
    // counting, this call changes nothing in it.
    StopCollect();
}

void StatisticCollector::StartCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onGameStarted.StopWaitEvent(this, &StatisticCollector::StartCollect);
    // Counting must be on before the routine starts, because its loop runs only while the
    // statistic is collecting.
    statistic->StartCollect();
    // Ends a routine that may still be running, so that two of them never sample the same actor.
    StopRoutine(movement);
    movement = StartRoutine(TrackMovement());
}

void StatisticCollector::StopCollect() {
    if (const Ref<GameModeManager> modes = MatchModes())
        modes->onPrepareForGameEnd.StopWaitEvent(this, &StatisticCollector::StopCollect);
    StopRoutine(movement);
    // Adds the stretch run since the routine's last tick. It has to come before the statistic
    // stops, since SampleMovement does nothing once collecting is off.
    if (statistic->IsCollecting()) statistic->SampleMovement();
    statistic->StopCollect();
}

Routine StatisticCollector::TrackMovement() {
    while (statistic->IsCollecting()) {
        // The floor of 0.05 seconds keeps a setting of zero or less from making the loop spin
        // without a pause. The setting is read on each round, so a change takes effect at the next
        // wait.
        co_await Seconds(std::max(0.05f, float(statistic->movementUpdateTime)));
        statistic->SampleMovement();
    }
}

} // namespace Torvane
