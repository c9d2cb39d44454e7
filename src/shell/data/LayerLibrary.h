#pragma once

#include "engine/content/Asset.h"
#include "engine/content/FieldSource.h"
#include "engine/scene/LayerMask.h"
#include "foundation/ids/Layer.h"

#include <vector>

namespace Torvane {

NAMED_ENUM(LayerMaskType, int, Nothing, Everything, Impact, Enviroment, Unique);

// One layer's number and mask. Content gives its name or number.
class LayerData {
public:
    explicit LayerData(Layer layer = Layer::Default) : layerValue(int(layer)) {}

    int LayerValue() const { return layerValue; }
    LayerMask Mask() const { return LayerMask::Of(layerValue); }

    void ReadField(const FieldSource& source) { layerValue = ReadLayer(source); }

private:
    int layerValue;
};

// A mask with the layers that make it up, for editing; the game reads the masks alone.
struct LayerMaskData {
    LayerMask mask;
    std::vector<LayerData> layers;
};

// Begins with every named layer.
struct LayerDataCollection {
    std::vector<LayerData> list;

    LayerDataCollection();
    // Null for a layer that is not listed.
    const LayerData* operator[](Layer key) const;
};

struct LayerMaskDataCollection {
    std::vector<LayerMask> list = std::vector<LayerMask>(EnumValues<LayerMaskType>().size());

    LayerMask operator[](LayerMaskType key) const { return list.at(size_t(key)); }
};

// The layers that the game uses.
class LayerLibrary : public Asset {
public:
    void Describe(Fields& f) override;

    const LayerDataCollection& LayersData() const { return layersData; }
    const LayerMaskDataCollection& DefaultLayerMasks() const { return defaultLayerMasks; }
    void ResetLayers() { layersData = {}; }
    void ResetMasks() { defaultLayerMasks = {}; }

private:
    LayerDataCollection layersData;
    LayerMaskDataCollection defaultLayerMasks;
};

} // namespace Torvane
