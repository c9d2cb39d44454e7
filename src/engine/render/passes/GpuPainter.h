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
    // Makes the queue's quads, bones and poses those that its items draw with.
    void SetQueue(const DrawQueue& newQueue);
    // Limits clearing and drawing to a part of the target.
    void SetScissors(const std::optional<Rect>& pixels);
    void Clear(GLbitfield buffers, Color color = Colors::Clear);

    // Items of the queue that can share a draw (see CanShareDraw), in as few draws as their lamps and shadows allow.
    void Draw(std::span<const DrawItem> items, const ViewLighting& lighting);
    // The items' shapes alone, in one colour.
    void DrawSolid(std::span<const DrawItem> items, Color color, DepthTest depthTest);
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
    bool IsShadowed(const DrawItem& item, const ViewLighting& lighting) const;
    // The items share the first one's mesh and state.
    void DrawGeometry(std::span<const DrawItem> items, const GpuProgram& program);
    void Count(uint32_t indexCount, size_t instanceCount = 1);

    const GraphicsQuality& quality;
    GpuStore store;
    GlBuffer frameBlock, instances;
    GlTexture noise;
    GlSampler repeating, clamped, levelZero;
    GlVertexArray noVertices;
    GpuGeometry cube, quads, lines, flat;
    Material solid, line, canvas;
    const DrawQueue* queue = nullptr;
    std::optional<RenderState> state;
};

} // namespace Torvane
