#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/maths/Bounds.h"
#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Torvane {

class Atmosphere;
class Camera;
class DrawQueue;
class ImageEffect;
class Light;
class Overlays;
class Renderer;
class TerrainRenderer;

// Everything that is enabled and has a part in the picture.
class RenderScene : public WorldSystem {
public:
    enum class Selection { All, ShadowCasters, StaticShadowCasters };

    // Each in the order of enabling.
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<Atmosphere>> atmospheres;
    std::vector<Ref<ImageEffect>> imageEffects;
    std::vector<Ref<TerrainRenderer>> terrains;
    Event<Overlays&> CollectingOverlays;

    static RenderScene& Get();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void ForgetBounds(const Renderer& renderer);
    // Changes whenever the static scenery does.
    uint32_t SceneryRevision() const { return sceneryRevision; }

    // Fills the queue with what its view sees and the camera does not cull.
    void Collect(DrawQueue& queue, const Camera& camera, Selection selection);

private:
    struct Entry {
        std::optional<Bounds> staticBounds;
        bool isStatic = false;
        Ref<Renderer> renderer;
    };

    std::vector<Entry> entries;
    uint32_t sceneryRevision = 0;
};

} // namespace Torvane
