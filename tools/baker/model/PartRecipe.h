#pragma once

#include "baker/model/Model.h"
#include "baker/model/Shapes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Torvane {

class FieldSource;
class Variables;

// The bone that moves a part, or several that take over from each other with height.
struct BoneBinding {
    struct Key {
        float height = 0;
        std::string bone;
    };
    std::vector<Key> keys;

    void ReadField(const FieldSource& source);
};

// One entry of a recipe's "parts": a shape or a group, and what is done to it. The steps run in the order in which
// they are declared here, and throw `DataError`.
struct PartRecipe {
    ShapeRecipe shape;
    std::string include;

    Vector2 taper{1}, bend;
    float twist = 0;
    Vector3 jitter;
    std::optional<float> floor;

    Vector3 scale{1}, at;
    Quaternion turn;
    bool mirror = false;
    int ring = 1;

    std::string color, top, cap, inside;
    std::vector<std::string> bands;
    float vary = 0, glow = 0;
    int tint = 0;

    std::string material;
    bool smooth = false, solid = false, hidden = false;
    BoneBinding bone;

    void Describe(Fields& f);

    void Deform(Faces& faces, uint64_t seed) const;
    void Place(Faces& faces) const;
    // These leave alone what an inner part has already decided.
    void Paint(Faces& faces, const Variables& variables) const;
    void Mark(Faces& faces, int smoothGroup) const;
    void Bind(Faces& faces, std::span<const ModelBone> bones) const;
};

} // namespace Torvane
