#pragma once

#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"

namespace Torvane::LayerUtil {

// Takes a layer's number, its enumerator or its name.
void ChangeLayersRecursively(Ref<SceneObject> object, auto layer) {
    if constexpr (std::is_convertible_v<decltype(layer), std::string>) {
        ChangeLayersRecursively(object, LayerNumber(layer));
    } else {
        object->SetLayer(layer);
        for (const Ref<SceneObject>& child : object->Children()) ChangeLayersRecursively(child, layer);
    }
}

} // namespace Torvane::LayerUtil
