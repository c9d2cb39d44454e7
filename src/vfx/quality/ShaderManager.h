/*
 * Exposes the progress of shader warm-up as a flag that other code can poll.
 */
#pragma once

#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

namespace Torvane {

class ShaderCollection;

// Compiles a match's shaders while its map loads.
class ShaderManager : public Component {
public:
    void Describe(Fields& f) override;
    bool IsWarmedUp() const { return isWarmedUp; }

private:
    void WhenCreated() override;
    void Update() override;

    Ref<ShaderCollection> variantCollection;
    RemoteSettableBool warmUpShaders{"warmup_shaders", true};
    // Refreshed once per frame from the collection, and stays false while none is set.
    bool isWarmedUp = false;
};

} // namespace Torvane
