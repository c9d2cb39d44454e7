#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"

namespace Torvane {

class Transform;

// The named places of an actor where spells, effects and the camera attach.
NAMED_ENUM(SnapPointType, uint8_t, None, Origin, Center, LeftHand, RightHand, Head, CameraAligned);

// Whatever targeting can aim at: the transform that stands for it.
class ITransformable {
public:
    virtual ~ITransformable() = default;
    virtual Ref<Transform> TransformComponent() const = 0;
};

// Whatever offers snap points: an actor's snap controller and its effect receiver.
class ISnapable {
public:
    virtual ~ISnapable() = default;
    // The point of that type, or the object's own transform for None and for a type it lacks.
    virtual Ref<Transform> GetSpanPointTransform(SnapPointType type) = 0;
    // The network id of the object, which names it to the other peers.
    virtual int SnapableNetId() const = 0;
};

} // namespace Torvane
