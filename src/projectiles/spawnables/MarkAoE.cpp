/*
 * Grows a patch of square cells over the terrain and, on a timer, gives an effect to whoever
 * overlaps it. Init sets the cell sizes, picks a centre near the mark, lets the WaveGenerator
 * flood its grid outward from there and builds a particle mesh from the cells that remain. The
 * grid then stays as it is: WhenStarted sets up two timers, Update advances them, and Activate
 * asks which targets overlap the cells at that moment. The cell sizes are static and must be set
 * before the grid is grown.
 */
#include "projectiles/spawnables/MarkAoE.h"

#include "actors/ActorEntity.h"
#include "combat/effects/EffectReceiver.h"
#include "combat/targets/TargetFinder.h"
#include "debug/DebugGizmos.h"
#include "engine/content/assets/Mesh.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "foundation/ids/Layer.h"

#include <cmath>

namespace Torvane {

REGISTER(MarkAoE);

// --- The wave ---

void WaveGenerator::Init(const SpawnableObject& owner, Vector3 position, int charge, LayerMask environment,
                         LayerMask impact) {
    waveCharge = charge;
    environmentMask = environment;
    impactMask = impact;
    impactOwner = owner.GetImpactOwner();
    frontier.clear();
    // A step costs at least 1 charge, so a wave of charge c gets at most c cells from the centre:
    // charge 3 needs a 7 x 7 grid with its centre at [3][3].
    const size_t side = size_t(2 * charge + 1);
    mapWave.assign(side, std::vector<std::optional<WaveCell>>(side));

    // The ray starts above the given position, by 1.2 units for a size of 0.4 and a leanUp of 3,
    // so ground somewhat higher than it is still found. With no ground below, the grid stays
    // empty.
    const Vector3 above = position + Vector3(0, 1, 0) * (WaveCell::leanUp * WaveCell::size);
    const std::optional<PhysicsHit> ground =
        Physics::CastRay(Ray(above, Vector3(0, -1, 0)), Infinity, {environmentMask, TriggerMode::Ignore});
    if (!ground) return;
    WaveCell centre;
    centre.worldPosition = ground->point + Vector3(0, 0.4f, 0);
    centre.charge = float(charge);
    centre.row = centre.column = charge;
    mapWave[size_t(charge)][size_t(charge)] = centre;
    frontier.push_back(centre);
    while (!frontier.empty()) {
        // The queue holds copies, used just for their row and column. Wave reads the cell itself
        // from the grid, where a better path may have replaced it since.
        const WaveCell next = frontier.front();
        frontier.pop_front();
        Wave(next.row, next.column);
    }
}

bool WaveGenerator::Blocked(Vector3 centre) const {
    return Physics::OverlapsAny(Convex::Box(centre, Vector3(WaveCell::size / 2), Quaternion()),
                                {environmentMask, TriggerMode::Ignore});
}

// Settles a cell's height or removes the cell, then spreads to its eight neighbours. The
// references into mapWave stay valid meanwhile, because Spread writes to other slots and never
// resizes the grid.
void WaveGenerator::Wave(int i, int j) {
    std::optional<WaveCell>& slot = mapWave[size_t(i)][size_t(j)];
    // A cell can be queued more than once, and an earlier turn may have removed it.
    if (!slot) return;
    WaveCell& cell = *slot;
    if (Blocked(cell.worldPosition)) {
        // One try higher up: a size of 0.4 and a leanUp of 3 raise the cell by 1.2 units. If it is
        // blocked there too, the slot is emptied, but another neighbour can still fill it from a
        // different height.
        cell.worldPosition.y += WaveCell::size * WaveCell::leanUp;
        if (Blocked(cell.worldPosition)) {
            slot.reset();
            return;
        }
    }
    // The reach counts from the height just settled on. With a size of 0.4 and a leanDown of 5 it
    // is 2 units, so a cell raised by 1.2 finds ground down to 0.8 below where it began. No ground
    // within reach means a drop, and the cell goes.
    const std::optional<PhysicsHit> ground =
        Physics::CastRay(Ray(cell.worldPosition, Vector3(0, -1, 0)), WaveCell::size * WaveCell::leanDown,
                         {environmentMask, TriggerMode::Ignore});
    if (!ground) {
        slot.reset();
        return;
    }
    cell.worldPosition = ground->point + Vector3(0, WaveCell::size * 0.5f, 0);
    // A spent cell stays in the patch but spreads no further. Around a centre of charge 1,
    // straight neighbours are left with 0 and diagonal ones with -0.41, yet all eight stay where
    // the ground allows, as a 3 x 3 square.
    if (cell.charge <= 0) return;
    WaveForwardLeft(i, j);
    WaveForwardRight(i, j);
    WaveBackLeft(i, j);
    WaveBackRight(i, j);
    WaveForward(i, j);
    WaveBack(i, j);
    WaveLeft(i, j);
    WaveRight(i, j);
}

// The slot at (i, j) must hold a cell, as it does once Wave has settled it. The new cell starts at
// that cell's height, so climbs and drops are measured from neighbour to neighbour, not from the
// centre.
void WaveGenerator::Spread(int i, int j, int rowStep, int columnStep, float cost) {
    const int row = i + rowStep, column = j + columnStep, last = 2 * waveCharge;
    if (row < 0 || row > last || column < 0 || column > last) return;
    const WaveCell& from = *mapWave[size_t(i)][size_t(j)];
    std::optional<WaveCell>& slot = mapWave[size_t(row)][size_t(column)];
    const float charge = from.charge - cost;
    // A path that leaves no more charge than the cell already has is dropped, which keeps the wave
    // from running back over itself. From a charge of 3, one diagonal step leaves 1.59 and two
    // straight ones leave 1, so the diagonal wins.
    if (slot && slot->charge >= charge) return;
    WaveCell cell;
    cell.row = row;
    cell.column = column;
    cell.charge = charge;
    cell.worldPosition = from.worldPosition + Vector3(float(columnStep), 0, float(-rowStep)) * WaveCell::size;
    slot = cell;
    frontier.push_back(cell);
}

// A receiver can overlap several cells, so the set lets it through once, while the vector keeps
// the order in which the grid was walked.
std::vector<Ref<EffectReceiver>> WaveGenerator::FindTargets() const {
    TargetFinderQuery query(impactOwner);
    query.targetLayerMask = impactMask;
    std::vector<Ref<EffectReceiver>> targets;
    std::unordered_set<Ref<EffectReceiver>> seen;
    const Vector3 half(WaveCell::size / 2);
    for (const auto& row : mapWave)
        for (const std::optional<WaveCell>& cell : row)
            if (cell)
                for (const Ref<EffectReceiver>& receiver :
                     TargetFinder::OverlapBox(query, cell->worldPosition, half, Quaternion()))
                    if (seen.insert(receiver).second) targets.push_back(receiver);
    return targets;
}

// Lists the cells left in the grid, not the queue called frontier, which is empty once Init is
// done.
std::vector<Vector3> WaveGenerator::DrawFrontier() const {
    std::vector<Vector3> centres;
    for (const auto& row : mapWave)
        for (const std::optional<WaveCell>& cell : row)
            if (cell) centres.push_back(cell->worldPosition);
    return centres;
}

void WaveGenerator::Draw() const {
    const Color green(0, 1, 0, 1);
    for (const Vector3& centre : DrawFrontier())
        DebugGizmos::DrawBox(centre, Vector3(WaveCell::size / 2), Quaternion(), green);
}

// --- The mark ---

void MarkAoE::Describe(Fields& f) {
    SpawnableObject::Describe(f);
    f("radius", radius);
    f("damageDelay", damageDelay);
    f("levelDamageDelay", levelDamageDelay);
    f("castOnSelf", castOnSelf);
    f("drawAOE", drawAOE);
    f("cellSize", cellSize);
    f("leanDown", leanDown);
    f("leanUp", leanUp);
    f("mesh", mesh);
    f("impactEffect", impactEffect);
}

void MarkAoE::SetCellShape() const {
    WaveCell::size = cellSize;
    WaveCell::leanDown = leanDown;
    WaveCell::leanUp = leanUp;
}

void MarkAoE::Init(ImpactSourceRef source) {
    SpawnableObject::Init(std::move(source));
    SetCellShape();
    // The negated comparison also refuses a size that is not a number. The size is a divisor
    // further down.
    if (!(WaveCell::size > 0)) {
        Log::Error("[MarkAoE] {0}: a cell size of {1} makes no patch", Name(), WaveCell::size);
        return;
    }
    const Vector3 position = GetTransform()->Position();
    if (!IsFinite(position)) {
        Log::Error("[MarkAoE] {0} stands at {1}, and makes no patch", Name(), ToString(position));
        return;
    }
    Vector3 centre = position;
    const Shared<ImpactOwner> owner = GetImpactOwner();
    if (const Ref<ActorEntity> caster = owner ? owner->Actor() : nullptr)
        centre += Normalized(caster->GetTransform()->Position() - position) * (WaveCell::size * 2);
    else
        Log::Warning("[MarkAoE] {0}: its caster is gone, so the patch grows from the mark itself", Name());
    // Counts the whole cells that fit in the radius: 3 / 0.4 = 7.5 gives a charge of 7 and a 15 x
    // 15 grid. A negative count is raised to 0, which leaves just the centre cell and keeps the
    // grid's side positive.
    const int charge = int(radius.GetLeveledValue(Level()) / WaveCell::size);
    waveGenerator.Init(*this, centre, std::max(charge, 0), LayerMask::Of(Layer::Environment, Layer::Terrain),
                       LayerMask::Of(Layer::Player, Layer::Enemy, Layer::SpawnableObject));
    ShapeParticles();
}

void MarkAoE::ShapeParticles() {
    const Ref<ParticleEmitter> emitter = FindComponent<ParticleEmitter>();
    if (!emitter) return;
    particleShape = MakeShared<Mesh>();
    const Ref<Transform> transform = GetTransform();
    // The default square lies in the XY plane, so a quarter turn about X lays it flat. At twice
    // the cell size it is 0.8 wide on cells of 0.4, so neighbouring pieces overlap.
    const Quaternion flat = Euler(90, 0, 0);
    const float scale = 2 * WaveCell::size;
    static const std::vector<Vector3> square{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    static const std::vector<uint32_t> squareIndices{0, 2, 1, 0, 3, 2};
    const std::vector<Vector3>& piece = mesh ? mesh->positions : square;
    const std::vector<uint32_t>& pieceIndices = mesh ? mesh->indices : squareIndices;
    for (const Vector3& centre : waveGenerator.DrawFrontier()) {
        const Vector3 local = transform->InverseTransformPoint(centre);
        // Each copy's indices are shifted by the vertices already present: the second square
        // starts at 4, so 0, 2, 1 becomes 4, 6, 5.
        const uint32_t first = uint32_t(particleShape->positions.size());
        for (const Vector3& vertex : piece) particleShape->positions.push_back(local + flat * (vertex * scale));
        for (const uint32_t index : pieceIndices) particleShape->indices.push_back(first + index);
    }
    particleShape->Finish();
    emitter->settings.shape = EmissionShape::Mesh;
    // The emitter is given the bare pointer, while the member particleShape holds the mesh and
    // keeps it alive.
    emitter->settings.mesh = particleShape.get();
}

void MarkAoE::WhenStarted() {
    SpawnableObject::WhenStarted();
    // Set again because the sizes are shared, and another mark may have put in its own since Init.
    SetCellShape();
    delayTimer = Timer(Delay(), [this] { Activate(); });
    delayTimer.SetEnabled(true);
    lifetimeTimer = Timer(Duration(), [this] { DestroySpawnableObject(); });
    lifetimeTimer.SetEnabled(true);
}

void MarkAoE::Update() {
    if (DrawAoE()) {
        DebugGizmos::DrawWireSphere(GetTransform()->Position(), Color(0, 1, 0, 1), radius.GetLeveledValue(Level()));
        waveGenerator.Draw();
    }
    // The delay timer goes first, so if both fall due in one frame, the effect is handed out
    // before the mark is destroyed.
    delayTimer.Update();
    lifetimeTimer.Update();
}

void MarkAoE::Activate() {
    if (!impactEffect) return;
    // Each application lasts past the next one. Every peer sets it, since the effect runs on its target's peer.
    impactEffect->duration.OverrideValue(Delay() * 1.5f);
    // Its owner alone hands it out, or each peer with the mark would hit once.
    if (!HasExecutionPermission()) return;
    for (const Ref<EffectReceiver>& target : waveGenerator.FindTargets())
        if (target) target->ReceiveEffect(impactEffect, impactSource);
}

} // namespace Torvane
