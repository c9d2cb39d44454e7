#pragma once

#include "engine/maths/Vector.h"

namespace Torvane {

class CapsuleCollider;
class Terrain;

// The middle of the terrain's ground rectangle, at the height of its lowest corner.
Vector3 GetCenter(const Terrain& terrain);

namespace ColliderUtils {

// From the capsule's centre to that of an end sphere, in its own space.
Vector3 ColliderOffset(const CapsuleCollider& collider);

} // namespace ColliderUtils

} // namespace Torvane
