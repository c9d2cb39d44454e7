#pragma once

#include "engine/maths/Random.h"
#include "engine/maths/Ray.h"
#include "engine/particles/ParticleSettings.h"

#include <vector>

namespace Torvane {

// Picks where in an emitter's shape a particle is born and which way it leaves, in the emitter's space.
class ShapeSampler {
public:
    // False for a mesh shape without any surface.
    bool Prepare(const ParticleSettings& settings);
    Ray Sample(const ParticleSettings& settings, RandomGenerator& random) const;

private:
    Vector3 PointOnMesh(RandomGenerator& random) const;

    Ref<Mesh> mesh;
    uint32_t meshRevision = 0;
    // For each triangle, its area and that of all before it.
    std::vector<float> areaUpTo;
};

} // namespace Torvane
