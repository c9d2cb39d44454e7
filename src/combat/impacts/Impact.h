#pragma once

#include "combat/impacts/ImpactDataId.h"
#include "engine/content/Asset.h"
#include "engine/maths/Vector.h"
#include "foundation/tuning/RemoteSettableValue.h"
#include "net/replication/objects/NetworkComponent.h"
#include "net/transport/serialization/TaggedValue.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

class ActorComponent;
class ActorEntity;
class EffectReceiver;
class Texture;

NAMED_ENUM(ImpactSourceType, int, Environment, Spell, Effect, Fatality, Player, Item, Projetile, SpawnableObject);
// Which bars an impact reaches.
NAMED_ENUM(ImpactLevel, uint8_t, AllHealth, BaseHealth, ExtraHealth);
// The keys of a source's parameters, which spell parts pass on to the effects that they cause.
enum class ImpactSourceParameter : uint8_t {
    Duration = 0,
    Delay = 1,
    ImpactValue = 2,
    Level = 3,
    Power = 4,
    TickInterval = 5,
    Radius = 6,
    Position = 7,
    LifeTime = 8,
    Targets = 9,
    LinkedLifeTime = 10,
};

// The display and tuning record of one impact id.
struct ImpactData : Described {
    ImpactDataId id = ImpactDataId::Environment;
    std::string name, description, spellTypeDescription;
    Ref<Texture> icon, itemIcon;
    RemoteSettableInt maxLevel{"max_level", 3};

    void Describe(Fields& f) override;
    bool operator==(const ImpactData& other) const { return id == other.id; }
};

// Every impact record by its id. The first record of an id wins.
class ImpactDataLibrary : public Asset {
public:
    std::vector<Shared<ImpactData>> impactDataList;

    void Describe(Fields& f) override;
    void Init();
    // Null after a warning for an id without a record.
    Shared<ImpactData> FindImpactSource(ImpactDataId id) const;
    // On the hub's library; null without a hub.
    static Shared<ImpactData> Find(ImpactDataId id);

private:
    std::map<ImpactDataId, Shared<ImpactData>> cachedImpactData;
};

// The actor that causes an impact. Only its net id travels.
class ImpactOwner : public INetworkIdentifiable {
public:
    // Logs an error, and keeps -1, for an actor that the network has not initialised yet.
    explicit ImpactOwner(Ref<ActorEntity> actor);
    explicit ImpactOwner(const ActorComponent& part);

    int NetId() const override { return netId; }
    // Looked up again by net id while the cached one is gone; null when no view has it.
    Ref<ActorEntity> Actor() const;
    Ref<EffectReceiver> GetEffectReceiver() const;

private:
    int netId = -1;
    mutable Ref<ActorEntity> actor;
    mutable Ref<EffectReceiver> effectReceiver;
};

// A source as remote calls carry it: seven elements, in the order of the fields.
struct ImpactSourceNetData {
    int impactDataId = 0;
    int ownerNetId = -1;
    int type = 0;
    int level = 0;
    float charge = 1;
    float damageIncreaseCoefficient = 1;
    EventDictionary parameters;

    TaggedValue ToNetData() const;
    // Throws a protocol error for a record of another shape.
    static ImpactSourceNetData FromNetData(const TaggedValue& data);
};

// An impact as remote calls carry it: its source's record, then the bars, both parts of the value and the contact.
struct ImpactNetData {
    ImpactSourceNetData source;
    uint8_t impactLevel = 0;
    float pureValue = 0;
    float currentValue = 0;
    Vector3 contactPoint;

    TaggedValue ToNetData() const;
    static ImpactNetData FromNetData(const TaggedValue& data);
};

class ImpactSource;
// Sources are shared: an impact, an effect and a projectile may hold the same one.
using ImpactSourceRef = Shared<ImpactSource>;

// What caused an impact: which content, which actor, what delivered it, at which level, charge and power.
class ImpactSource {
public:
    using Parameters = Shared<std::map<ImpactSourceParameter, TaggedValue>>;

    ImpactSource(ImpactDataId id, Shared<ImpactOwner> owner, ImpactSourceType type, int level = 0, float charge = 1,
                 float damageIncreaseCoefficient = 1);
    ImpactSource(ImpactDataId id, Ref<ActorEntity> actor, ImpactSourceType type, int level = 0, float charge = 1,
                 float damageIncreaseCoefficient = 1);
    // A copy of another type that shares the parameters of the original.
    ImpactSource(const ImpactSource& source, ImpactSourceType type);
    ImpactSource(const ImpactSource& source, Shared<ImpactOwner> owner, ImpactSourceType type);

    static ImpactSourceRef Environment(Shared<ImpactOwner> owner);
    // In the name of the actor that this part belongs to: a cheat, a rescue, a match's opening effects.
    static ImpactSourceRef Environment(const ActorComponent& owner);

    ImpactDataId impactDataId = ImpactDataId::Environment;
    ImpactSourceType type = ImpactSourceType::Environment;
    float charge = 1;
    float damageIncreaseCoefficient = 1;
    Parameters parameters;
    Shared<ImpactOwner> impactOwner;

    int Level() const { return level; }
    // Clamped to 0 and the record's highest level; an id without a record keeps 0.
    void SetLevel(int value);
    // Null for an id without a record.
    Shared<ImpactData> GetImpactData() const;

    void AddOrUpdateParameter(ImpactSourceParameter key, TaggedValue value);
    bool ContainParameter(ImpactSourceParameter key) const;
    void RemoveParameter(ImpactSourceParameter key);
    void ClearParameters();
    // Null when absent.
    TaggedValue GetParameter(ImpactSourceParameter key) const;
    // The type's zero when absent.
    template <class T> T GetParameter(ImpactSourceParameter key) const {
        const TaggedValue value = GetParameter(key);
        return value.IsNull() ? T{} : value.To<T>();
    }

    // Same type, same impact id and an owner of the same net id.
    bool operator==(const ImpactSource& other) const;

    ImpactSourceNetData NetData() const;
    TaggedValue ToNetData() const { return NetData().ToNetData(); }
    // The battle's environment source when the causer is not found here.
    static ImpactSourceRef FromNetData(const ImpactSourceNetData& record);
    static ImpactSourceRef FromNetData(const TaggedValue& data);

private:
    int level = 0;
    mutable Shared<ImpactData> impactData;
};

// One damage (negative) or heal (positive) aimed at a health.
class Impact {
public:
    Impact(ImpactSourceRef source, float value);

    // The default part is what the causer built; the current part is what the target's modifiers left.
    RemoteSettableModifiableFloat value{"impact", 0};
    ImpactLevel impactLevel = ImpactLevel::AllHealth;
    Vector3 contactPoint;
    ImpactSourceRef impactSource;

    bool IsHealImpact() const { return CurrentValue() > 0; }
    float PureValue() const { return value.modifiableValue.defaultValue; }
    float CurrentValue() const { return value.modifiableValue.currentValue; }
    void SetCurrentValue(float current) { value.modifiableValue.currentValue = current; }
    Shared<ImpactData> GetImpactData() const { return impactSource->GetImpactData(); }

    ImpactNetData NetData() const;
    TaggedValue ToNetData() const { return NetData().ToNetData(); }
    static Impact FromNetData(const ImpactNetData& record);
    static Impact FromNetData(const TaggedValue& data);
};

} // namespace Torvane
