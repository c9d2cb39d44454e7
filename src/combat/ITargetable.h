#pragma once

#include "engine/core/Event.h"
#include "engine/maths/Vector.h"
#include "net/replication/objects/NetworkComponent.h"

namespace Torvane {

// An actor that aim assistance, target locks and spells can pick.
class ITargetable : public INetworkIdentifiable {
public:
    // Raised when the actor stops being a target: it died, hid or left.
    Event<> LoseTargetableAbility;

    virtual bool CanBeTargeted() const = 0;
    // Where a shot aims.
    virtual Vector3 GetTargetPosition() const = 0;

protected:
    ~ITargetable() = default;
};

} // namespace Torvane
