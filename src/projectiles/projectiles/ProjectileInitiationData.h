#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "net/transport/serialization/TaggedValue.h"

namespace Torvane {

// Everything that a peer needs to create its copy of a projectile: made by the peer that fires, rebuilt by the
// others from its nine-element network form.
class ProjectileInitiationData {
public:
    // Compared with a squared distance: a vector this close to its default travels as null.
    static constexpr float VectorEqualityTolerance = 0.0001f;

    Vector3 position{0};
    // Euler angles in degrees.
    Vector3 rotation{0};
    Vector3 scale{1};
    // Where a thrown projectile lands; zero when the spawn has none.
    Vector3 endPosition{0};
    ImpactSourceRef impactSource;
    Vector3 direction{0};
    int targetNetId = -1;
    int instantiationId = 0;
    int projectileLibraryId = 0;

    TaggedValue ToNetData() const;
    // Null for a record that is short, mistyped or holds a position that is not finite, after an error.
    static Shared<ProjectileInitiationData> FromNetData(const TaggedValue& serializedData);
};

} // namespace Torvane
