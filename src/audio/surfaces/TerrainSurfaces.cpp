/*
 * Finds the kind of ground under a world position by sampling the layer weights of the terrain in
 * use. The library copies weights from terrain data into its presets, picks the preset that
 * matches the current terrain and builds a detector from the two. A query then goes from world
 * position to grid cell, to heaviest layer, to surface kind. Weights have to be loaded before a
 * terrain is selected, because the detector takes the grid size and layer count when it is built.
 */
#include "audio/surfaces/TerrainSurfaces.h"

#include "engine/content/Fields.h"
#include "engine/content/assets/TerrainData.h"
#include "engine/core/Log.h"
#include "engine/physics/colliders/Terrain.h"

#include <algorithm>

namespace Torvane {

REGISTER(TerrainCatcher);
REGISTER(TerrainDataLibrary);
REGISTER(DummyListenerController);

void TerrainCatcher::Describe(Fields& f) { f("mainTerrain", mainTerrain); }

Ref<Terrain> TerrainCatcher::MainTerrain() {
    if (!instance) {
        Log::Warning("There is no TerrainCatcher on scene");
        return Terrain::FindActive();
    }
    if (!instance->mainTerrain) instance->mainTerrain = instance->FindComponent<Terrain>();
    return instance->mainTerrain;
}

void TerrainDataPreset::Describe(Fields& f) {
    f("terrainData", terrainData);
    f("textureData", textureData);
}

TerrainDetector::TerrainDetector(Ref<Terrain> terrain, const TerrainDataPreset& preset)
    : terrain(terrain), terrainData(preset.terrainData), alphamapWidth(preset.splatmapWidth),
      alphamapHeight(preset.splatmapHeight), splatmapData(&preset.splatmapData) {
    // The layer count follows from the length of the array: 48 weights on a 4 by 4 grid make 3
    // layers. A preset without loaded weights has no cells and gets 0, which also avoids dividing
    // by zero.
    const size_t cells = size_t(alphamapWidth) * size_t(alphamapHeight);
    numTextures = cells == 0 ? 0 : int(splatmapData->size() / cells);
}

Vector2 TerrainDetector::ConvertToSplatMapCoordinate(Vector3 worldPosition) const {
    // With the terrain at x 100, 200 wide and 512 columns, world x 150 gives 50 / 200 * 512 = 128.
    // Positions off the terrain give cells off the grid; the caller clamps them.
    const Vector3 origin = terrain->Position(), size = terrainData->size;
    return {(worldPosition.x - origin.x) / size.x * float(alphamapWidth),
            (worldPosition.z - origin.z) / size.z * float(alphamapHeight)};
}

int TerrainDetector::GetActiveTerrainTextureIdx(Vector3 position) const {
    if (!terrain || !terrainData || !splatmapData || numTextures == 0) return 0;
    const Vector2 cell = ConvertToSplatMapCoordinate(position);
    const int column = int(std::clamp(cell.x, 0.f, float(alphamapWidth - 1)));
    const int row = int(std::clamp(cell.y, 0.f, float(alphamapHeight - 1)));
    // The weights of one cell lie side by side: with 4 columns and 3 layers, row 2, column 1
    // starts at (2 * 4 + 1) * 3 = 27.
    const size_t first = (size_t(row) * size_t(alphamapWidth) + size_t(column)) * size_t(numTextures);
    int heaviest = 0;
    float most = 0;
    for (int layer = 0; layer < numTextures; ++layer)
        if (const float weight = (*splatmapData)[first + size_t(layer)]; weight > most) {
            most = weight;
            heaviest = layer;
        }
    return heaviest;
}

void TerrainDataLibrary::Describe(Fields& f) { f("terrainDataPresets", terrainDataPresets); }

void TerrainDataLibrary::LoadAlphaMaps() {
    for (TerrainDataPreset& preset : terrainDataPresets) {
        if (!preset.terrainData) continue;
        const TerrainData& data = *preset.terrainData;
        preset.splatmapData = data.surfaceWeights;
        preset.splatmapWidth = preset.splatmapHeight = data.surfaceResolution;
    }
}

void TerrainDataLibrary::Init() {
    if (const Ref<Terrain> terrain = TerrainCatcher::MainTerrain()) Select(terrain);
}

void TerrainDataLibrary::SwapTerrain(Ref<Terrain> terrain) {
    if (terrain) Select(terrain);
}

void TerrainDataLibrary::Select(Ref<Terrain> terrain) {
    const auto found = std::ranges::find_if(terrainDataPresets, [&](const TerrainDataPreset& preset) {
        // Without the first test, a preset lacking data would match a terrain that lacks it too.
        return preset.terrainData && preset.terrainData == terrain->data;
    });
    // Points into terrainDataPresets, as the detector does into the preset's weights, so that list
    // must not grow or shrink while a preset is active. With no match the old detector stays, but
    // the null preset keeps it from being asked.
    activeDataPreset = found == terrainDataPresets.end() ? nullptr : &*found;
    if (activeDataPreset) terrainDetector = TerrainDetector(terrain, *activeDataPreset);
}

TextureSignature TerrainDataLibrary::GetActiveTerrainMat(Vector3 position) {
    // Steps on a terrain that no preset describes sound as bare ground.
    if (!activeDataPreset || activeDataPreset->textureData.empty()) return TextureSignature::Ground;
    const int last = int(activeDataPreset->textureData.size()) - 1;
    // The terrain may have more layers than the preset lists kinds: layer 4 with 3 kinds becomes
    // index 2.
    textureId = std::clamp(terrainDetector.GetActiveTerrainTextureIdx(position), 0, last);
    return activeDataPreset->textureData[size_t(textureId)];
}

void DummyListenerController::Describe(Fields& f) { f("listenerSnapPoint", listenerSnapPoint); }

} // namespace Torvane
