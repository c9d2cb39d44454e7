/*
 * Builds the causes of damage and heals and carries them between clients as flat records. An
 * impact points to a shared source, and the source points to an owner and, through its id, to a
 * tuning record in the game data's library. For a remote call, NetData reduces these objects to
 * plain values and ToNetData packs those into lists. The receiver unpacks the lists in the same
 * order, then finds the owner and the tuning record again from their ids. Init has to fill the
 * library first, since a source whose record is not found gets level 0.
 */
#include "combat/impacts/Impact.h"

#include "actors/ActorEntity.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "engine/maths/Scalar.h"
#include "engine/render/materials/Texture.h"
#include "net/replication/values/NetData.h"
#include "shell/BattleManager.h"
#include "shell/data/GameData.h"

#include <algorithm>

namespace Torvane {

REGISTER(ImpactData);
REGISTER(ImpactDataLibrary);

void ImpactData::Describe(Fields& f) {
    f("id", id);
    f("name", name);
    f("description", description);
    f("spellTypeDescription", spellTypeDescription);
    f("icon", icon);
    f("itemIcon", itemIcon);
    f("maxLevel", maxLevel);
}

void ImpactDataLibrary::Describe(Fields& f) { f("impactDataList", impactDataList); }

// Until this has run, every lookup by id misses. Empty list entries are skipped, and a later
// record with an id already taken is dropped without a message.
void ImpactDataLibrary::Init() {
    for (const Shared<ImpactData>& data : impactDataList)
        if (data) cachedImpactData.try_emplace(data->id, data);
}

Shared<ImpactData> ImpactDataLibrary::FindImpactSource(ImpactDataId id) const {
    const auto found = cachedImpactData.find(id);
    if (found != cachedImpactData.end()) return found->second;
    Log::Warning("Impact data with id: {0} not found!", EnumName(id));
    return nullptr;
}

// Missing game data or a missing library gives null silently, while an id without a record also
// logs a warning.
Shared<ImpactData> ImpactDataLibrary::Find(ImpactDataId id) {
    const Ref<GameData> data = GameData::Current();
    return data && data->impactDataLibrary ? data->impactDataLibrary->FindImpactSource(id) : nullptr;
}

// The net id is read once, here, and never refreshed, so an owner built too early keeps -1 even
// after its actor has received an id. A null actor gives -1 too, but without the error.
ImpactOwner::ImpactOwner(Ref<ActorEntity> owner) : actor(owner) {
    netId = owner ? owner->NetId() : -1;
    if (owner && netId == -1)
        Log::Error("Actor [{0}] is not Initiated in network! NetId be wrong! Create ImpactOwner only in or after "
                   "OnNetworkObjectInitialize method",
                   owner->Name());
}

ImpactOwner::ImpactOwner(const ActorComponent& part) : ImpactOwner(part.Actor()) {}

Ref<ActorEntity> ImpactOwner::Actor() const {
    if (!actor) actor = NetworkBehaviour::FindNetworkBehaviour<ActorEntity>(netId);
    return actor;
}

// A cached receiver leaves the local owner null, which skips the search. Otherwise the search
// writes straight into the cached member, and it is repeated on the next call for as long as that
// member stays empty.
Ref<EffectReceiver> ImpactOwner::GetEffectReceiver() const {
    const Ref<ActorEntity> owner = effectReceiver ? nullptr : Actor();
    if (owner) owner->TryGetActorComponent(effectReceiver);
    return effectReceiver;
}

ImpactSource::ImpactSource(ImpactDataId id, Shared<ImpactOwner> owner, ImpactSourceType type, int level, float charge,
                           float damageIncreaseCoefficient)
    : impactDataId(id), type(type), charge(charge), damageIncreaseCoefficient(damageIncreaseCoefficient),
      parameters(MakeShared<std::map<ImpactSourceParameter, TaggedValue>>()), impactOwner(std::move(owner)) {
    // Has to come after the initialisers, because the clamp looks up the tuning record by
    // impactDataId.
    SetLevel(level);
}

ImpactSource::ImpactSource(ImpactDataId id, Ref<ActorEntity> actor, ImpactSourceType type, int level, float charge,
                           float damageIncreaseCoefficient)
    : ImpactSource(id, MakeShared<ImpactOwner>(actor), type, level, charge, damageIncreaseCoefficient) {}

ImpactSource::ImpactSource(const ImpactSource& source, ImpactSourceType type)
    : ImpactSource(source, source.impactOwner, type) {}

// Only the pointer to the parameters is copied, so a parameter added or removed through the copy
// changes the original as well. Charge and coefficient are separate values. The cached record
// comes along, which spares the copy a lookup.
ImpactSource::ImpactSource(const ImpactSource& source, Shared<ImpactOwner> owner, ImpactSourceType type)
    : impactDataId(source.impactDataId), type(type), charge(source.charge),
      damageIncreaseCoefficient(source.damageIncreaseCoefficient), parameters(source.parameters),
      impactOwner(std::move(owner)), impactData(source.impactData) {
    SetLevel(source.level);
}

ImpactSourceRef ImpactSource::Environment(Shared<ImpactOwner> owner) {
    return MakeShared<ImpactSource>(ImpactDataId::Environment, std::move(owner), ImpactSourceType::Environment);
}

ImpactSourceRef ImpactSource::Environment(const ActorComponent& owner) {
    return Environment(MakeShared<ImpactOwner>(owner));
}

// With a maxLevel of 3, a request for 5 gives 3 and one for -1 gives 0. The inner max keeps the
// upper bound from falling below 0, since std::clamp is undefined when its bounds cross. The level
// is clamped only here, so a later change of maxLevel does not touch existing sources.
void ImpactSource::SetLevel(int value) {
    const Shared<ImpactData> data = GetImpactData();
    level = std::clamp(value, 0, std::max(0, data ? data->maxLevel.value : 0));
}

// Only a successful lookup is cached. An id without a record is searched for again on each call,
// and may log its warning each time.
Shared<ImpactData> ImpactSource::GetImpactData() const {
    if (!impactData) impactData = ImpactDataLibrary::Find(impactDataId);
    return impactData;
}

void ImpactSource::AddOrUpdateParameter(ImpactSourceParameter key, TaggedValue value) {
    if (!parameters) parameters = MakeShared<std::map<ImpactSourceParameter, TaggedValue>>();
    (*parameters)[key] = std::move(value);
}

bool ImpactSource::ContainParameter(ImpactSourceParameter key) const { return parameters && parameters->contains(key); }

void ImpactSource::RemoveParameter(ImpactSourceParameter key) {
    if (parameters) parameters->erase(key);
}

void ImpactSource::ClearParameters() {
    if (parameters) parameters->clear();
}

TaggedValue ImpactSource::GetParameter(ImpactSourceParameter key) const {
    if (!parameters) return {};
    const auto found = parameters->find(key);
    return found == parameters->end() ? TaggedValue() : found->second;
}

// Level, charge and parameters are ignored, so the same spell cast by the same actor at levels 1
// and 3 compares equal. A missing owner counts as net id -1.
bool ImpactSource::operator==(const ImpactSource& other) const {
    return type == other.type && impactDataId == other.impactDataId &&
           (impactOwner ? impactOwner->NetId() : -1) == (other.impactOwner ? other.impactOwner->NetId() : -1);
}

// The order of this list is the wire format: FromNetData unpacks by position, so both must change
// together.
TaggedValue ImpactSourceNetData::ToNetData() const {
    return TaggedList{impactDataId, ownerNetId, type, level, charge, damageIncreaseCoefficient, parameters};
}

ImpactSourceNetData ImpactSourceNetData::FromNetData(const TaggedValue& data) {
    ImpactSourceNetData record;
    std::tie(record.impactDataId, record.ownerNetId, record.type, record.level, record.charge,
             record.damageIncreaseCoefficient, record.parameters) =
        UnpackList<int, int, int, int, float, float, EventDictionary>(data);
    return record;
}

TaggedValue ImpactNetData::ToNetData() const {
    return TaggedList{source.ToNetData(), impactLevel, pureValue, currentValue, DataHelper::ToArray(contactPoint)};
}

ImpactNetData ImpactNetData::FromNetData(const TaggedValue& data) {
    ImpactNetData record;
    TaggedValue source;
    std::tie(source, record.impactLevel, record.pureValue, record.currentValue, record.contactPoint) =
        UnpackList<TaggedValue, uint8_t, float, float, Vector3>(data);
    record.source = ImpactSourceNetData::FromNetData(source);
    return record;
}

// The level sent is already clamped, and the receiver clamps it again against its own record.
// Parameter keys travel as bytes, which FromNetData casts back to the enum.
ImpactSourceNetData ImpactSource::NetData() const {
    ImpactSourceNetData record{
        int(impactDataId),        impactOwner ? impactOwner->NetId() : -1, int(type), level, charge,
        damageIncreaseCoefficient};
    if (parameters)
        for (const auto& [key, value] : *parameters) record.parameters.Set(ByteKey(key), value);
    return record;
}

// Each call builds a new source with its own parameter map, so sharing between sources does not
// survive the trip. If the causer is not found, the whole record is dropped, including its id,
// level and parameters.
ImpactSourceRef ImpactSource::FromNetData(const ImpactSourceNetData& record) {
    const Ref<ActorEntity> actor = NetworkBehaviour::FindNetworkBehaviour<ActorEntity>(record.ownerNetId);
    if (!actor) return BattleManager::EnvironmentImpactSource();
    const auto source = MakeShared<ImpactSource>(ImpactDataId(record.impactDataId), MakeShared<ImpactOwner>(actor),
                                                 ImpactSourceType(record.type), record.level, record.charge,
                                                 record.damageIncreaseCoefficient);
    for (const auto& [key, value] : record.parameters)
        source->AddOrUpdateParameter(ImpactSourceParameter(key.value), value);
    return source;
}

ImpactSourceRef ImpactSource::FromNetData(const TaggedValue& data) {
    return FromNetData(ImpactSourceNetData::FromNetData(data));
}

Impact::Impact(ImpactSourceRef source, float pure) : impactSource(std::move(source)) {
    value.modifiableValue.defaultValue = value.modifiableValue.currentValue = pure;
}

ImpactNetData Impact::NetData() const {
    return {impactSource->NetData(), uint8_t(impactLevel), PureValue(), CurrentValue(), contactPoint};
}

// The constructor sets both parts of the value to the pure one, so the current part must be
// restored after it. A hit of -40 that modifiers cut to -25 starts as -40 and -40, then becomes
// -40 and -25.
Impact Impact::FromNetData(const ImpactNetData& record) {
    Impact impact(ImpactSource::FromNetData(record.source), record.pureValue);
    impact.SetCurrentValue(record.currentValue);
    impact.contactPoint = record.contactPoint;
    // A byte beyond the last enumerator is lowered to it: 7 becomes ExtraHealth, which is 2.
    impact.impactLevel = ImpactLevel(std::min<uint8_t>(record.impactLevel, uint8_t(ImpactLevel::ExtraHealth)));
    return impact;
}

Impact Impact::FromNetData(const TaggedValue& data) { return FromNetData(ImpactNetData::FromNetData(data)); }

} // namespace Torvane
