#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/GpuStore.h"
#include "engine/render/materials/Material.h"
#include "engine/render/passes/FrameUniforms.h"

#include <optional>
#include <span>
#include <vector>

namespace Torvane {

struct PointLight {
    Vector3 position;
    float range;
    Vector4 color;
};

// What falls on the items of one view, beside the sun and the ambient light.
struct ViewLighting {
    std::vector<PointLight> lamps; // the most important first
    float shadowReach = 0;         // from the camera
};

// Turns materials and items into GL state and draw calls, into whichever target is bound.
class GpuPainter {
public:
    FrameStatistics statistics;

    explicit GpuPainter(const GraphicsQuality& quality);

    void BeginFrame();
    void SetFrameUniforms(const FrameUniforms& uniforms);
    // Makes the queue's quads and bones those that its items draw with.
    void SetQueue(const DrawQueue& newQueue);
    // Limits clearing and drawing to a part of the target.
    void SetScissors(const std::optional<Rect>& pixels);
    void Clear(GLbitfield buffers, Color color = Colors::Clear);

    void Draw(const DrawItem& item, const ViewLighting& lighting);
    // The item's shape alone, in one colour.
    void DrawSolid(const DrawItem& item, Color color, DepthTest depthTest);
    // Covers the target with the material, which gets the image, if there is one, as `_MainTex`.
    void DrawFullScreen(const Material& material, DepthTest depthTest, GLuint image = 0);
    void DrawLines(std::span<const WorldVertex> ends, DepthTest depthTest);
    // With `inWorld` it is hidden by what is nearer; without, its coordinates must be the target's pixels.
    void Draw(const DrawList& list, const Matrix4& listToClip, bool inWorld);
    // Draws a triangle in each way that the material is likely to be drawn, since drivers compile only then.
    void WarmUp(const Material& material, bool skinned);

    bool NeedsSceneDepth(const DrawItem& item) const;

private:
    // Properties are looked up in the block first, then in the material.
    struct Surface {
        const Material& material;
        const PropertyBlock* block = nullptr;

        const PropertyBlock::Entry* Find(PropertyId id) const;
        float Float(PropertyId id) const;
    };

    // Null if the shader is broken.
    GpuProgram* Use(const Shader& shader, const Surface& surface, ShaderOptions options, GLuint sampler);
    ShaderOptions OptionsFor(const DrawItem& item) const;
    void SetState(const RenderState& newState);
    void SetStencil(const DrawState& batch);
    void DrawGeometry(const DrawItem& item, const GpuProgram& program);
    void Count(uint32_t indexCount);

    const GraphicsQuality& quality;
    GpuStore store;
    GlBuffer frameBlock;
    GlTexture noise;
    GlSampler repeating, clamped;
    GlVertexArray noVertices;
    GpuGeometry cube, quads, lines, flat;
    Material solid, line, canvas;
    const DrawQueue* queue = nullptr;
    std::optional<RenderState> state;
};

} // namespace Torvane
