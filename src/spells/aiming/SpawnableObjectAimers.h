#pragma once

#include "combat/effects/EffectBase.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/Leveling.h"

#include <vector>

namespace Torvane {

class SpawnableObject;

// Ground points in a row: from a point one unit up, a step along the direction at a time, each dropped onto the
// ground of the mask (lifted over what stands in the way, up to 100 units). A step over a gap with no ground within
// 1000 units below adds no point, so the row may hold fewer than `count`.
std::vector<Vector3> LinePoints(Vector3 position, Vector3 direction, int count, float distance, LayerMask layerMask);

// Gives the points at which a spell-created object places its parts, by the object's own position and level.
class SpawnableObjectEnvironmentAimer : public Component {
public:
    Ref<SpawnableObject> spawnableObject;

    // The first point, or the origin when there is none.
    virtual Vector3 GetPoint();
    virtual std::vector<Vector3> GetPoints() = 0;
    virtual std::vector<StatDescription> GetStatsDescriptions() const { return {}; }

protected:
    void WhenCreated() override;
    int Level() const;
};

// A row of ground points ahead of its object.
class SpawnableObjectLinePointsEnvironmentAimer : public SpawnableObjectEnvironmentAimer {
public:
    LevelingInt pointsCount;
    LevelingFloat distanceBetweenPoints;
    LayerMask layerMask;

    void Describe(Fields& f) override;
    std::vector<Vector3> GetPoints() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
};

} // namespace Torvane
