/*
 * Converts a projectile's spawn data to and from the list sent over the network, by way of a
 * record with optional vectors. On the way out, NetData drops vectors near their default and
 * ToNetData lays the record out in order. On the way in, the record is read by index and the
 * defaults are put back. Both directions must agree on the order and the defaults, or peers would
 * build different projectiles.
 */
#include "projectiles/projectiles/ProjectileInitiationData.h"

#include "engine/core/Log.h"
#include "net/replication/values/DataHelper.h"
#include "net/transport/protocol/ProtocolError.h"
#include "shell/BattleManager.h"

namespace Torvane {

namespace {

// The reader requires at least this many elements and ignores further ones.
constexpr size_t ElementCount = 9;

std::optional<Vector3> UnlessDefault(Vector3 vector, Vector3 byDefault) {
    // The tolerance is compared with a squared length, so it means a distance of 0.01: an offset
    // of 0.005 gives 0.000025 and is dropped, one of 0.02 gives 0.0004 and is kept.
    if (SqrMagnitude(vector - byDefault) < ProjectileInitiationData::VectorEqualityTolerance) return std::nullopt;
    return vector;
}

TaggedValue ArrayOrNull(const std::optional<Vector3>& vector) {
    return vector ? DataHelper::ToArray(*vector) : TaggedValue();
}

std::optional<Vector3> VectorOrNone(const TaggedValue& value) {
    if (value.IsNull()) return std::nullopt;
    return DataHelper::ToVector3(value);
}

} // namespace

TaggedValue ProjectileInitiationNetData::ToNetData() const {
    TaggedList data;
    data.reserve(ElementCount);
    // An absent vector still fills its slot with null, since the reader finds the elements by
    // index.
    data.push_back(ArrayOrNull(position));
    data.push_back(ArrayOrNull(rotation));
    data.push_back(ArrayOrNull(scale));
    data.push_back(ArrayOrNull(endPosition));
    data.push_back(impactSource ? impactSource->ToNetData() : TaggedValue());
    data.push_back(ArrayOrNull(direction));
    data.push_back(targetNetId);
    data.push_back(instantiationId);
    data.push_back(projectileLibraryId);
    return data;
}

ProjectileInitiationNetData ProjectileInitiationNetData::FromNetData(const TaggedValue& serialized) {
    const TaggedList data = serialized.To<TaggedList>();
    // Has to come before the indexing below, which would run past the end of a short list.
    if (data.size() < ElementCount)
        throw NetworkBase::ProtocolError("Projectile record has {0} elements, {1} expected", data.size(), ElementCount);
    ProjectileInitiationNetData record;
    record.position = VectorOrNone(data[0]);
    record.rotation = VectorOrNone(data[1]);
    record.scale = VectorOrNone(data[2]);
    record.endPosition = VectorOrNone(data[3]);
    if (!data[4].IsNull()) record.impactSource = ImpactSourceNetData::FromNetData(data[4]);
    record.direction = VectorOrNone(data[5]);
    record.targetNetId = data[6].To<int>();
    record.instantiationId = data[7].To<int>();
    record.projectileLibraryId = data[8].To<int>();
    return record;
}

ProjectileInitiationNetData ProjectileInitiationData::NetData() const {
    ProjectileInitiationNetData record;
    record.position = UnlessDefault(position, Vector3(0));
    record.rotation = UnlessDefault(rotation, Vector3(0));
    // Scale is the one vector whose default is 1. The rebuilding FromNetData repeats these
    // defaults, so change both together.
    record.scale = UnlessDefault(scale, Vector3(1));
    record.endPosition = UnlessDefault(endPosition, Vector3(0));
    // A projectile without a source is sent with the environment's, so a record made here carries
    // one; the reader's own fallback serves records whose source is null.
    record.impactSource = (impactSource ? impactSource : BattleManager::EnvironmentImpactSource())->NetData();
    record.direction = UnlessDefault(direction, Vector3(0));
    record.targetNetId = targetNetId;
    record.instantiationId = instantiationId;
    record.projectileLibraryId = projectileLibraryId;
    return record;
}

Shared<ProjectileInitiationData> ProjectileInitiationData::FromNetData(const ProjectileInitiationNetData& record) {
    auto data = MakeShared<ProjectileInitiationData>();
    data->position = record.position.value_or(Vector3(0));
    data->rotation = record.rotation.value_or(Vector3(0));
    data->scale = record.scale.value_or(Vector3(1));
    data->endPosition = record.endPosition.value_or(Vector3(0));
    data->impactSource = record.impactSource ? ImpactSource::FromNetData(*record.impactSource)
                                             : BattleManager::EnvironmentImpactSource();
    data->direction = record.direction.value_or(Vector3(0));
    data->targetNetId = record.targetNetId;
    data->instantiationId = record.instantiationId;
    data->projectileLibraryId = record.projectileLibraryId;
    return data;
}

// A bad record ends as a logged error and null instead of an exception, so callers must check the
// result before using it.
Shared<ProjectileInitiationData> ProjectileInitiationData::FromNetData(const TaggedValue& serializedData) {
    try {
        return FromNetData(ProjectileInitiationNetData::FromNetData(serializedData));
    } catch (const std::exception& error) {
        Log::Error("[ProjectileManager] Unreadable projectile record: {0}", error.what());
        return nullptr;
    }
}

} // namespace Torvane
