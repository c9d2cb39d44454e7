#pragma once

#include "actors/ActorEntity.h"
#include "combat/impacts/Impact.h"
#include "engine/core/OrderedMap.h"
#include "engine/maths/Vector.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "match/modes/GameMode.h"
#include "spells/controller/SpellController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane {

class BaseController;
class Health;
enum class SpellEvent : uint8_t;

NAMED_ENUM(ImpactLogType, int, None, Damage, Heal, PreDeath, Death);

// One entry of what happened to a player: what caused it, when, and what it was.
struct ImpactLog {
    ImpactSourceRef impactSource;
    TimeSpan battleTime{};
    ImpactLogType type = ImpactLogType::None;
};

// A target that this player has damaged and not yet seen die.
struct DamagedTargetLog {
    int playerNetId = 0;
    float lastDamageTime = 0;
    // This player's damage to it, negative.
    float damageReceived = 0;
};

struct SpellUseData {
    int useAmount = 0;
    float damage = 0;
    float heal = 0;
};

// One spell's uses, damage and heal by game stage.
struct SpellLog {
    ImpactDataId spellId = ImpactDataId::Environment;
    SpellSlotType spellSlotType = SpellSlotType::None;
    OrderedMap<uint8_t, SpellUseData> useData;

    int UseAmount() const;
    void AddUseAmount(uint8_t stage, int amount) { useData[stage].useAmount += amount; }
    void AddDamage(uint8_t stage, float value) { useData[stage].damage += value; }
    void AddHeal(uint8_t stage, float value) { useData[stage].heal += value; }
};

// One player's record of a match: what it dealt and took, its kills, assists, deaths and lives, what it picked and
// used, and the points, place and efficiency that the mode gives it. It is kept apart from the actor, which may be
// destroyed during the match, so that the registries still hold a leaver's record; what it needs of the actor it copies
// when counting starts.
class PlayerStatistic : public Object {
public:
    RemoteSettableFloat movementUpdateTime{"movement_update_time", 1};
    RemoteSettableFloat assistDelay{"assist_delay", 10};
    RemoteSettableFloat criticalAssistMinDamage{"critical_assist_min_damage", 100};

    uint8_t place = 0;
    int efficiency = 0;
    int kills = 0;
    int assists = 0;
    int death = 0;
    int knockedOut = 0;
    int knockedOutBy = 0;
    uint8_t characterId = 0;
    uint8_t characterLevel = 0;
    OrderedMap<uint8_t, float> damage;
    float potentialDamage = 0;
    OrderedMap<uint8_t, float> receiveDamage;
    float receivePotentialDamage = 0;
    OrderedMap<int, DamagedTargetLog> damagedTargets;
    float heal = 0;
    float potentialHeal = 0;
    OrderedMap<uint8_t, float> receiveHeal;
    float receivePotentialHeal = 0;
    float runDistance = 0;
    int chestsOpened = 0;
    float pointsCount = 0;
    std::vector<ImpactLog> impactHistory;
    OrderedMap<ImpactDataId, SpellLog> spellsUsed;
    OrderedMap<ImpactDataId, int> spellsPicked;
    // By item id.
    OrderedMap<int, int> itemsUsed;
    OrderedMap<int, int> itemsPicked;
    std::vector<double> lifeTimes;
    Vector3 prevPosition;
    double lastResurrectTime = 0;

    Event<Ref<PlayerStatistic>, Ref<Health>> KnockedOut, Kill, Assist, CriticalAssist;
    Event<Ref<PlayerStatistic>, float> PointCountChanged;
    Event<Ref<PlayerStatistic>, ImpactSourceRef> Death, KnockedOutBy;
    Event<Ref<PlayerStatistic>, Ref<Health>, const Impact&, float> DealImpact, ReceiveImpact;

    explicit PlayerStatistic(Ref<ActorEntity> actor);
    ~PlayerStatistic() override;

    // The actor, while it lives.
    Ref<ActorEntity> Actor() const { return actor; }
    Ref<BaseController> Controller() const;
    int NetId() const { return netId; }
    const std::string& NickName() const { return nickName; }
    const std::string& ObjectName() const { return objectName; }
    bool IsBot() const { return isBot; }
    // The owner's id on the master server, taken when counting started.
    int PlayerNetIdOnMasterServer() const { return masterServerId; }
    bool IsCollecting() const { return collecting; }

    static uint8_t CurrentGameStage() { return 1; }
    float AllDamage() const;
    float AllReceivedDamage() const;
    int SpellsUsed() const;
    int SpellsPicked() const;
    int ItemsUsed() const;
    int ItemsPicked() const;
    const ImpactLog* LastDeath() const;
    const ImpactLog* LastImpact() const;

    void AddPoints(float value);

    void StartCollect();
    void StopCollect();
    // Adds what the actor ran since the last sample; a resurrection starts a new stretch.
    void SampleMovement();

    void OnDamaged(Ref<Health> target, const Impact& impact, float applied);
    void OnHealed(Ref<Health> target, const Impact& impact, float applied);
    void OnKnocked(Ref<Health> target, ImpactSourceRef source);
    void OnKilled(Ref<Health> target, ImpactSourceRef source);
    void OnRessurect(Ref<Health> target, ImpactSourceRef source);
    void OnNetworkSpellEvent(ImpactDataId id, SpellEvent spellEvent, int netId, uint8_t level);
    void OnSpellPicked(ImpactDataId id);
    void OnConsumableItemPicked(int itemId);
    void OnItemUsed(int itemId);
    void OnChestOpen();

private:
    static double Now();
    static int OwnerOf(const ImpactSourceRef& source);
    static int TargetOf(const Ref<Health>& target);
    SpellLog& SpellLogOf(ImpactDataId id, SpellSlotType type);
    void Append(const ImpactSourceRef& source, ImpactLogType type);

    Ref<ActorEntity> actor;
    int netId = -1;
    std::string nickName, objectName;
    bool isBot = false;
    int masterServerId = -1;
    bool collecting = false;
    bool everCollected = false;
};

// The part of every player and bot that keeps its statistic and runs it with the match: counting starts at the
// game start and stops when the game prepares to end or the actor goes.
class StatisticCollector : public ActorComponent {
public:
    Shared<PlayerStatistic> statistic;

    // Null for an actor without the part.
    static Shared<PlayerStatistic> Of(Ref<ActorEntity> actor);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void StartCollect();
    void StopCollect();
    Routine TrackMovement();

    RoutineHandle movement;
};

} // namespace Torvane
