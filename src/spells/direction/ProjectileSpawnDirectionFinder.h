#pragma once

#include "engine/core/Enum.h"
#include "engine/maths/Vector.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class RaycastDetector;
class Spell;

// Decides which way a projectile leaves the hand: at what the caster's aim ray meets, so that shots converge on it,
// unless that bends the aim by too much.
class ProjectileSpawnDirectionFinder : public Component {
public:
    static constexpr float MaxAngleDeviation = 20;

    Ref<RaycastDetector> raycastDetector;
    Ref<Spell> spell;

    void Describe(Fields& f) override;
    void OnValidate() override;
    virtual void Init();
    // Each call may draw new spread or advance a pattern, so every projectile asks again.
    virtual Vector3 CalculateProjectileDirection() = 0;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Vector3 OriginDirection() const;

private:
    void OnSpellInit();

    Subscription initWait = Subscription::None;
};

class OriginSpawnDirectionFinder : public ProjectileSpawnDirectionFinder {
public:
    Vector3 CalculateProjectileDirection() override { return OriginDirection(); }
};

// Now and then shakes the direction a little.
class SpreadedOriginSpawnDirectionFinder : public OriginSpawnDirectionFinder {
public:
    float spreadingDistanceX = 0.2f, spreadingDistanceY = 0.1f;
    float spreadingChance = 0.5f;

    void Describe(Fields& f) override;
    Vector3 CalculateProjectileDirection() override;
};

// Fires left, ahead and right in the order of its pattern, which goes on where it stopped.
class TriangleProjectileSpawnDirectionFinder : public ProjectileSpawnDirectionFinder {
public:
    enum class SpawnDirection : int { Left = 1, Forward = 2, Right = 3 };

    float rotateAngle = 10;
    // The values separated by "/", as "2/1/3".
    std::string shootingPaternString;
    std::vector<SpawnDirection> shootingPatern;
    SpawnDirection currentDirection{};

    void Describe(Fields& f) override;
    Vector3 CalculateProjectileDirection() override;

protected:
    void WhenCreated() override;

private:
    void LoadPattern();
};

} // namespace Torvane
