#include "projectiles/projectiles/ProjectileInitiationData.h"

#include "engine/core/Log.h"
#include "net/replication/values/DataHelper.h"
#include "shell/BattleManager.h"

namespace Torvane {

namespace {

TaggedValue VectorOrNull(Vector3 vector, Vector3 byDefault) {
    if (SqrMagnitude(vector - byDefault) < ProjectileInitiationData::VectorEqualityTolerance) return nullptr;
    return DataHelper::ToArray(vector);
}

Vector3 VectorOr(const TaggedValue& value, Vector3 byDefault) {
    return value.IsNull() ? byDefault : DataHelper::ToVector3(value);
}

} // namespace

TaggedValue ProjectileInitiationData::ToNetData() const {
    TaggedList data;
    data.reserve(9);
    data.push_back(VectorOrNull(position, Vector3(0)));
    data.push_back(VectorOrNull(rotation, Vector3(0)));
    data.push_back(VectorOrNull(scale, Vector3(1)));
    data.push_back(VectorOrNull(endPosition, Vector3(0)));
    data.push_back(impactSource ? impactSource->ToNetData() : BattleManager::EnvironmentImpactSource()->ToNetData());
    data.push_back(VectorOrNull(direction, Vector3(0)));
    data.push_back(targetNetId);
    data.push_back(instantiationId);
    data.push_back(projectileLibraryId);
    return data;
}

Shared<ProjectileInitiationData> ProjectileInitiationData::FromNetData(const TaggedValue& serializedData) {
    try {
        const TaggedList data = serializedData.To<TaggedList>();
        if (data.size() < 9) {
            Log::Error("[ProjectileManager] Projectile record has {0} elements, 9 expected", data.size());
            return nullptr;
        }
        auto record = MakeShared<ProjectileInitiationData>();
        record->position = VectorOr(data[0], Vector3(0));
        record->rotation = VectorOr(data[1], Vector3(0));
        record->scale = VectorOr(data[2], Vector3(1));
        record->endPosition = VectorOr(data[3], Vector3(0));
        record->impactSource =
            data[4].IsNull() ? BattleManager::EnvironmentImpactSource() : ImpactSource::FromNetData(data[4]);
        record->direction = VectorOr(data[5], Vector3(0));
        record->targetNetId = data[6].To<int>();
        record->instantiationId = data[7].To<int>();
        record->projectileLibraryId = data[8].To<int>();
        return record;
    } catch (const std::exception& error) {
        Log::Error("[ProjectileManager] Unreadable projectile record: {0}", error.what());
        return nullptr;
    }
}

} // namespace Torvane
