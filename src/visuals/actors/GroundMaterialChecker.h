#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"

#include <string>

namespace Torvane {

class Terrain;

// Tells which surface lies under an actor's next step, and which terrain it walks on.
class GroundMaterialChecker : public Component {
public:
    static constexpr const char* TargetMaterialName = "terrain (Instance)";

    // Raised on every step that lands on terrain.
    Event<Ref<Terrain>> TerrainSwap;
    Vector3 upOffset{0, 0.2f, 0};
    LayerMask layerMask;

    void Describe(Fields& f) override;

    // The material under the step taken along `direction`, or the last one found if the ray meets nothing.
    std::string CurrentMaterial(Vector2 direction, float rayCastLength);
    Vector3 RaycastPosition() const { return raycastPosition; }

private:
    std::string currentMaterialName;
    Vector3 raycastPosition;
};

} // namespace Torvane
