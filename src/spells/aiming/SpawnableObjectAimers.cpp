/*
 * Gives a spell-created object a row of ground points ahead of it, spaced and counted by the
 * object's level. The object is looked up at creation, GetPoints then walks the row with
 * LinePoints from the transform, and GetPoint takes the first result.
 */
#include "spells/aiming/SpawnableObjectAimers.h"

#include "engine/physics/Physics.h"
#include "projectiles/spawnables/SpawnableObject.h"

namespace Torvane {

REGISTER(SpawnableObjectLinePointsEnvironmentAimer);

std::vector<Vector3> LinePoints(Vector3 position, Vector3 direction, int count, float distance, LayerMask layerMask) {
    constexpr float LiftReach = 100, DropReach = 1000;
    const QueryFilter filter(layerMask, TriggerMode::Ignore);
    const Vector3 step = Normalized(direction) * distance;
    std::vector<Vector3> points;
    Vector3 cursor = position + Vector3(0, 1, 0);
    for (int i = 0; i < count; ++i) {
        const Vector3 ahead = cursor + step;
        const std::optional<PhysicsHit> ceiling = Physics::CastRay(Ray(ahead, Vector3(0, 1, 0)), LiftReach, filter);
        // With nothing overhead the drop starts 100 units above the step, so ground up to 900
        // units below the step is still within reach.
        const Vector3 top = ceiling ? ceiling->point : ahead + Vector3(0, LiftReach, 0);
        if (const std::optional<PhysicsHit> ground = Physics::CastRay(Ray(top, Vector3(0, -1, 0)), DropReach, filter)) {
            points.push_back(ground->point);
            cursor = ground->point;
        } else {
            cursor = top;
        }
        // The one-unit lift starts the next step clear of the surface just found, so a gentle rise
        // does not put it below ground.
        cursor.y += 1;
    }
    return points;
}

void SpawnableObjectEnvironmentAimer::WhenCreated() { spawnableObject = FindComponent<SpawnableObject>(); }

// Built on the virtual GetPoints, so a subclass supplies the list alone.
Vector3 SpawnableObjectEnvironmentAimer::GetPoint() {
    const std::vector<Vector3> points = GetPoints();
    return points.empty() ? Vector3(0) : points.front();
}

// Level 0 stands in when no spawnable object was found.
int SpawnableObjectEnvironmentAimer::Level() const { return spawnableObject ? spawnableObject->Level() : 0; }

void SpawnableObjectLinePointsEnvironmentAimer::Describe(Fields& f) {
    f("pointsCount", pointsCount);
    f("distanceBetweenPoints", distanceBetweenPoints);
    f("layerMask", layerMask);
}

std::vector<Vector3> SpawnableObjectLinePointsEnvironmentAimer::GetPoints() {
    const Ref<Transform> transform = GetTransform();
    return LinePoints(transform->Position(), transform->Forward(), pointsCount.GetLeveledValue(Level()),
                      distanceBetweenPoints.GetLeveledValue(Level()), layerMask);
}

std::vector<StatDescription> SpawnableObjectLinePointsEnvironmentAimer::GetStatsDescriptions() const {
    return {{"Range", distanceBetweenPoints.baseValue * float(pointsCount.baseValue.value),
             std::max(1.f, float(distanceBetweenPoints.valuePerLevel)) * float(pointsCount.valuePerLevel.value)}};
}

} // namespace Torvane
