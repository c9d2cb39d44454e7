#pragma once

#include "combat/impacts/Impact.h"

namespace Torvane {

// Whatever carries an impact source: effects, spells, projectiles and spawned objects.
class IImpactDataProvider {
public:
    virtual ~IImpactDataProvider() = default;
    virtual ImpactSourceRef GetImpactSource() const = 0;
    virtual Shared<ImpactOwner> GetImpactOwner() const = 0;
    virtual Shared<ImpactData> GetImpactData() const = 0;
    virtual int Level() const = 0;
};

} // namespace Torvane
