/*
 * Fills a layer list with one entry per named layer and finds entries by number, not position, so
 * content may reorder them.
 */
#include "shell/data/LayerLibrary.h"

#include "engine/content/Fields.h"

#include <algorithm>

namespace Torvane {

REGISTER(LayerLibrary);

LayerDataCollection::LayerDataCollection() {
    for (const Layer layer : EnumValues<Layer>()) list.emplace_back(layer);
}

const LayerData* LayerDataCollection::operator[](Layer key) const {
    // The first match wins if a number is listed twice.
    const auto found = std::ranges::find(list, int(key), &LayerData::LayerValue);
    return found == list.end() ? nullptr : &*found;
}

void LayerLibrary::Describe(Fields& f) {
    f("layersData", layersData.list);
    f("defaultLayerMasks", defaultLayerMasks.list);
}

} // namespace Torvane
