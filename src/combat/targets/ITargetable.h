#pragma once

#include "engine/maths/Vector.h"
#include "engine/scene/Transform.h"
#include "visuals/skins/SnapPointType.h"

namespace Torvane {

// What aimers, target finders, projectiles and bots aim at.
class ITargetable : public ITransformable, public ISnapable {
public:
    virtual bool CanBeTargeted() const = 0;
    virtual Vector3 GetTargetPosition() = 0;
};

} // namespace Torvane
