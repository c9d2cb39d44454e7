#pragma once

#include "engine/scene/SceneObject.h"

namespace Torvane::LayerUtil {

// Takes a layer's number or its enumerator.
void ChangeLayersRecursively(Ref<SceneObject> object, auto layer) {
    object->SetLayer(layer);
    for (const Ref<SceneObject>& child : object->Children()) ChangeLayersRecursively(child, layer);
}

} // namespace Torvane::LayerUtil
