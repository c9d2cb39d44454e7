#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Terrain;
class TerrainData;

// The kinds of ground that steps sound different on.
NAMED_ENUM(TextureSignature, int, Grass, Ground, Water, Rubble, Stone, Wooden);

// Marks the main terrain of a map.
class TerrainCatcher : public Component {
public:
    // The one created last.
    static inline Ref<TerrainCatcher> instance;
    Ref<Terrain> mainTerrain;

    void Describe(Fields& f) override;
    // Warns without a catcher and takes the first active terrain.
    static Ref<Terrain> MainTerrain();

private:
    void WhenCreated() override { instance = this; }
};

// What each surface layer of one terrain is made of, and its weights once loaded.
struct TerrainDataPreset {
    Ref<TerrainData> terrainData;
    // One for each layer, in layer order.
    std::vector<TextureSignature> textureData;
    // [row][column][layer], rows along z and columns along x.
    std::vector<float> splatmapData;
    int splatmapWidth = 0, splatmapHeight = 0;

    void Describe(Fields& f);
};

// Samples one terrain's weights.
struct TerrainDetector {
    Ref<Terrain> terrain;
    Ref<TerrainData> terrainData;
    int alphamapWidth = 0, alphamapHeight = 0;
    const std::vector<float>* splatmapData = nullptr;
    int numTextures = 0;

    TerrainDetector() = default;
    TerrainDetector(Ref<Terrain> terrain, const TerrainDataPreset& preset);

    // The heaviest layer there, the lowest of equals; layer 0 where nothing weighs.
    int GetActiveTerrainTextureIdx(Vector3 position) const;
    // In cells: x along the columns, y along the rows.
    Vector2 ConvertToSplatMapCoordinate(Vector3 worldPosition) const;
};

// The surfaces of every terrain, and which terrain steps are on.
class TerrainDataLibrary : public Asset {
public:
    std::vector<TerrainDataPreset> terrainDataPresets;

    void Describe(Fields& f) override;
    // Once a run.
    void LoadAlphaMaps();
    void Init();
    void SwapTerrain(Ref<Terrain> terrain);
    // Ground on a terrain that no preset describes.
    TextureSignature GetActiveTerrainMat(Vector3 position);
    int GetIndex() const { return textureId; }
    const TerrainDataPreset* ActivePreset() const { return activeDataPreset; }

private:
    void Select(Ref<Terrain> terrain);

    TerrainDetector terrainDetector;
    const TerrainDataPreset* activeDataPreset = nullptr;
    int textureId = 0;
};

// A stand-in for the player's ears, placed ahead of it by a debug key.
class DummyListenerController : public Component {
public:
    static inline Ref<DummyListenerController> instance;
    Ref<Transform> listenerSnapPoint;

    void Describe(Fields& f) override;
    Ref<Transform> ListenerSnapPoint() const { return listenerSnapPoint; }

private:
    void WhenCreated() override { instance = this; }
};

} // namespace Torvane
