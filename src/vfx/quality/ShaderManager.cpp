/*
 * Starts warming up a shader collection at creation, if the remote setting allows it, and asks the
 * collection every frame whether it is done.
 */
#include "vfx/quality/ShaderManager.h"

#include "engine/content/Fields.h"
#include "engine/render/materials/ShaderCollection.h"

namespace Torvane {

REGISTER(ShaderManager);

void ShaderManager::Describe(Fields& f) {
    f("variantCollection", variantCollection);
    f("warmUpShaders", warmUpShaders);
}

void ShaderManager::WhenCreated() {
    if (variantCollection && warmUpShaders.value) variantCollection->WarmUp();
}

void ShaderManager::Update() {
    if (variantCollection) isWarmedUp = variantCollection->IsWarmedUp();
}

} // namespace Torvane
