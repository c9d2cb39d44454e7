#pragma once

#include "engine/core/Ref.h"

namespace Torvane {

class PlayerController;
class SceneObject;

// Sets each network part of an object up as the network does once the object has come, while the object stays moved
// by this peer: what a test does in place of a room.
void InitializeNetworkParts(const Ref<SceneObject>& object);

// The proving ground, and the shipped player standing at its middle with its network parts set up.
Ref<PlayerController> PlaceShippedPlayer();

} // namespace Torvane
