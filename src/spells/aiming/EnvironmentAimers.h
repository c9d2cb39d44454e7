#pragma once

#include "combat/effects/EffectBase.h"
#include "engine/scene/LayerMask.h"
#include "foundation/tuning/Leveling.h"
#include "spells/aiming/SpellAimer.h"

namespace Torvane {

class SpawnableObject;

// Ground points along a walk: each step is dropped onto what lies below it, and a step over a void yields nothing.
std::vector<Vector3> LinePoints(Vector3 from, Vector3 direction, int pointsCount, float distanceBetweenPoints,
                                LayerMask layerMask);

// A ground point ahead along the aim, as far as the player drags it, between a minimum and the range.
class AdjustableDistanceEnvironmentAimer : public SpellEnvironmentAimer {
public:
    LevelingFloat range;
    RemoteSettableFloat minimumDistance{"aimer_minimum_distance", 0};
    float currentDistance = 0;
    Vector3 startPoint{0};

    void Describe(Fields& f) override;
    float MaxDistance() const;
    void SetDistance01(float percent);
    // Eases toward the distance, once a frame.
    void SetDistanceLerp(float distance, float lerpSpeed);
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override { return {GetPoint()}; }

protected:
    void WhenStarted() override;
};

// Where the aim ray meets something within the range, else the ground below the range's end.
class RaycastEnvironmentAimer : public SpellEnvironmentAimer {
public:
    LevelingFloat range;
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override { return {GetPoint()}; }
};

// A point fixed to the caster, in its own axes.
class SelfPositionEnvironmentAimer : public SpellEnvironmentAimer {
public:
    Vector3 offset{0};

    void Describe(Fields& f) override;
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override { return {GetPoint()}; }
};

// Ground points straight ahead of the caster.
class LinePointsEnvironmentAimer : public SpellEnvironmentAimer {
public:
    LevelingInt pointsCount;
    LevelingFloat distanceBetweenPoints;
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override;

protected:
    std::vector<Vector3> PointsAlong(Vector3 localDirection);
};

// Eight such walks, clockwise from ahead.
class RadialLinePointsEnvironmentAimer : public LinePointsEnvironmentAimer {
public:
    std::vector<Vector3> GetPoints() override;
};

// Points on a ring around the cast point, the first at the offset from the caster's facing.
class RadialPointsEnvironmentAimer : public SpellEnvironmentAimer {
public:
    RemoteSettableFloat angleOffset{"angle_offset", 90};
    LevelingFloat radius;
    LevelingFloat pointsCount;

    void Describe(Fields& f) override;
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override;
};

// The ring's points dropped onto the ground where there is ground below them.
class RadialRaycastDownEnvironmentAimer : public RadialPointsEnvironmentAimer {
public:
    RemoteSettableFloat raycastHeight{"raycast_height", 50};
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;
    std::vector<Vector3> GetPoints() override;
};

// The points at which a spell-created object acts, worked out from the object itself.
class SpawnableObjectEnvironmentAimer : public Component {
public:
    Ref<SpawnableObject> spawnableObject;

    virtual Vector3 GetPoint() = 0;
    virtual std::vector<Vector3> GetPoints() = 0;
    virtual std::vector<StatDescription> GetStatsDescriptions() const { return {}; }

protected:
    void WhenCreated() override;
};

// Ground points ahead of the object, at the object's level.
class SpawnableObjectLinePointsEnvironmentAimer : public SpawnableObjectEnvironmentAimer {
public:
    LevelingInt pointsCount;
    LevelingFloat distanceBetweenPoints;
    LayerMask layerMask = LayerMask::All();

    void Describe(Fields& f) override;
    Vector3 GetPoint() override;
    std::vector<Vector3> GetPoints() override;
    std::vector<StatDescription> GetStatsDescriptions() const override;
};

} // namespace Torvane
