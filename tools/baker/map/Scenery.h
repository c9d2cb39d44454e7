#pragma once

#include "baker/map/MapRecipe.h"
#include "baker/model/Model.h"

#include <map>
#include <string>
#include <vector>

namespace Torvane {

class Landscape;

// What a map needs to know of a model.
struct PropKind {
    std::string id;
    Faces visible, collision;
    std::vector<Vector3> feet; // the points that must touch the ground
    float footprint = 0;       // how far those reach from its middle
    bool hasRenderer = false;
};

struct PlacedProp {
    const PropKind* kind;
    std::string name;
    Vector3 position, scale;
    float turn = 0;
    Color tint = Colors::White;

    Matrix4 Matrix() const { return ComposeMatrix(position, Euler(0, turn, 0), scale); }
    Vector2 Spot() const { return {position.x, position.z}; }
    float Footprint() const { return kind->footprint * std::max(scale.x, scale.z); }
};

// The props of a map.
class Scenery {
public:
    Scenery(BakeJob& job, const MapRecipe& recipe, Landscape& land) : job(job), recipe(recipe), land(land) {}

    // Placing may level the ground, so it comes before the ground is painted, and scattering after.
    void Place();
    void Scatter();
    void ShadeGround() const;

    const std::vector<PlacedProp>& Props() const { return props; }

private:
    const PropKind& Kind(const std::string& id);
    std::vector<PlacedProp> CopiesOf(const PlaceRecipe& place);
    void Scatter(const ScatterRecipe& scatter, uint64_t seed);
    bool Suits(const ScatterRecipe& scatter, Vector2 spot, float chance) const;
    bool HasRoom(const PlacedProp& prop) const;
    float GroundUnder(const PlacedProp& prop) const;
    void Add(PlacedProp prop);

    BakeJob& job;
    const MapRecipe& recipe;
    Landscape& land;
    std::map<std::string, PropKind> kinds;
    std::vector<PlacedProp> props;
    std::map<std::pair<int, int>, std::vector<size_t>> occupants; // by square of ground
};

} // namespace Torvane
