#pragma once

#include "combat/impacts/Impact.h"
#include "engine/maths/Vector.h"
#include "net/transport/serialization/TaggedValue.h"

#include <optional>

namespace Torvane {

// A projectile's spawn as it crosses the network: nine elements in a fixed order, where a vector that lies at its
// default is left out (null) and a missing source stands for the match's environment.
struct ProjectileInitiationNetData {
    std::optional<Vector3> position, rotation, scale, endPosition;
    std::optional<ImpactSourceNetData> impactSource;
    std::optional<Vector3> direction;
    int targetNetId = -1;
    int instantiationId = 0;
    int projectileLibraryId = 0;

    TaggedValue ToNetData() const;
    // Throws for a record that is short, whose elements have other types or whose vectors are not finite.
    static ProjectileInitiationNetData FromNetData(const TaggedValue& data);
};

// Everything that a peer needs to create its copy of a projectile: made by the peer that fires, rebuilt by the
// others from its network form.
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

    ProjectileInitiationNetData NetData() const;
    TaggedValue ToNetData() const { return NetData().ToNetData(); }
    static Shared<ProjectileInitiationData> FromNetData(const ProjectileInitiationNetData& record);
    // Null for a record that is short, mistyped or holds a vector that is not finite, after an error.
    static Shared<ProjectileInitiationData> FromNetData(const TaggedValue& serializedData);
};

} // namespace Torvane
