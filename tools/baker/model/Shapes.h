#pragma once

#include "baker/model/Model.h"

#include <optional>
#include <vector>

namespace Torvane {

class Fields;

// The primitive that a part of a recipe names, with its options.
struct ShapeRecipe {
    std::optional<Vector3> box, sphere;
    std::optional<Vector2> cylinder, cone, torus;
    std::vector<std::vector<float>> lathe;
    std::vector<Vector4> tube;
    std::vector<Vector2> extrude;

    int sides = 8;
    int detail = 1;
    int curve = 1;
    float bevel = 0, depth = 0.1f;
    float pleat = 0, hem = 0;
    std::optional<Vector2> arc;
    bool open = false;

    void Describe(Fields& f);
    // Each level of detail after 0 has fewer faces. Throws `DataError`.
    Faces Build(int level) const;
};

} // namespace Torvane
