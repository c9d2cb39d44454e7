#pragma once

#include "engine/core/Data.h"
#include "engine/maths/Vector.h"

#include <optional>
#include <string>
#include <vector>

namespace Torvane {

class Fields;

// A stretch of a map: everywhere, unless it is narrowed by an outline or by what the ground is like.
// Points are [x, z], with the map's middle at the origin.
struct Region {
    std::optional<Vector2> at;
    std::vector<Vector2> path;
    Vector2 box;      // around `at`, the whole size
    float radius = 0; // around the point, box or path
    float fade = 2;   // beyond that
    float rough = 0;  // how far the outline wanders
    bool outside = false;
    bool twin = false; // also turned half way round the map's middle

    std::optional<Vector2> slope, height; // from and to; degrees, metres
    std::optional<Vector2> patches;       // their size, and the share of the ground that they cover
    float strength = 1;

    void Describe(Fields& f);
};

struct HeightStep {
    Region region;
    float raise = 0;
    float hills = 0, wavelength = 30;
    std::optional<Vector2> level; // along a path, at its start and at its end
    float terraces = 0;           // their height

    void Describe(Fields& f);
};

struct LayerRecipe {
    std::string name, color, color2;
    float grass = 0;
    std::vector<Region> where; // painted over the earlier layers

    void Describe(Fields& f);
};

struct PlaceRecipe {
    std::string prop, name;
    Vector2 at;
    std::optional<float> y; // by default it stands on the ground
    float turn = 0;
    Vector3 scale{1};
    bool flatten = false, twin = false;

    void Describe(Fields& f);
};

struct ScatterRecipe {
    Region region;
    std::vector<std::string> props;
    std::vector<std::string> on; // layers
    float spacing = 5;
    Vector2 scale{0.8f, 1.2f};
    float vary = 0.1f; // of the tint

    void Describe(Fields& f);
};

struct MapRecipe {
    float size = 100, cell = 2;
    int seed = 0, pictureSize = 512;
    std::optional<float> water;
    std::vector<HeightStep> heights;
    std::vector<LayerRecipe> layers;
    std::vector<PlaceRecipe> place;
    std::vector<Region> clearings; // where nothing is scattered
    std::vector<ScatterRecipe> scatter;
    Data object; // merged into the map's template

    void Describe(Fields& f);
};

} // namespace Torvane
