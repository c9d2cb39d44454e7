#pragma once

#include "engine/content/assets/TerrainData.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/materials/Texture.h"
#include "engine/render/terrain/TerrainMeshes.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace Torvane {

// How finely a terrain and the static scenery on it are drawn. Distances are in metres.
struct TerrainDetail {
    float treeDistance = 450;          // beyond it, scenery other than landmarks is left out
    float treeBillboardDistance = 140; // beyond it, scenery has its coarsest mesh
    float detailObjectDistance = 32;   // how far grass grows
    float detailObjectDensity = 1;
    float heightmapPixelError = 5; // by which the ground may be off in a picture 720 high
    float basemapDistance = 120;   // beyond it, the ground is not mottled

    void Describe(Fields& f);
};

// Draws a terrain and its grass from its object's position, in patches that get coarser with distance.
class TerrainRenderer : public Renderer {
public:
    TerrainDetail detail;

    TerrainRenderer();
    ~TerrainRenderer() override;
    void Describe(Fields& f) override;
    void OnValidate() override;

    void SetData(Ref<TerrainData> newData);
    Bounds WorldBounds() const override;
    void Submit(DrawQueue& queue) override;

private:
    static constexpr int LevelCount = 4;

    struct Patch {
        TerrainBlock block;
        Bounds bounds;
        std::array<float, LevelCount> errors{};
        std::array<std::unique_ptr<Mesh>, LevelCount> meshes;
    };

    void WhenEnabled() override;
    void WhenDisabled() override;
    void Prepare();
    void PrepareMaterials();
    const Mesh& MeshOf(Patch& patch, float tolerance);
    void SubmitGrass(DrawQueue& queue, Vector3 origin);

    Ref<TerrainData> data;
    Ref<Material> grassMaterial;

    // Made when it is first drawn.
    std::vector<Patch> patches;
    Texture colors;
    std::unique_ptr<Material> nearGround, farGround, casterGround, blades;
    std::map<std::pair<int, int>, Mesh> grassTiles;
    float grownDensity = 0;
};

} // namespace Torvane
