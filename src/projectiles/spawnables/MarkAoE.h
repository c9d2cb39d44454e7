#pragma once

#include "engine/scene/LayerMask.h"
#include "foundation/Timer.h"
#include "foundation/tuning/Leveling.h"
#include "projectiles/spawnables/SpawnableObject.h"

#include <deque>
#include <optional>
#include <unordered_set>

namespace Torvane {

class EffectReceiver;
class Mesh;

// One square of an area mark's patch.
class WaveCell {
public:
    static constexpr float StraightCharge = 1.0f;
    static constexpr float DiagonalCharge = 1.4142135f;

    // Shared by every cell of every mark: each mark sets them from its own tuning before it grows its patch.
    static inline float size = 0.4f;
    static inline float leanDown = 5;
    static inline float leanUp = 3;

    int row = 0, column = 0;
    Vector3 worldPosition{0};
    float charge = 0;
};

// Grows a patch of cells over the ground from a centre, breadth first: a cell climbs over what is low enough, steps
// down slopes, and stops at walls and drops.
class WaveGenerator {
public:
    // A (2c + 1) x (2c + 1) grid; an empty slot has no cell.
    std::vector<std::vector<std::optional<WaveCell>>> mapWave;
    int waveCharge = 0;
    LayerMask environmentMask, impactMask;
    std::deque<WaveCell> frontier;
    Shared<ImpactOwner> impactOwner;

    virtual ~WaveGenerator() = default;

    void Init(const SpawnableObject& owner, Vector3 position, int charge, LayerMask environment, LayerMask impact);
    // Each once.
    std::vector<Ref<EffectReceiver>> FindTargets() const;
    // Row by row, column by column.
    std::vector<Vector3> DrawFrontier() const;
    virtual void Draw() const;

protected:
    virtual void Wave(int i, int j);
    virtual void WaveForward(int i, int j) { Spread(i, j, -1, 0, WaveCell::StraightCharge); }
    virtual void WaveBack(int i, int j) { Spread(i, j, 1, 0, WaveCell::StraightCharge); }
    virtual void WaveLeft(int i, int j) { Spread(i, j, 0, -1, WaveCell::StraightCharge); }
    virtual void WaveRight(int i, int j) { Spread(i, j, 0, 1, WaveCell::StraightCharge); }
    virtual void WaveForwardLeft(int i, int j) { Spread(i, j, -1, -1, WaveCell::DiagonalCharge); }
    virtual void WaveForwardRight(int i, int j) { Spread(i, j, -1, 1, WaveCell::DiagonalCharge); }
    virtual void WaveBackLeft(int i, int j) { Spread(i, j, 1, -1, WaveCell::DiagonalCharge); }
    virtual void WaveBackRight(int i, int j) { Spread(i, j, 1, 1, WaveCell::DiagonalCharge); }

private:
    // A step of one row is one cell back (-z), of one column one cell right (+x).
    void Spread(int i, int j, int rowStep, int columnStep, float cost);
    bool Blocked(Vector3 centre) const;
};

// Marks a patch of ground that follows the terrain and, after a delay and at every delay after it, hands its effect
// to whoever stands on it. Its particles rise from the cells of the patch.
class MarkAoE : public SpawnableObject {
public:
    LevelingFloat radius;
    RemoteSettableFloat damageDelay{"damage_delay", 1};
    RemoteSettableFloat levelDamageDelay{"level_damage_delay", 0};
    RemoteSettableBool castOnSelf{"cast_on_self", true};
    RemoteSettableBool drawAOE{"draw_AoE", true};
    RemoteSettableFloat cellSize{"cell_size", 0.4f};
    RemoteSettableFloat leanDown{"lean_down", 5};
    RemoteSettableFloat leanUp{"lean_up", 3};
    // Placed on every cell to shape the particles; a flat square of one unit without one.
    Ref<Mesh> mesh;
    Ref<EffectBase> impactEffect;
    Timer delayTimer, lifetimeTimer;
    WaveGenerator waveGenerator;

    void Describe(Fields& f) override;
    void Init(ImpactSourceRef source) override;
    void Activate();

    float Duration() const { return lifeTime; }
    float Delay() const { return damageDelay; }
    bool DrawAoE() const { return drawAOE; }

protected:
    void WhenStarted() override;
    void Update() override;

private:
    void SetCellShape() const;
    void ShapeParticles();

    Shared<Mesh> particleShape;
};

} // namespace Torvane
