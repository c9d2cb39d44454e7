#pragma once

#include "engine/core/Event.h"
#include "engine/maths/Vector.h"

namespace Torvane {

// What a damage zone tells those who place players by it: where it stands and where it is safe. The positions and
// radii are valid once `IsZoneInitiated` holds.
class IZoneParametersProvider {
public:
    Event<> ZoneInitiated;

    virtual bool IsZoneInitiated() const = 0;
    virtual Vector3 DamageZoneCenterPosition() const = 0;
    virtual float DamageZoneRadius() const = 0;
    virtual bool HasSaveZone() const = 0;
    virtual Vector3 SaveZoneCenterPosition() const = 0;
    virtual float SaveZoneRadius() const = 0;

protected:
    ~IZoneParametersProvider() = default;
};

// A zone's wall reaches well above and below whatever stands on the map: this much of the map's height.
inline constexpr float WallHeightOverMap = 1.2f;

} // namespace Torvane
