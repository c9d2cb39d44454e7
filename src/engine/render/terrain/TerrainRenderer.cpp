/*
 * Draws a terrain as square patches of ground, each at the coarsest level whose error is still
 * small enough on screen, with tiles of grass around the camera. The first Submit with data calls
 * Prepare, which measures the patches and makes the materials, while meshes and grass tiles are
 * built when first needed and then kept. SetData empties these stores, and the empty patch list is
 * what makes the next Submit prepare again.
 */
#include "engine/render/terrain/TerrainRenderer.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderScene.h"
#include "engine/render/materials/Material.h"

#include <bit>

namespace Torvane {

namespace {
// The coarsest level merges 8 cells, which divides 32 evenly, so only patches cut short by the
// terrain's edge have narrower cells.
constexpr int PatchCells = 32;
constexpr float ReferenceHalfHeight = 360;
constexpr float GrassTileSize = 8, FullTuftsPerSquareMetre = 5;
constexpr size_t MaxGrassTiles = 400;
} // namespace

REGISTER(TerrainRenderer);

void TerrainDetail::Describe(Fields& f) {
    f("treeDistance", treeDistance);
    f("treeBillboardDistance", treeBillboardDistance);
    f("detailObjectDistance", detailObjectDistance);
    f("detailObjectDensity", detailObjectDensity);
    f("heightmapPixelError", heightmapPixelError);
    f("basemapDistance", basemapDistance);
}

TerrainRenderer::TerrainRenderer() { isStatic = true; }
TerrainRenderer::~TerrainRenderer() = default;

void TerrainRenderer::Describe(Fields& f) {
    Renderer::Describe(f);
    f("data", data);
    f("grassMaterial", grassMaterial);
    f("detail", detail);
}

void TerrainRenderer::OnValidate() {
    DefaultMaterialTo("materials/terrain");
    if (!grassMaterial) grassMaterial = Load<Material>("materials/grass");
}

void TerrainRenderer::WhenEnabled() {
    Renderer::WhenEnabled();
    RenderScene::Get().terrains.push_back(this);
}

void TerrainRenderer::WhenDisabled() {
    Renderer::WhenDisabled();
    std::erase(RenderScene::Get().terrains, Ref(this));
}

void TerrainRenderer::SetData(Ref<TerrainData> newData) {
    // Patches and tiles were both made from the old heights, so both must go.
    data = newData;
    patches.clear();
    grassTiles.clear();
    BoundsChanged();
}

Bounds TerrainRenderer::WorldBounds() const {
    const Vector3 origin = GetTransform()->Position();
    // Only the position counts, as in Submit, which draws without the object's rotation or scale.
    return Bounds::FromMinMax(origin, origin + (data ? data->size : Vector3()));
}

void TerrainRenderer::Prepare() {
    const int cells = data->resolution - 1;
    for (int z = 0; z < cells; z += PatchCells) {
        for (int x = 0; x < cells; x += PatchCells) {
            Patch& patch = patches.emplace_back();
            // Neighbouring blocks share their border samples. A resolution of 100 has 99 cells, so
            // the patches along a side are 32, 32, 32 and 3 cells long.
            patch.block = {{x, z}, glm::min(Vector2Int(x, z) + PatchCells, cells)};
            patch.bounds = BoundsOf(*data, patch.block);
            // Level 0 merges nothing, so its error stays 0.
            for (int level = 1; level < LevelCount; ++level)
                patch.errors[level] = HeightError(*data, patch.block, 1 << level);
        }
    }
    PrepareMaterials();
}

void TerrainRenderer::PrepareMaterials() {
    std::vector<Pixel> pixels;
    for (Color color : data->colors) pixels.push_back(std::bit_cast<Pixel>(ToBytes(color.WithAlpha(1))));
    colors.Create(data->resolution, data->resolution);
    colors.SetPixels({}, colors.Size(), pixels);

    // The copies let this terrain set its own texture and values without touching the shared
    // materials. The texture is set before farGround is copied in turn, so that the other two
    // start out with it.
    farGround = GetMaterial()->Copy();
    farGround->SetTexture(MainTextureProperty, &colors);
    nearGround = farGround->Copy();
    // Only slopes that face away from the sun cast, so a coarse patch cannot shade its own finer self.
    casterGround = farGround->Copy();
    casterGround->state.cull = CullMode::Front;
    blades = grassMaterial->Copy();
}

const Mesh& TerrainRenderer::MeshOf(Patch& patch, float tolerance) {
    // Stops at the first level that is too coarse. With errors of 0, 0.1, 0.4 and 1.2 and a
    // tolerance of 0.5, level 2 is chosen.
    int level = 0;
    while (level + 1 < LevelCount && patch.errors[level + 1] < tolerance) ++level;
    std::unique_ptr<Mesh>& mesh = patch.meshes[level];
    if (!mesh) {
        mesh = std::make_unique<Mesh>();
        // The skirt's depth follows the coarsest level's error whichever level is built, because
        // the neighbour may be drawn at another one. With 0.8 it is 1.4 deep.
        BuildGround(*mesh, *data, patch.block, 1 << level, patch.errors.back() * 1.5f + 0.2f);
    }
    return *mesh;
}

void TerrainRenderer::Submit(DrawQueue& queue) {
    if (!data) return;
    if (patches.empty()) Prepare();
    const Vector3 origin = GetTransform()->Position();
    const View& camera = queue.CameraView();
    nearGround->SetFloat("_Detail", detail.basemapDistance);
    for (Patch& patch : patches) {
        const Bounds bounds{patch.bounds.center + origin, patch.bounds.size};
        if (!queue.Sees(bounds)) continue;
        const float distance = queue.DistanceTo(bounds);
        // How many metres a pixel covers at the patch in a picture 720 high. With a half size of 1
        // and a distance of 100 it is about 0.28, so a pixel error of 5 tolerates 1.4 metres.
        // Without perspective, distance plays no part.
        const float pixelSize = camera.halfSize.y * (camera.orthographic ? 1 : distance) / ReferenceHalfHeight;
        const Material& material =
            queue.IsForShadows() ? *casterGround : *(distance < detail.basemapDistance ? nearGround : farGround);
        queue.AddPiece(MeshOf(patch, pixelSize * detail.heightmapPixelError), ComposeMatrix(origin, {}), material,
                       bounds);
    }
    if (!queue.IsForShadows() && detail.detailObjectDensity > 0) SubmitGrass(queue, origin);
}

void TerrainRenderer::SubmitGrass(DrawQueue& queue, Vector3 origin) {
    const float range = detail.detailObjectDistance;
    const Vector3 eye = queue.CameraView().position - origin;
    const Vector2 ground(eye.x, eye.z), size(data->size.x, data->size.z);
    // Kept tiles hold the blades of the density they were grown with, so a change discards them
    // all.
    if (grownDensity != detail.detailObjectDensity) grassTiles.clear();
    grownDensity = detail.detailObjectDensity;
    // Trimming waits until many tiles have gathered, and keeps a margin of half the range, so that
    // moving to and fro does not regrow them. Tiles inside the margin stay even if they exceed the
    // limit.
    if (grassTiles.size() > MaxGrassTiles) {
        std::erase_if(grassTiles, [&](const auto& tile) {
            return Distance(Vector2(tile.first.first, tile.first.second) * GrassTileSize, ground) > range * 1.5f;
        });
    }

    blades->SetFloat("_Range", range);
    // With the eye at 20 along x and a range of 32, the tiles run from 0 to 6: the lower end is
    // held at 0, and 52 / 8 = 6.5 rounds up to an end of 7. Far outside the terrain the span is
    // empty and nothing grows.
    const Vector2Int first = glm::max(ground - range, 0.f) / GrassTileSize;
    const Vector2Int end = glm::ceil(glm::min(ground + range, size) / GrassTileSize);
    for (int z = first.y; z < end.y; ++z) {
        for (int x = first.x; x < end.x; ++x) {
            const Vector2 corner = Vector2(x, z) * GrassTileSize;
            const Rect area = Rect::FromMinMax(corner, glm::min(corner + GrassTileSize, size));
            const Vector2 middle = area.Center();
            const Bounds bounds{origin + Vector3(middle.x, data->HeightAt(middle.x, middle.y), middle.y),
                                Vector3(GrassTileSize + 1)};
            if (queue.DistanceTo(bounds) > range || !queue.Sees(bounds)) continue;
            const auto [tile, isNew] = grassTiles.try_emplace({x, z});
            if (isNew) BuildGrass(tile->second, *data, area, FullTuftsPerSquareMetre * grownDensity);
            // A bare tile stays in the map with its empty mesh, so it is not grown again for each
            // picture, but there is nothing to draw.
            if (!tile->second.indices.empty()) queue.AddPiece(tile->second, ComposeMatrix(origin, {}), *blades, bounds);
        }
    }
}

} // namespace Torvane
