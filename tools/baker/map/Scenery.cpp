/*
 * Stands a map's props on its ground, first those with a given place and then those strewn by
 * chance, and darkens the ground beneath them. Both sorts go through Add, which also files them by
 * square of ground; HasRoom searches those squares, so what was placed earlier keeps its room.
 * Place reshapes the ground that later heights are read from, so it runs before Scatter, and
 * ShadeGround follows once the list of props is complete.
 */
#include "baker/map/Scenery.h"

#include "baker/map/Landscape.h"
#include "engine/core/StableHash.h"
#include "engine/maths/Random.h"

#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr float FootHeight = 0.05f, OccupancySquare = 8, LeastSpacing = 0.5f;

// Takes the box around the footprint, both ends included; the y of these integer vectors holds z.
// A prop at (10, -3) with a footprint of 2 lies only in square (1, -1), since floor keeps small
// negative coordinates out of square 0.
std::vector<std::pair<int, int>> SquaresUnder(const PlacedProp& prop) {
    const Vector2Int min = glm::floor((prop.Spot() - prop.Footprint()) / OccupancySquare);
    const Vector2Int max = glm::floor((prop.Spot() + prop.Footprint()) / OccupancySquare);
    std::vector<std::pair<int, int>> squares;
    for (int z = min.y; z <= max.y; ++z)
        for (int x = min.x; x <= max.x; ++x) squares.emplace_back(x, z);
    return squares;
}

} // namespace

// Props keep pointers to what this returns, which works because a std::map does not move its
// entries when others are added.
const PropKind& Scenery::Kind(const std::string& id) {
    if (const auto known = kinds.find(id); known != kinds.end()) return known->second;
    const Model model = BuildModel(job, id);
    PropKind kind{id, model.Visible(1), model.CoarseCollision()};
    kind.hasRenderer = !model.root.levels[0].empty();
    for (const Face& face : kind.visible)
        for (const Corner& corner : face.corners) {
            const Vector3 foot = corner.position;
            if (foot.y > FootHeight || std::ranges::count(kind.feet, foot)) continue;
            kind.feet.push_back(foot);
            kind.footprint = std::max(kind.footprint, std::hypot(foot.x, foot.z));
        }
    return kinds[id] = std::move(kind);
}

// As high as it can stand with no foot in the air. What reaches below its own ground level is there for slopes.
float Scenery::GroundUnder(const PlacedProp& prop) const {
    float height = land.HeightAt(prop.Spot());
    const Matrix4 matrix = prop.Matrix();
    // A foot 0.5 below the prop's origin, over ground at 2.2, allows a height of 2.7. The lowest
    // such limit wins, so the other feet touch the ground or sink into it.
    for (const Vector3& foot : prop.kind->feet) {
        const Vector3 offset = MultiplyVector(matrix, foot);
        height = std::min(height, land.HeightAt(prop.Spot() + Vector2(offset.x, offset.z)) - std::min(offset.y, 0.f));
    }
    return height;
}

void Scenery::Add(PlacedProp prop) {
    // The size is the index that the prop is about to get, so this must come before the push_back.
    for (const auto& square : SquaresUnder(prop)) occupants[square].push_back(props.size());
    if (prop.name.empty())
        prop.name = fmt::format("{}{}", prop.kind->id.substr(prop.kind->id.rfind('/') + 1), props.size());
    props.push_back(std::move(prop));
}

std::vector<PlacedProp> Scenery::CopiesOf(const PlaceRecipe& place) {
    std::vector<PlacedProp> copies{
        {&Kind(place.prop), place.name, {place.at.x, 0, place.at.y}, place.scale, place.turn}};
    // A prop at (10, 4) turned by 30 gets a twin at (-10, -4) turned by 210.
    if (place.twin)
        copies.push_back({copies[0].kind, place.name.empty() ? "" : place.name + "Twin", -copies[0].position,
                          place.scale, place.turn + 180});
    return copies;
}

void Scenery::Place() {
    // All levelling is done before any prop gets its height, so that none rests on ground that a
    // later one changes. A footprint of 4 and a cell of 2 give a radius of 6 and a fade of 6.
    for (const PlaceRecipe& place : recipe.place)
        for (const PlacedProp& prop : place.flatten ? CopiesOf(place) : std::vector<PlacedProp>())
            land.Shape(
                {.region = {.at = prop.Spot(), .radius = prop.Footprint() + recipe.cell, .fade = 3 * recipe.cell},
                 .level = Vector2(place.y.value_or(land.HeightAt(prop.Spot())))});
    for (const PlaceRecipe& place : recipe.place)
        for (PlacedProp& prop : CopiesOf(place)) {
            prop.position.y = place.y.value_or(GroundUnder(prop));
            Add(prop);
        }
}

bool Scenery::HasRoom(const PlacedProp& prop) const {
    if (std::max(std::abs(prop.position.x), std::abs(prop.position.z)) + prop.Footprint() > recipe.size / 2)
        return false;
    // Circles that overlap have boxes that overlap and so share a square, which makes these
    // squares enough to search. Circles that just touch are let through.
    for (const auto& square : SquaresUnder(prop))
        if (const auto found = occupants.find(square); found != occupants.end())
            for (const size_t other : found->second)
                if (Distance(prop.Spot(), props[other].Spot()) < prop.Footprint() + props[other].Footprint())
                    return false;
    return true;
}

bool Scenery::Suits(const ScatterRecipe& scatter, Vector2 spot, float chance) const {
    return land.WeightOf(scatter.region, spot) > chance &&
           (scatter.on.empty() || std::ranges::count(scatter.on, land.LayerAt(spot))) &&
           std::ranges::none_of(recipe.clearings, [&](const Region& area) { return land.WeightOf(area, spot) > 0.5f; });
}

// One try in each square of a grid, so that props neither clump nor line up.
void Scenery::Scatter(const ScatterRecipe& scatter, uint64_t seed) {
    const int squares = CeilToInt(recipe.size / scatter.spacing);
    for (int square = 0; square < squares * squares; ++square) {
        // Each square has a generator of its own, so a try that is turned down early does not
        // shift the draws of later squares.
        RandomGenerator random(RandomGenerator(seed + square).Bits());
        const Vector2 within{random.Range(0.15f, 0.85f), random.Range(0.15f, 0.85f)};
        const Vector2 spot = (Vector2(square % squares, square / squares) + within) * scatter.spacing - recipe.size / 2;
        if (!Suits(scatter, spot, random.Value())) continue;

        PlacedProp prop{&Kind(scatter.props[random.Range(0, int(scatter.props.size()))]), "", {spot.x, 0, spot.y}};
        prop.scale = Vector3(random.Range(scatter.scale.x, scatter.scale.y));
        prop.turn = float(random.Range(0, 360));
        // Warmth moves red and blue apart and leaves green alone: a light of 0.95 with a warmth of
        // 0.1 gives (1.045, 0.95, 0.855).
        const float light = 1 - random.Value() * scatter.vary, warmth = random.Range(-1.f, 1.f) * scatter.vary;
        prop.tint = {light * (1 + warmth), light, light * (1 - warmth)};
        if (!HasRoom(prop)) continue;
        prop.position.y = GroundUnder(prop);
        Add(prop);
    }
}

void Scenery::Scatter() {
    for (size_t i = 0; i < recipe.scatter.size(); ++i) {
        const ScatterRecipe& scatter = recipe.scatter[i];
        if (scatter.props.empty() || scatter.spacing < LeastSpacing)
            throw DataError(fmt::format("scatter[{}]: expected props, and a spacing of at least {}", i, LeastSpacing));
        for (const std::string& layer : scatter.on)
            if (std::ranges::count(recipe.layers, layer, &LayerRecipe::name) == 0)
                throw DataError(fmt::format("scatter[{}].on: there is no layer \"{}\"", i, layer));
        // The index fills the upper half of the number, so two entries with the same first prop
        // still get different seeds, and adding the square's number does not make them meet.
        Scatter(scatter, StableHash64(scatter.props[0], recipe.seed) + (i << 32));
    }
}

void Scenery::ShadeGround() const {
    constexpr float Darkest = 0.55f, FullShadeHeight = 4, WidestShade = 9;
    std::map<const PropKind*, Vector3> sizes;
    for (const auto& [id, kind] : kinds) sizes[&kind] = BoundsOf(kind.visible).size;
    for (const PlacedProp& prop : props) {
        const Vector3 size = sizes[prop.kind] * prop.scale;
        // A prop 2 wide, 3 deep and 6 high gets a radius of 2.5 and the full 0.55; at a height of
        // 2 it would get 0.275. Very wide props are left out by the test below.
        const float radius = std::min(size.x, size.z) * 0.75f + 1;
        if (radius < WidestShade) land.Shade(prop.Spot(), radius, Darkest * Clamp01(size.y / FullShadeHeight));
    }
}

} // namespace Torvane
