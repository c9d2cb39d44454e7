/*
 * Turns terrain samples into ground meshes, grass meshes and the measurements needed to choose
 * between them. BuildGround merges cells by a step and hangs skirts from the four edges, while
 * HeightError tells beforehand how far such a merge strays, using the same triangles. BuildGrass
 * scatters tufts by chance, weighted by the surface layers, and takes their colours from the
 * ground. The functions keep no state, and the builders append to the mesh they are given and
 * finish it.
 */
#include "engine/render/terrain/TerrainMeshes.h"

#include <algorithm>
#include <glm/gtc/noise.hpp>
#include <random>

namespace Torvane {

namespace {

constexpr int BladesPerTuft = 3;
constexpr float FlowerShare = 0.035f;
constexpr Color PetalColors[] = {{1, 0.98f, 0.92f}, {1, 0.85f, 0.25f}, {0.72f, 0.58f, 1}};

Vector3 SamplePosition(const TerrainData& terrain, int x, int z) {
    const Vector2 cell = terrain.CellSize();
    return {x * cell.x, terrain.Height(x, z), z * cell.y};
}

// The slopes come from the neighbours on both sides, and z crossed with x points up. For a sample
// on the terrain's edge this asks for heights one sample outside it, so Height has to accept -1
// and the resolution itself.
Vector3 SampleNormal(const TerrainData& terrain, int x, int z) {
    return Normalized(Cross(SamplePosition(terrain, x, z + 1) - SamplePosition(terrain, x, z - 1),
                            SamplePosition(terrain, x + 1, z) - SamplePosition(terrain, x - 1, z)));
}

// Walks `count` vertices of an edge, `stride` apart, and hangs a lowered copy below each. The
// copies are appended one after another, so `bottom - 1` is the one below the previous top. The
// first vertex has no previous one and adds no quad.
void AddSkirt(Mesh& mesh, uint32_t from, uint32_t stride, uint32_t count, bool flipped, float depth) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t top = from + i * stride, bottom = uint32_t(mesh.positions.size());
        mesh.positions.push_back(mesh.positions[top] + Directions::Down * depth);
        mesh.normals.push_back(mesh.normals[top]);
        mesh.uvs.push_back(mesh.uvs[top]);
        if (i == 0) continue;
        mesh.indices.insert(mesh.indices.end(), {top - stride, top, bottom, top - stride, bottom, bottom - 1});
        // Reversing the six newest indices turns both triangles round, which opposite edges need
        // in order to both face outwards.
        if (flipped) std::reverse(mesh.indices.end() - 6, mesh.indices.end());
    }
}

float GrassAt(const TerrainData& terrain, Vector2 point) {
    if (terrain.surfaceResolution == 0) return 0;
    const Vector2Int cell(point / Vector2(terrain.size.x, terrain.size.z) * float(terrain.surfaceResolution));
    float grass = 0;
    for (size_t layer = 0; layer < terrain.layers.size(); ++layer)
        grass += terrain.layers[layer].grass * terrain.SurfaceWeight(cell.x, cell.y, int(layer));
    return grass;
}

Color GroundColorAt(const TerrainData& terrain, Vector2 point) {
    // Adding 0.5 before the cut to whole numbers picks the nearest sample: with cells of 2, a
    // point at 5.2 gives 3.1 and so sample 3. The limit keeps the far edge inside the array.
    const Vector2Int sample = glm::min(Vector2Int(point / terrain.CellSize() + 0.5f), terrain.resolution - 1);
    return terrain.colors[size_t(sample.y) * terrain.resolution + sample.x];
}

// Adds the blades and petals of one tuft, which all take the light of the ground at its root.
struct Tuft {
    Mesh& mesh;
    Vector3 root, normal;

    // Vertices are not shared: each gets its own index, so every three calls make a triangle. The
    // second texture coordinate holds the height above the root, slightly negative at a blade's
    // foot.
    void AddVertex(Vector3 offset, Color color) const {
        mesh.indices.push_back(uint32_t(mesh.positions.size()));
        mesh.positions.push_back(root + offset);
        mesh.normals.push_back(normal);
        mesh.colors.push_back(color);
        mesh.uvs.emplace_back(0, offset.y);
    }

    void AddBlade(Vector3 outwards, float height, Color foot, Color tip) const {
        const Vector3 side = Cross(outwards, Directions::Up) * 0.045f, base = outwards * 0.06f;
        // The foot lies 0.03 below the root, so that on a slope it is less likely to hang in the
        // air.
        AddVertex(base - side + Directions::Down * 0.03f, foot);
        AddVertex(base + side + Directions::Down * 0.03f, foot);
        AddVertex(base + (outwards * 0.4f + Directions::Up) * height, tip);
    }

    void AddPetals(Vector3 outwards, float height, Color color) const {
        // This has to stay equal to the tip in AddBlade, or the flower would float beside its
        // blade.
        const Vector3 centre = outwards * 0.06f + (outwards * 0.4f + Directions::Up) * height;
        const Vector3 side = Cross(outwards, Directions::Up) * 0.06f, up = (Directions::Up + outwards) * 0.045f;
        for (Vector3 corner : {-side, up, side, side, -up, -side}) AddVertex(centre + corner, color);
    }
};

} // namespace

Bounds BoundsOf(const TerrainData& terrain, TerrainBlock block) {
    Vector3 min = SamplePosition(terrain, block.first.x, block.first.y);
    Vector3 max = SamplePosition(terrain, block.last.x, block.last.y);
    for (int z = block.first.y; z <= block.last.y; ++z) {
        for (int x = block.first.x; x <= block.last.x; ++x) {
            min.y = std::min(min.y, terrain.Height(x, z));
            max.y = std::max(max.y, terrain.Height(x, z));
        }
    }
    return Bounds::FromMinMax(min, max);
}

float HeightError(const TerrainData& terrain, TerrainBlock block, int step) {
    float error = 0;
    for (int z = block.first.y; z <= block.last.y; ++z) {
        for (int x = block.first.x; x <= block.last.x; ++x) {
            // Finds the corners of the merged cell around the sample. With a step of 4 from 0,
            // sample (6, 1) lies between (4, 0) and (8, 4), so t is (0.5, 0.25). On the block's
            // last row or column both corners meet, and the 1 in the divisor prevents a division
            // by zero.
            const Vector2Int low = block.first + (Vector2Int(x, z) - block.first) / step * step;
            const Vector2Int high = glm::min(low + step, block.last);
            const Vector2 t = Vector2(Vector2Int(x, z) - low) / Vector2(glm::max(high - low, 1));
            const float right = terrain.Height(high.x, low.y), ahead = terrain.Height(low.x, high.y);
            // The split runs from the right corner to the one ahead, as in BuildGround's
            // triangles. If one changes, the other must too, or the error describes a surface that
            // is not drawn.
            const float merged =
                t.x + t.y <= 1
                    ? terrain.Height(low.x, low.y) * (1 - t.x - t.y) + right * t.x + ahead * t.y
                    : terrain.Height(high.x, high.y) * (t.x + t.y - 1) + right * (1 - t.y) + ahead * (1 - t.x);
            error = std::max(error, std::abs(merged - terrain.Height(x, z)));
        }
    }
    return error;
}

void BuildGround(Mesh& mesh, const TerrainData& terrain, TerrainBlock block, int step, float skirtDepth) {
    // Rounds up, so a remainder gets a narrower cell of its own: 10 cells at a step of 4 give 4
    // columns, at 0, 4, 8 and 10.
    const glm::uvec2 count = (block.last - block.first + step - 1) / step + 1;
    for (uint32_t row = 0; row < count.y; ++row) {
        for (uint32_t column = 0; column < count.x; ++column) {
            const Vector2Int sample = glm::min(block.first + Vector2Int(column, row) * step, block.last);
            mesh.positions.push_back(SamplePosition(terrain, sample.x, sample.y));
            mesh.normals.push_back(SampleNormal(terrain, sample.x, sample.y));
            mesh.uvs.push_back((Vector2(sample) + 0.5f) / float(terrain.resolution));
            // In the first row `behind` wraps around, which does no harm because it is used only
            // from the second row on.
            const uint32_t last = row * count.x + column, behind = last - count.x;
            if (row > 0 && column > 0)
                mesh.indices.insert(mesh.indices.end(), {behind - 1, last - 1, behind, behind, last - 1, last});
        }
    }
    // The skirts read the finished grid and append after it, so they must come last, before
    // Finish.
    AddSkirt(mesh, 0, 1, count.x, false, skirtDepth);
    AddSkirt(mesh, (count.y - 1) * count.x, 1, count.x, true, skirtDepth);
    AddSkirt(mesh, 0, count.x, count.y, true, skirtDepth);
    AddSkirt(mesh, count.x - 1, count.x, count.y, false, skirtDepth);
    mesh.Finish();
}

void BuildGrass(Mesh& mesh, const TerrainData& terrain, const Rect& area, float tuftsPerSquareMetre) {
    // The seed depends only on the area's corner, so a tile that was thrown away grows back the
    // same. Adding, dropping or reordering a random() call changes all the grass that follows it.
    std::mt19937 generator(uint32_t(area.x) * 7919 + uint32_t(area.y));
    const auto random = [&] { return std::generate_canonical<float, 24>(generator); };
    for (int left = int(area.width * area.height * tuftsPerSquareMetre); left > 0; --left) {
        // The braces fix the order of the two calls, which parentheses would leave to the
        // compiler.
        const Vector2 point = area.Min() + area.Size() * Vector2{random(), random()};
        const float lushness = Clamp01(0.6f + glm::perlin(point * 0.17f) * 1.2f), grass = GrassAt(terrain, point);
        // Squaring thins out mixed ground: grass of 0.5 and a lushness of 0.6 keep 0.15 of the
        // tries. With no grass the test always skips, since random() is never below 0.
        if (random() >= grass * grass * lushness) continue;

        const Tuft tuft{
            mesh, {point.x, terrain.HeightAt(point.x, point.y), point.y}, terrain.NormalAt(point.x, point.y)};
        const Color ground = GroundColorAt(terrain, point), tip = ground * Color{1.3f, 1.22f, 1.05f};
        const float turn = random() * 360, height = 0.16f + 0.24f * lushness * (0.5f + random());
        const bool flowers = random() < FlowerShare;
        for (int blade = 0; blade < BladesPerTuft; ++blade) {
            const Vector3 outwards = Euler(0, turn + blade * 360.f / BladesPerTuft, 0) * Directions::Forward;
            const float bladeHeight = height * (1 - 0.18f * blade);
            tuft.AddBlade(outwards, bladeHeight, ground * 0.9f, tip);
            if (flowers) tuft.AddPetals(outwards, bladeHeight, PetalColors[left % std::size(PetalColors)]);
        }
    }
    mesh.Finish();
}

} // namespace Torvane
