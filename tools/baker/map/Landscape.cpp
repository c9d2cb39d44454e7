/*
 * Builds a map's ground as a square grid of height samples centred on the world's origin, then
 * gives it colours and surface layers. The constructor runs the height steps in order, each on the
 * result of the one before. `Paint` comes after them, since regions may depend on height and
 * slope, and `Shade` and `LayerAt` need what `Paint` lays down. Height steps and layers both find
 * their extent through `Probe`, which turns a region into a weight at a point. `Triangles` works
 * in world coordinates, while `Finished` measures heights from `Origin`.
 */
#include "baker/map/Landscape.h"

#include "baker/model/Variables.h"

#include <bit>
#include <span>

namespace Torvane {
namespace {

constexpr int MaxMapCells = 2048;
constexpr float RoughWavelength = 11, MottleWavelength = 17;
constexpr float SlopeFade = 5, HeightFade = 0.5f, PatchFade = 0.06f;

// A repeatable pseudo-random value for a lattice point, from -1 to just under 1. The top 24 bits
// give 0 to 16777215, which a float holds exactly; dividing by 8388608 gives 0 to just under 2.
// Negative coordinates simply wrap when made unsigned.
float LatticeValue(int x, int z, uint32_t seed) {
    uint32_t bits = uint32_t(x) * 0x8DA6B343u + uint32_t(z) * 0xD8163841u + seed * 0xCB1AB31Fu;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return (bits >> 8) / float(1 << 23) - 1;
}

// Blends the values at the four lattice points around the point. Rounding down rather than towards
// zero keeps the fraction right below zero: -0.3 lies in cell -1, at 0.7.
float ValueNoise(Vector2 point, uint32_t seed) {
    const int x = FloorToInt(point.x), z = FloorToInt(point.y);
    const auto row = [&](int at) {
        return SmoothStep(LatticeValue(x, at, seed), LatticeValue(x + 1, at, seed), point.x - x);
    };
    return SmoothStep(row(z), row(z + 1), point.y - z);
}

// 1 within the range, falling to 0 over `fade` around each end.
float Within(float value, Vector2 range, float fade) {
    // The weight is exactly half at either end. With a range of 2 to 4 and a fade of 0.5, 1.75
    // gives 0, 2 gives 0.5 and 2.25 gives 1. A range narrower than the fade never reaches 1.
    return Clamp01(std::min(value - range.x, range.y - value) / fade + 0.5f);
}

// Flat treads joined by steep risers.
float Terraced(float height, float step) {
    // With a step of 2, a height of 4.5 is 2.25 steps, whose fraction is below 0.3, so it flattens
    // to 4. A height of 5 is halfway up the riser and stays 5, and 5.6 goes up to 6.
    const float tread = std::floor(height / step);
    return step * (tread + SmoothStep(0, 1, InverseLerp(0.3f, 0.7f, height / step - tread)));
}

} // namespace

Landscape::Landscape(const MapRecipe& recipe) : half(recipe.size / 2), seed(recipe.seed) {
    // A `cell` of zero or less becomes 0 cells, which the next line rejects, so nothing is divided
    // by zero.
    const int cells = recipe.cell > 0 ? RoundToInt(recipe.size / recipe.cell) : 0;
    if (cells < 1 || cells > MaxMapCells) throw DataError("cell: too many or too few fit the size");
    // Adjusted so that whole cells fill the map: a size of 100 with a cell of 3 gives 33 cells of
    // about 3.03.
    cell = recipe.size / cells;
    terrain.size = {recipe.size, 0, recipe.size};
    terrain.resolution = cells + 1;
    terrain.heights.resize(size_t(cells + 1) * (cells + 1));
    for (const HeightStep& step : recipe.heights) Shape(step);
}

void Landscape::ForEachSample(const std::function<void(size_t, Vector2)>& visit) const {
    // Visits samples in the order they are stored, x fastest. `Paint` depends on this, as it
    // appends its results without using the index.
    for (int z = 0; z < terrain.resolution; ++z)
        for (int x = 0; x < terrain.resolution; ++x) visit(size_t(z) * terrain.resolution + x, PointOf(x, z));
}

// Within about ±1. Each wavelength has a pattern of its own, which stays put when other steps are edited.
float Landscape::Noise(Vector2 point, float wavelength) const {
    const uint32_t pattern = seed + std::bit_cast<uint32_t>(wavelength) / 1021;
    // The factors 0.8 and 0.6 form a unit vector, so this turns the point without scaling it. The
    // lattices of the differently sized patterns then do not line up.
    const Vector2 slanted = Vector2(point.x * 0.8f + point.y * 0.6f, point.y * 0.8f - point.x * 0.6f) / wavelength;
    return ValueNoise(slanted, pattern) * 0.8f + ValueNoise(point * (2.1f / wavelength), pattern + 1) * 0.35f +
           ValueNoise(slanted * 4.3f, pattern + 2) * 0.12f;
}

float Landscape::SlopeAt(Vector2 point) const {
    // Measures the rise across two cells, centred on the point. A rise of 1 for each unit along
    // one axis comes out as 45 degrees.
    const auto rise = [&](Vector2 step) { return (HeightAt(point + step) - HeightAt(point - step)) / (2 * cell); };
    return std::atan(std::hypot(rise({cell, 0}), rise({0, cell}))) * DegreesPerRadian;
}

Landscape::RegionSample Landscape::ProbeOutline(const Region& region, Vector2 point) const {
    float distance = Infinity, length = 0, along = 0;
    // The distance to a box around `at`, which is 0 anywhere inside it. `box` holds full widths,
    // hence the half.
    if (region.at) distance = Magnitude(glm::max(glm::abs(point - *region.at) - region.box / 2.f, 0.f));
    for (size_t i = 1; i < region.path.size(); ++i) {
        const Vector2 start = region.path[i - 1], leg = region.path[i] - start;
        // The nearest place on the leg, clamped to its ends. `TinyLength` prevents a division by
        // zero where two path points coincide.
        const float t = Clamp01(Dot(point - start, leg) / std::max(SqrMagnitude(leg), TinyLength));
        if (const float toLeg = Distance(point, start + leg * t); toLeg < distance) {
            distance = toLeg;
            along = length + Magnitude(leg) * t;
        }
        length += Magnitude(leg);
    }
    // Skips the noise where it could not matter. Its three parts add up to 1.27 at most, so from
    // beyond twice `rough` it cannot pull a point back within the fade.
    if (distance > region.radius + region.fade + 2 * region.rough) return {0};
    if (region.rough > 0) distance += region.rough * Noise(point, std::max(RoughWavelength, region.rough * 5));
    // The weight is 1 up to `radius` and 0 from `radius + fade`: with 5 and 2, a distance of 6
    // gives a half. A fade of 0 makes a hard edge.
    const float beyond = (distance - region.radius) / std::max(region.fade, TinyLength);
    return {SmoothStep(1, 0, beyond), InverseLerp(0, length, along)};
}

Landscape::RegionSample Landscape::Probe(const Region& region, Vector2 point) const {
    RegionSample sample;
    // A region with neither a place nor a path covers the whole map, with `along` at 0. The
    // conditions below multiply, so each can only narrow it, and they are skipped once the weight
    // is 0.
    if (region.at || !region.path.empty()) {
        sample = ProbeOutline(region, point);
        // The twin is the same outline turned half a circle about the map's centre. The stronger
        // of the two supplies both weight and `along`. `outside` comes afterwards and so means
        // outside both.
        if (region.twin) sample = std::ranges::max(sample, ProbeOutline(region, -point), {}, &RegionSample::weight);
        if (region.outside) sample.weight = 1 - sample.weight;
    }
    if (sample.weight > 0 && region.height) sample.weight *= Within(HeightAt(point), *region.height, HeightFade);
    // `Within` gives only half at the end of a range, so a lower limit of 0 would leave level
    // ground half covered. Moving that limit to -90 gives it full weight.
    if (sample.weight > 0 && region.slope)
        sample.weight *=
            Within(SlopeAt(point), {region.slope->x > 0 ? region.slope->x : -90, region.slope->y}, SlopeFade);
    if (sample.weight > 0 && region.patches)
        sample.weight *= Clamp01((Noise(point, region.patches->x) * 0.7f + region.patches->y - 0.5f) / PatchFade);
    sample.weight *= region.strength;
    return sample;
}

void Landscape::Shape(const HeightStep& step) {
    if (step.wavelength <= 0) throw DataError("wavelength: expected a positive number");
    // `Probe` reads heights and slopes from `terrain`, so the results go into a copy. Written in
    // place, they would alter what later samples see of the same step.
    std::vector<float> shaped = terrain.heights;
    ForEachSample([&](size_t index, Vector2 point) {
        const auto [weight, along] = Probe(step.region, point);
        if (weight <= 0) return;
        // `level` runs from its first height at the path's start to its second at the end: 2 to 6
        // at a quarter of the way is 3. Without it the step starts from the present height.
        float target = (step.level ? Lerp(step.level->x, step.level->y, along) : shaped[index]) + step.raise;
        if (step.hills != 0) target += step.hills * Noise(point, step.wavelength);
        if (step.terraces > 0) target = Terraced(target, step.terraces);
        shaped[index] = Lerp(shaped[index], target, weight);
    });
    terrain.heights = std::move(shaped);
}

std::vector<float> Landscape::LayerWeightsAt(const std::vector<LayerRecipe>& layers, Vector2 point) const {
    // The first layer begins with everything, and its own `where` is not consulted. Each later
    // layer takes its cover from all before it, so the sum stays 1: covers of 0.5 and 0.4 give
    // 0.5, 0.5 and then 0.3, 0.3, 0.4.
    std::vector<float> weights{1};
    for (const LayerRecipe& layer : std::span(layers).subspan(1)) {
        float cover = 0;
        for (const Region& region : layer.where) cover = std::max(cover, Clamp01(WeightOf(region, point)));
        for (float& weight : weights) weight *= 1 - cover;
        weights.push_back(cover);
    }
    return weights;
}

void Landscape::Paint(const std::vector<LayerRecipe>& layers, const Variables& palette) {
    if (layers.empty()) throw DataError("layers: expected at least one");
    std::vector<Color> secondColors;
    for (const LayerRecipe& layer : layers) {
        terrain.layers.push_back({layer.name, palette.ColorOf(layer.color), layer.grass});
        secondColors.push_back(palette.ColorOf(layer.color2.empty() ? layer.color : layer.color2));
    }

    std::vector<std::vector<float>> sampleWeights;
    ForEachSample([&](size_t, Vector2 point) {
        const std::vector<float>& weights = sampleWeights.emplace_back(LayerWeightsAt(layers, point));
        const float mottle = Noise(point, MottleWavelength) * 0.8f + 0.5f;
        Color color = Colors::Clear;
        for (size_t i = 0; i < weights.size(); ++i)
            color = color + Lerp(terrain.layers[i].color, secondColors[i], mottle) * weights[i];
        terrain.colors.push_back(color.WithAlpha(1));
    });

    const int side = terrain.resolution;
    // Colours belong to samples but surface weights to cells, of which there is one fewer on each
    // side.
    terrain.surfaceResolution = side - 1;
    for (int z = 0; z + 1 < side; ++z)
        for (int x = 0; x + 1 < side; ++x)
            for (size_t layer = 0; layer < layers.size(); ++layer) {
                float sum = 0;
                // The cell's four corners as sample offsets. With a side of 3, cell (1, 0)
                // averages samples 1, 2, 4 and 5.
                for (const int corner : {0, 1, side, side + 1}) sum += sampleWeights[z * side + x + corner][layer];
                terrain.surfaceWeights.push_back(sum / 4);
            }
}

void Landscape::Shade(Vector2 center, float radius, float darkness) {
    constexpr Color Shadow{0.45f, 0.58f, 0.68f};
    const float last = terrain.resolution - 1.f;
    // Turns world coordinates into sample indices, clamped so that a circle reaching over the
    // map's edge stays within `colors`.
    const Vector2Int min = glm::clamp((center - radius + half) / cell, 0.f, last);
    const Vector2Int max = glm::clamp((center + radius + half) / cell, 0.f, last);
    for (int z = min.y; z <= max.y; ++z)
        for (int x = min.x; x <= max.x; ++x) {
            Color& color = terrain.colors[size_t(z) * terrain.resolution + x];
            color = Lerp(color, color * Shadow, SmoothStep(darkness, 0, Distance(PointOf(x, z), center) / radius));
        }
}

const std::string& Landscape::LayerAt(Vector2 point) const {
    const Vector2Int at = (point + half) / cell;
    int best = 0;
    // Only a strictly greater weight wins, so the earlier layer keeps a tie.
    for (int layer = 1; layer < int(terrain.layers.size()); ++layer)
        if (terrain.SurfaceWeight(at.x, at.y, layer) > terrain.SurfaceWeight(at.x, at.y, best)) best = layer;
    return terrain.layers[best].name;
}

Faces Landscape::Triangles() const {
    const auto at = [&](int x, int z) {
        const Vector2 point = PointOf(x, z);
        // Leans downhill: with a cell of 1, a height of 3 to the west and 1 to the east, it is (2,
        // 2, 0) before normalising.
        const Vector3 normal(terrain.Height(x - 1, z) - terrain.Height(x + 1, z), 2 * cell,
                             terrain.Height(x, z - 1) - terrain.Height(x, z + 1));
        return Corner{.position = {point.x, terrain.Height(x, z), point.y},
                      .normal = Normalized(normal),
                      .color = terrain.colors[size_t(z) * terrain.resolution + x]};
    };
    Faces faces;
    faces.reserve(2 * terrain.heights.size());
    for (int z = 0; z + 1 < terrain.resolution; ++z)
        for (int x = 0; x + 1 < terrain.resolution; ++x) {
            const Corner east = at(x + 1, z), north = at(x, z + 1);
            // Both triangles share the edge from east to north and wind the same way, so they face
            // the same side.
            faces.push_back({{at(x, z), north, east}});
            faces.push_back({{east, north, at(x + 1, z + 1)}});
        }
    return faces;
}

Vector3 Landscape::Origin() const { return {-half, std::ranges::min(terrain.heights), -half}; }

TerrainData Landscape::Finished() const {
    TerrainData finished = terrain;
    // Heights of -2 to 5 become 0 to 7, and `Origin` puts the terrain at -2 to make up for it. The
    // size is at least 1, so flat ground still has some height.
    const float lowest = Origin().y;
    for (float& height : finished.heights) height -= lowest;
    finished.size.y = std::max(1.f, std::ranges::max(finished.heights));
    return finished;
}

} // namespace Torvane
