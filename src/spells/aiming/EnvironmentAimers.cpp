/*
 * Works out the world points at which a spell, or an object it spawned, takes effect. Spell aimers
 * start from the caster's aim ray, the caster's transform or the cast point, and most then cast
 * rays to settle on a surface. Level-dependent values are read at call time, with level 0 or an
 * empty result standing in when there is no spell. Where an aimer yields many points, GetPoint is
 * the first of GetPoints, or the world origin when the list is empty. The adjustable aimer alone
 * keeps state between calls: its current distance, held between the minimum and the maximum.
 */
#include "spells/aiming/EnvironmentAimers.h"
#include "ai/bots/AiPlayerController.h"

#include "actors/ActorEntity.h"
#include "actors/aim/TargetDetection.h"
#include "combat/effects/EffectReceiver.h"
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "match/MatchHubs.h"
#include "match/presets/MapManager.h"
#include "projectiles/spawnables/SpawnableObject.h"
#include "shell/GameHubs.h"
#include "shell/data/LayersManager.h"
#include "spells/casting/Spell.h"

#include <algorithm>
#include <cmath>

namespace Torvane {

REGISTER(AdjustableDistanceEnvironmentAimer);
REGISTER(RaycastEnvironmentAimer);
REGISTER(SelfPositionEnvironmentAimer);
REGISTER(LinePointsEnvironmentAimer);
REGISTER(RadialLinePointsEnvironmentAimer);
REGISTER(RadialPointsEnvironmentAimer);
REGISTER(RadialRaycastDownEnvironmentAimer);
REGISTER(SpawnableObjectLinePointsEnvironmentAimer);

namespace {

Ref<ActorEntity> Caster(const Ref<Spell>& spell) { return spell ? spell->ImpactOwnerActor() : nullptr; }

// Prefers the detector's ray, then one built from the caster's transform, and with no caster at
// all a ray from the world origin, so callers get a usable ray in each case.
Ray AimRay(const Ref<Spell>& spell) {
    Ref<RaycastDetector> detector;
    if (const Ref<ActorEntity> caster = Caster(spell); caster && caster->TryGetActorComponent(detector))
        return detector->raycastRay;
    // A caster without an aim ray aims the way that it faces, from chest height.
    if (const Ref<ActorEntity> caster = Caster(spell))
        return Ray(caster->GetTransform()->Position() + Vector3(0, 1.5f, 0), caster->GetTransform()->Forward());
    return Ray(Vector3(0), Directions::Forward);
}

float MapHeight() {
    const Ref<MapManager> maps = GameMaps();
    // Without a map, a drop of a kilometre finds any ground there is.
    return maps ? std::max(maps->MapHeight(), 1.f) : 1000.f;
}

LayerMask GroundMask() {
    const Ref<LayersManager> layers = MatchLayers();
    return layers ? layers->environmentAndTerrain : QueryFilter::DefaultLayers;
}

} // namespace

// Each step goes up, then down, from the last point found. From (0, 0, 0) along +Z with a spacing
// of 2 on flat ground at height 0, the cursor starts at height 1, the ray up from (0, 1, 2) meets
// nothing, and the drop from height 101 lands on (0, 0, 2); the next point is (0, 0, 4). A count
// of zero or less gives an empty list.
std::vector<Vector3> LinePoints(Vector3 from, Vector3 direction, int pointsCount, float distanceBetweenPoints,
                                LayerMask layerMask) {
    std::vector<Vector3> points;
    // Normalising makes the spacing independent of the direction's length, which the diagonal
    // directions of the radial aimer rely on.
    const Vector3 step = Normalized(direction) * distanceBetweenPoints;
    const QueryFilter filter(layerMask, TriggerMode::Ignore);
    Vector3 cursor = from + Directions::Up;
    for (int i = 0; i < pointsCount; ++i) {
        const Vector3 ahead = cursor + step;
        const auto above = Physics::CastRay(Ray(ahead, Directions::Up), 100, filter);
        // Starting the drop from whatever is overhead keeps the point under a roof instead of on
        // top of it.
        const Vector3 top = above ? above->point : ahead + Directions::Up * 100.f;
        if (const auto ground = Physics::CastRay(Ray(top, Directions::Down), 1000, filter)) {
            points.push_back(ground->point);
            cursor = ground->point;
        } else {
            // The horizontal advance is kept after a miss, so later points hold their places along
            // the line.
            cursor = top;
        }
        cursor += Directions::Up;
    }
    return points;
}

void AdjustableDistanceEnvironmentAimer::Describe(Fields& f) {
    SpellEnvironmentAimer::Describe(f);
    f("range", range);
    f("minimumDistance", minimumDistance);
    f("currentDistance", currentDistance);
}

// Never less than the minimum distance, because std::clamp needs its lower bound not to exceed its
// upper one. A range of 5 with a minimum of 8 gives 8.
float AdjustableDistanceEnvironmentAimer::MaxDistance() const {
    return std::max(range.GetLeveledValue(spell ? spell->Level() : 0), float(minimumDistance));
}

// The loaded distance may lie outside the limits for the spell's level, so it is brought inside
// them before use.
void AdjustableDistanceEnvironmentAimer::WhenStarted() {
    currentDistance = std::clamp(currentDistance, float(minimumDistance), MaxDistance());
}

// The fraction is of the whole maximum, not of the span above the minimum. With a maximum of 20
// and a minimum of 5, 0.5 gives 10, while 0.1 gives 2 and is raised to 5.
void AdjustableDistanceEnvironmentAimer::SetDistance01(float percent) {
    currentDistance = std::clamp(Clamp01(percent) * MaxDistance(), float(minimumDistance), MaxDistance());
}

void AdjustableDistanceEnvironmentAimer::SetDistanceLerp(float distance, float lerpSpeed) {
    const float target = std::clamp(distance, float(minimumDistance), MaxDistance());
    // Clamping the step to 1 stops a long frame from overshooting the target. At a frame time of
    // 0.02 and a speed of 5 the step is 0.1, so a distance of 4 easing toward 10 becomes 4.6.
    const float t = Clamp01(Time::Delta() * lerpSpeed);
    currentDistance =
        std::clamp(currentDistance + (target - currentDistance) * t, float(minimumDistance), MaxDistance());
}

// Picks a start point, then drops it to the ground. Later choices overwrite earlier ones: the
// dragged distance, then a forced target, then a bot's own choice. When the drop finds nothing,
// the spell's cast point is used, or the start point if there is no spell.
Vector3 AdjustableDistanceEnvironmentAimer::GetPoint() {
    const Ray aim = AimRay(spell);
    const float maximum = MaxDistance();
    // The lift of two units lets the drop find ground that lies slightly above the aimed point.
    startPoint = aim.PointAt(currentDistance) + Vector3(0, 2, 0);
    const Ref<ActorEntity> caster = Caster(spell);
    if (forceTarget && forcedTarget && caster) {
        const Vector3 targetPosition = forcedTarget->GetTargetPosition();
        // A target beyond reach is not followed part of the way; the point goes to the end of the
        // aim ray's reach instead.
        startPoint = Distance(caster->GetTransform()->Position(), targetPosition) < maximum ? targetPosition
                                                                                            : aim.PointAt(maximum);
    }
    // A bot aims at the target its brain has chosen, or somewhere in the middle of its reach.
    if (caster && caster->IsBot()) {
        const Ref<AiPlayerController> brain = caster->GetActorComponent<AiPlayerController>();
        if (brain && brain->HasTarget()) {
            const Vector3 targetPosition = brain->TargetPosition();
            startPoint = Distance(brain->Position(), targetPosition) < maximum ? targetPosition : aim.PointAt(maximum);
        } else {
            // This draws anew on each call and overwrites currentDistance, so two calls for one
            // cast can give different points. With a maximum of 20 the draw falls between 4 and
            // 16, before the minimum is applied.
            SetDistance01(Random::Range(0.2f, 0.8f));
            startPoint = aim.PointAt(currentDistance) + Vector3(0, 2, 0);
        }
    }
    if (const auto hit =
            Physics::CastRay(Ray(startPoint, Directions::Down), MapHeight(), {GroundMask(), TriggerMode::Ignore}))
        return hit->point;
    return spell ? spell->CastPoint() : startPoint;
}

void RaycastEnvironmentAimer::Describe(Fields& f) {
    SpellEnvironmentAimer::Describe(f);
    f("range", range);
    f("layerMask", layerMask);
}

// The drop from the end of the ray has no length limit, and both casts use the same mask. If
// neither meets anything, the result is the cast point, or the ray's origin without a spell.
Vector3 RaycastEnvironmentAimer::GetPoint() {
    const Ray aim = AimRay(spell);
    const float length = range.GetLeveledValue(spell ? spell->Level() : 0);
    if (const auto hit = Physics::CastRay(aim, length, layerMask)) return hit->point;
    if (const auto ground = Physics::CastRay(Ray(aim.PointAt(length), Directions::Down), Infinity, layerMask))
        return ground->point;
    return spell ? spell->CastPoint() : aim.origin;
}

void SelfPositionEnvironmentAimer::Describe(Fields& f) {
    SpellEnvironmentAimer::Describe(f);
    f("offset", offset);
}

Vector3 SelfPositionEnvironmentAimer::GetPoint() {
    const Ref<ActorEntity> caster = Caster(spell);
    if (!caster) return GetTransform()->Position();
    const Ref<Transform> transform = caster->GetTransform();
    // The offset is scaled per axis before it is turned into the caster's axes, so that it grows
    // with the caster: (0, 0, 2) at a scale of 1.5 becomes (0, 0, 3).
    return transform->Position() + transform->TransformDirection(offset * transform->LocalScale());
}

void LinePointsEnvironmentAimer::Describe(Fields& f) {
    SpellEnvironmentAimer::Describe(f);
    f("pointsCount", pointsCount);
    f("distanceBetweenPoints", distanceBetweenPoints);
    f("layerMask", layerMask);
}

std::vector<Vector3> LinePointsEnvironmentAimer::PointsAlong(Vector3 localDirection) {
    const Ref<ActorEntity> caster = Caster(spell);
    if (!caster) return {};
    // Reading the spell here needs no check of its own, since Caster returns null without one.
    const int level = spell->Level();
    const Ref<Transform> transform = caster->GetTransform();
    return LinePoints(transform->Position(), transform->TransformDirection(localDirection),
                      pointsCount.GetLeveledValue(level), distanceBetweenPoints.GetLeveledValue(level), layerMask);
}

std::vector<Vector3> LinePointsEnvironmentAimer::GetPoints() { return PointsAlong(Directions::Forward); }

// Calls the virtual GetPoints, so in the radial subclass this is the first point found over all
// eight lines.
Vector3 LinePointsEnvironmentAimer::GetPoint() {
    const std::vector<Vector3> points = GetPoints();
    return points.empty() ? Vector3(0) : points.front();
}

// The lines are joined into one flat list. A line may come back short, so an index does not tell
// which direction a point belongs to; 3 points a line give at most 24.
std::vector<Vector3> RadialLinePointsEnvironmentAimer::GetPoints() {
    using namespace Directions;
    std::vector<Vector3> points;
    for (const Vector3& direction :
         {Forward, Forward + Right, Right, Right + Back, Back, Back + Left, Left, Left + Forward}) {
        const std::vector<Vector3> line = PointsAlong(direction);
        points.insert(points.end(), line.begin(), line.end());
    }
    return points;
}

void RadialPointsEnvironmentAimer::Describe(Fields& f) {
    SpellEnvironmentAimer::Describe(f);
    f("angleOffset", angleOffset);
    f("radius", radius);
    f("pointsCount", pointsCount);
}

// Spreads the points evenly over the circle, at the height of the cast point. Angles run from +Z
// toward +X, so with a heading of 0, an offset of 90 and a count of 4 the points lie toward +X,
// -Z, -X and +Z.
std::vector<Vector3> RadialPointsEnvironmentAimer::GetPoints() {
    if (!spell) return {};
    const int level = spell->Level();
    const float count = pointsCount.GetLeveledValue(level);
    // Also keeps the angle step below from dividing by zero.
    if (count <= 0) return {};
    const Ref<ActorEntity> caster = Caster(spell);
    const Vector3 facing = caster ? caster->GetTransform()->Forward() : GetTransform()->Forward();
    const float heading = SignedAngle(Vector2(facing.x, facing.z), Vector2(0, 1));
    const float angleStep = 360 / count;
    Log::Info("angleStep {0}", angleStep);
    Log::Info("angleOffset {0}", float(angleOffset));
    const Vector3 centre = spell->CastPoint();
    const float ringRadius = radius.GetLeveledValue(level);
    std::vector<Vector3> points;
    // The count can be fractional and the loop rounds it up: 2.5 gives a step of 144 degrees and
    // three points, at 0, 144 and 288 degrees from the first.
    for (int k = 0; float(k) < count; ++k) {
        const float angle = (heading + angleOffset + float(k) * angleStep) * RadiansPerDegree;
        points.push_back(centre + Vector3(std::sin(angle) * ringRadius, 0, std::cos(angle) * ringRadius));
    }
    return points;
}

Vector3 RadialPointsEnvironmentAimer::GetPoint() {
    const std::vector<Vector3> points = GetPoints();
    return points.empty() ? Vector3(0) : points.front();
}

void RadialRaycastDownEnvironmentAimer::Describe(Fields& f) {
    RadialPointsEnvironmentAimer::Describe(f);
    f("raycastHeight", raycastHeight);
    f("layerMask", layerMask);
}

// Points are replaced in place, so their number and order match the ring's, and a point with no
// hit within raycastHeight keeps its ring position. The inherited GetPoint goes through this
// override and returns a dropped point too.
std::vector<Vector3> RadialRaycastDownEnvironmentAimer::GetPoints() {
    std::vector<Vector3> points = RadialPointsEnvironmentAimer::GetPoints();
    for (Vector3& point : points)
        if (const auto hit =
                Physics::CastRay(Ray(point, Directions::Down), raycastHeight, {layerMask, TriggerMode::Ignore}))
            point = hit->point;
    return points;
}

void SpawnableObjectEnvironmentAimer::WhenCreated() {
    // A reference that is already set is kept; the search runs just to fill an empty one.
    if (!spawnableObject) spawnableObject = FindComponent<SpawnableObject>();
}

void SpawnableObjectLinePointsEnvironmentAimer::Describe(Fields& f) {
    f("pointsCount", pointsCount);
    f("distanceBetweenPoints", distanceBetweenPoints);
    f("layerMask", layerMask);
}

std::vector<Vector3> SpawnableObjectLinePointsEnvironmentAimer::GetPoints() {
    const int level = spawnableObject ? spawnableObject->Level() : 0;
    const Ref<Transform> transform = GetTransform();
    return LinePoints(transform->Position(), transform->Forward(), pointsCount.GetLeveledValue(level),
                      distanceBetweenPoints.GetLeveledValue(level), layerMask);
}

Vector3 SpawnableObjectLinePointsEnvironmentAimer::GetPoint() {
    const std::vector<Vector3> points = GetPoints();
    return points.empty() ? Vector3(0) : points.front();
}

std::vector<StatDescription> SpawnableObjectLinePointsEnvironmentAimer::GetStatsDescriptions() const {
    return {{"Range", distanceBetweenPoints.baseValue * float(pointsCount.baseValue),
             std::max(1.f, float(distanceBetweenPoints.valuePerLevel)) * float(pointsCount.valuePerLevel)}};
}

} // namespace Torvane
