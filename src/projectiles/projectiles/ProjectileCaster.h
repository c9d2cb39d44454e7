#pragma once

#include "engine/physics/Physics.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/Leveling.h"

#include <array>

namespace Torvane {

class Collider;
class Projectile;

// What one sweep met: the nearest collider that is not the projectile's own.
struct CastResult {
    bool hit = false;
    Ref<Collider> collider;
    Vector3 point{0};
};

// Sweeps the path of a projectile's next step. Each sweep goes into a buffer made once, of 30 hits.
class ProjectileCaster : public Component {
public:
    static constexpr size_t HitBufferSize = 30;

    // From the projectile's position, along the world's axes.
    Vector3 offset{0};
    LayerMask layerMask;
    Ref<Projectile> projectile;

    void Describe(Fields& f) override;
    // Read by a spell's aiming telegraph.
    virtual float Size() const = 0;
    virtual CastResult Cast(float raycastLength, Vector3 direction) = 0;
    virtual void UpdateCastScale(Vector3 scale) = 0;
    virtual Vector3 GetCastScale() const = 0;

protected:
    void OnValidate() override;
    CastResult Pick(std::span<PhysicsHit> hits) const;

    std::array<PhysicsHit, HitBufferSize> hitBuffer;
};

class BoxCaster : public ProjectileCaster {
public:
    LevelingFloat length, width, height;
    Vector3 leveledHalfBoxSize{0}, scaledLeveledHalfBoxSize{0};

    void Describe(Fields& f) override;
    float Size() const override { return width.baseValue; }
    CastResult Cast(float raycastLength, Vector3 direction) override;
    void UpdateCastScale(Vector3 scale) override { scaledLeveledHalfBoxSize = leveledHalfBoxSize * scale; }
    Vector3 GetCastScale() const override { return scaledLeveledHalfBoxSize; }

protected:
    void WhenCreated() override;
};

class SphereCaster : public ProjectileCaster {
public:
    LevelingFloat radius;
    float leveledRadius = 0, scaledLeveledRadius = 0;

    void Describe(Fields& f) override;
    float Size() const override { return radius.baseValue; }
    CastResult Cast(float raycastLength, Vector3 direction) override;
    void UpdateCastScale(Vector3 scale) override { scaledLeveledRadius = scale.x * leveledRadius; }
    Vector3 GetCastScale() const override { return Vector3(1) * scaledLeveledRadius; }

protected:
    void WhenCreated() override;
};

} // namespace Torvane
