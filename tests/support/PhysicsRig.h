#pragma once

#include "benchmarks/ProvingGround.h"
#include "engine/scene/World.h"

#include <gmock/gmock.h>
#include <string>

namespace Torvane {

MATCHER_P2(IsWithin, tolerance, expected, "is near " + ToString(expected)) {
    *result_listener << fmt::format("which is ({0}, {1}, {2})", arg.x, arg.y, arg.z);
    return Distance(arg, expected) <= tolerance;
}

// A new object with one component.
template <class T>
Ref<T> PlaceNew(const std::string& name, Vector3 position, Vector3 scale = Vector3(1), Vector3 euler = {}) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->GetTransform()->SetPose(position, Euler(euler));
    object->GetTransform()->SetLocalScale(scale);
    return object->AddComponent<T>();
}

// Its top is at height 0.
inline Ref<BoxCollider> PlaceFloor() { return PlaceNew<BoxCollider>("Floor", {0, -1, 0}, {200, 2, 200}); }

// Its position is at its feet.
inline Ref<CapsuleMover> PlaceMover(Vector3 feet) {
    const Ref<CapsuleMover> mover = PlaceNew<CapsuleMover>("Mover", feet);
    mover->SetCenter({0, 1, 0});
    return mover;
}

// Lets sixty capsules roam, and fails the test if one falls through the ground or into a prop, sticks or climbs too
// steep a slope.
void ExpectSoundRandomWalk(float side, int propCount, float seconds);

} // namespace Torvane
