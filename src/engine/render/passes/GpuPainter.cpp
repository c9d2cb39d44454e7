/*
 * Turns items, lists, lines and full-screen materials into GL calls for whichever target is bound.
 * The draw methods go through Use, which picks the shader variant and binds its textures and
 * uniforms, and through SetState, which skips settings already in force. SetFrameUniforms must
 * have filled the frame block before shaders read it, and SetQueue must have been given the queue
 * whose items are drawn, because DrawGeometry finds poses and bones through it.
 */
#include "engine/render/passes/GpuPainter.h"

#include "engine/content/Content.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/gl/NoiseTexture.h"
#include "engine/render/materials/Shader.h"
#include "engine/render/materials/Texture.h"

#include <glm/gtc/type_ptr.hpp>

namespace Torvane {

namespace {

constexpr PropertyId SoftnessProperty = "_Softness", CutoffProperty = "_Cutoff", ClipRectProperty = "_ClipRect";
constexpr Submesh CubeIndices{0, 36};

// From -1 to 1.
Mesh CubeMesh() {
    Mesh cube;
    // Bits 0, 1 and 2 of the number choose x, y and z: corner 5 is (1, -1, 1).
    for (int corner = 0; corner < 8; ++corner)
        cube.positions.push_back(Vector3(corner & 1, corner >> 1 & 1, corner >> 2) * 2.f - 1.f);
    cube.indices = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                    2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    return cube;
}

void SetUpSampler(GLuint sampler, GLint wrap) {
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
}

void SetMatrix(GLint location, const Matrix4& matrix) {
    glUniformMatrix4fv(location, 1, false, glm::value_ptr(matrix));
}

void SetVectors(GLint location, std::span<const Vector4> vectors) {
    glUniform4fv(location, GLsizei(vectors.size()), glm::value_ptr(vectors.front()));
}

// The lamps that reach one item.
struct ChosenLamps {
    std::array<Vector4, GpuStore::MaxLights> positions, colors;
    int count = 0;

    // Takes lamps in the order given, the most important first, so the least important are dropped
    // when the slots run out. A lamp counts if its range reaches the nearest point of the bounds,
    // not their centre.
    ChosenLamps(std::span<const PointLight> lamps, const Bounds& bounds) {
        for (const PointLight& lamp : lamps) {
            if (Distance(bounds.ClosestPoint(lamp.position), lamp.position) >= lamp.range) continue;
            // The fourth number is the inverse squared range, 0.04 for a range of 5.
            positions[count] = {lamp.position, 1 / (lamp.range * lamp.range)};
            colors[count] = lamp.color;
            if (++count == GpuStore::MaxLights) break;
        }
    }

    bool operator==(const ChosenLamps&) const = default;
};

// Whether a batch of a list in pixels shows its picture at its own size or larger everywhere, so that no look-up
// reaches past the picture's own level: the rasteriser then need not work out a level for every pixel.
bool ShowsWholeTexels(const DrawList& list, uint32_t firstIndex, uint32_t indexCount, Vector2 texels) {
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<uint32_t>& indices = list.Indices();
    for (uint32_t i = firstIndex; i + 2 < firstIndex + indexCount; i += 3) {
        const DrawVertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        const glm::mat2 pixels(b.position - a.position, c.position - a.position);
        // A triangle without area covers no pixels, and its matrix has no usable inverse.
        if (std::abs(glm::determinant(pixels)) < 1e-6f) continue;
        // Its columns: texels for each pixel across the screen and up it.
        const glm::mat2 rate = glm::mat2((b.uv - a.uv) * texels, (c.uv - a.uv) * texels) * glm::inverse(pixels);
        // A picture 64 texels wide spread over 128 pixels has a rate of 0.5 and passes. Squeezed
        // into 32 pixels it has a rate of 2 and needs smaller levels.
        if (glm::length(rate[0]) > 1 || glm::length(rate[1]) > 1) return false;
    }
    return true;
}

} // namespace

const PropertyBlock::Entry* GpuPainter::Surface::Find(PropertyId id) const {
    const PropertyBlock::Entry* entry = block ? block->Find(id) : nullptr;
    return entry ? entry : material.Find(id);
}

float GpuPainter::Surface::Float(PropertyId id) const {
    const PropertyBlock::Entry* entry = Find(id);
    // A missing property reads as 0, which leaves the features that depend on it switched off.
    return entry ? entry->value.x : 0;
}

GpuPainter::GpuPainter(const GraphicsQuality& quality) : quality(quality), noise(MakeNoiseTexture()) {
    SetUpSampler(repeating, GL_REPEAT);
    SetUpSampler(clamped, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(levelZero, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(levelZero, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(levelZero, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    cube.Upload(CubeMesh());
    solid.SetShader(Load<Shader>("shaders/solid"));
    line.SetShader(Load<Shader>("shaders/unlit"));
    canvas.SetShader(Load<Shader>("shaders/canvas"));
    glDisable(GL_DITHER);
}

void GpuPainter::BeginFrame() {
    statistics = {};
    store.DropUnused();
    // Set anew each frame so that a change of quality takes effect. With 1, a texture of 1024 is
    // read from its level of 512 at the finest. Draws with the other samplers keep full detail.
    glSamplerParameterf(repeating, GL_TEXTURE_MIN_LOD, float(quality.skippedTextureLevels));
}

void GpuPainter::SetFrameUniforms(const FrameUniforms& uniforms) {
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBlock);
    // The struct is copied byte for byte, so its members must keep the order and layout of the
    // shader block. The buffer is replaced whole, once for each camera.
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void GpuPainter::SetQueue(const DrawQueue& newQueue) {
    // Only the address is kept: the queue must outlive its draws, and its items must not move or
    // change places until then.
    queue = &newQueue;
    if (!queue->corners.empty()) quads.Upload(queue->corners);
    std::vector<InstanceData> poses;
    poses.reserve(queue->items.size());
    // Item i gets pose i, which DrawGeometry counts on.
    for (const DrawItem& item : queue->items) poses.push_back({item.model, item.renderer->tint});
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(poses.size() * sizeof(InstanceData)), poses.data(), GL_STREAM_DRAW);
}

void GpuPainter::Clear(GLbitfield buffers, Color color) {
    // glClear obeys the depth mask. After a blended draw that mask is off, and the depth would
    // stay as it was.
    SetState({});
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(buffers);
}

void GpuPainter::SetState(const RenderState& newState) {
    // `state` starts out empty, so the first call sets everything. Later calls trust it, so these
    // settings must not be changed behind its back.
    if (state == newState) return;
    state = newState;
    SetCapability(GL_BLEND, state->blend != BlendMode::Opaque);
    glBlendFunc(GL_SRC_ALPHA, state->blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    SetCapability(GL_CULL_FACE, state->cull != CullMode::Off);
    glCullFace(state->cull == CullMode::Front ? GL_FRONT : GL_BACK);
    SetCapability(GL_DEPTH_TEST, state->depthTest != DepthTest::Always);
    glDepthFunc(state->depthTest == DepthTest::Hidden ? GL_GREATER : GL_LEQUAL);
    // Blended draws, and those that ignore depth or look for hidden places, leave the depth buffer
    // alone.
    glDepthMask(state->blend == BlendMode::Opaque && state->depthTest == DepthTest::Visible);
}

GpuProgram* GpuPainter::Use(const Shader& shader, const Surface& surface, ShaderOptions options, GLuint sampler) {
    // A feature is on if one of its properties is not zero. Feature i sets bit i, so features 0
    // and 2 together add 5.
    for (size_t i = 0; i < shader.Features().size(); ++i)
        for (PropertyId id : shader.Features()[i].properties) options.features |= (surface.Float(id) != 0) << i;
    GpuProgram* program = store.ProgramOf(shader, options);
    if (!program) return nullptr;

    program->Use();
    for (GpuProgram::Property& property : program->properties) {
        const PropertyBlock::Entry* entry = surface.Find(property.id);
        if (property.type == GL_SAMPLER_2D) {
            BindTexture(property.textureUnit, store.TextureOf(entry ? entry->texture : nullptr));
            // A sampler object overrides the texture's own filter and wrapping, so one texture can
            // repeat in one draw and clamp in another.
            glBindSampler(property.textureUnit, sampler);
        } else if (entry && entry->value != property.value) {
            // A program keeps its uniforms between uses, so a value is sent only when it differs
            // from the last one.
            property.value = entry->value;
            (property.type == GL_FLOAT ? glUniform1fv : glUniform4fv)(property.location, 1, &property.value.x);
        }
    }
    return program;
}

ShaderOptions GpuPainter::OptionsFor(const DrawItem& item) const {
    const BlendMode blend = item.material->state.blend;
    const bool soft = quality.softParticles && blend != BlendMode::Opaque &&
                      Surface{*item.material, item.properties}.Float(SoftnessProperty) > 0;
    return {.skinned = uint8_t(item.boneCount > 0 ? int(quality.bonesPerVertex) : 0),
            .blended = blend != BlendMode::Opaque,
            .additive = blend == BlendMode::Additive,
            .soft = soft};
}

bool GpuPainter::NeedsSceneDepth(const DrawItem& item) const {
    return item.material && (item.material->GetShader()->ReadsSceneDepth() || OptionsFor(item).soft);
}

bool GpuPainter::IsShadowed(const DrawItem& item, const ViewLighting& lighting) const {
    return item.renderer->receiveShadows && queue->DistanceTo(item.bounds) < lighting.shadowReach;
}

void GpuPainter::Draw(std::span<const DrawItem> items, const ViewLighting& lighting) {
    while (!items.empty()) {
        const DrawItem& first = items.front();
        const ChosenLamps lamps(lighting.lamps, first.bounds);
        const bool shadowed = IsShadowed(first, lighting);
        size_t count = 1;
        // Lamps and shadows are settings of a whole draw, so a run ends at the first item that
        // differs from its front one in either.
        while (count < items.size() && IsShadowed(items[count], lighting) == shadowed &&
               ChosenLamps(lighting.lamps, items[count].bounds) == lamps)
            ++count;
        const std::span<const DrawItem> shared = items.first(count);
        items = items.subspan(count);

        const bool isDecal = first.stage == DrawStage::Decals;
        ShaderOptions options = OptionsFor(first);
        options.pointLights = lamps.count > 0;
        if (shadowed) options.shadows = uint8_t(quality.shadows);
        const GpuProgram* program = Use(*first.material->GetShader(), {*first.material, first.properties}, options,
                                        isDecal ? clamped : repeating);
        // `items` has already moved past this run, so skipping it cannot stall the loop.
        if (!program) continue;

        if (program->tint >= 0) glUniform4fv(program->tint, 1, &first.renderer->tint.r);
        if (program->lightPositions >= 0) {
            SetVectors(program->lightPositions, lamps.positions);
            SetVectors(program->lightColors, lamps.colors);
            glUniform1i(program->lightCount, lamps.count);
        }
        if (program->inverseModel >= 0) SetMatrix(program->inverseModel, Inverse(first.model));
        // A decal paints where the far side of its box is hidden, which holds even with the camera inside the box.
        SetState(isDecal ? RenderState{first.material->state.blend, CullMode::Front, DepthTest::Hidden}
                         : first.material->state);
        DrawGeometry(shared, *program);
    }
}

void GpuPainter::DrawSolid(std::span<const DrawItem> items, Color color, DepthTest depthTest) {
    const DrawItem& first = items.front();
    if (first.list || first.stage == DrawStage::Decals) return;
    // A copy of the block keeps the item's other properties, and the colour set in it wins over
    // the material's because the block is searched first.
    PropertyBlock colored = *first.properties;
    colored.SetColor(MainColorProperty, color);
    const GpuProgram* program = Use(*solid.GetShader(), {*first.material, &colored}, OptionsFor(first), repeating);
    if (!program) return;
    const bool twoSided = first.renderer->castShadows == ShadowCasting::TwoSided;
    SetState({BlendMode::Opaque, twoSided ? CullMode::Off : first.material->state.cull, depthTest});
    DrawGeometry(items, *program);
}

void GpuPainter::DrawGeometry(std::span<const DrawItem> items, const GpuProgram& program) {
    const DrawItem& first = items.front();
    // Each bone takes three rows: two bones from number 4 on use rows 12 to 17.
    if (first.boneCount > 0)
        SetVectors(program.bones, std::span(queue->boneRows).subspan(first.firstBone * 3, first.boneCount * 3));
    const bool isDecal = first.stage == DrawStage::Decals;
    // A mirroring model, such as a scale of (-1, 1, 1), has a negative determinant and reverses
    // the winding of its triangles. Without the switch, culling would remove the wrong side.
    glFrontFace(!isDecal && glm::determinant(glm::mat3(first.model)) < 0 ? GL_CCW : GL_CW);
    const Submesh indices = isDecal ? CubeIndices : first.indices;
    // The first item's offset in the queue is its pose number, so the span must point into the
    // queue's own items. A copied item would give a meaningless offset.
    const Instances poses{instances, size_t(&first - queue->items.data()), items.size()};
    (isDecal ? cube : first.mesh ? store.GeometryOf(*first.mesh) : quads).Draw(indices, poses);
    Count(indices.indexCount, items.size());
}

void GpuPainter::DrawFullScreen(const Material& material, DepthTest depthTest, GLuint image) {
    const GpuProgram* program = Use(*material.GetShader(), {material}, {}, clamped);
    if (!program) return;
    // Use has just bound the material's own main texture, so the image has to be bound after it.
    for (const GpuProgram::Property& property : program->properties)
        if (image && property.id == MainTextureProperty) BindTexture(property.textureUnit, image);
    SetState({material.state.blend, CullMode::Off, depthTest});
    // The vertex shader gets no attributes and must make the three corners from the vertex number.
    // Core GL still wants a vertex array bound.
    glBindVertexArray(noVertices);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    Count(3);
}

void GpuPainter::DrawLines(std::span<const WorldVertex> ends, DepthTest depthTest) {
    const GpuProgram* program = ends.empty() ? nullptr : Use(*line.GetShader(), {line}, {.blended = 1}, clamped);
    if (!program) return;
    // The ends are already in world space, so the pose is the identity.
    GpuGeometry::SetLoneInstance({Matrix4(1), Colors::White});
    SetState({BlendMode::Alpha, CullMode::Off, depthTest});
    lines.Upload(ends);
    lines.DrawLines(ends.size());
    Count(0);
}

void GpuPainter::Draw(const DrawList& list, const Matrix4& listToClip, bool inWorld) {
    if (list.Batches().empty()) return;
    flat.Upload(list);
    SetState({BlendMode::Alpha, CullMode::Off, inWorld ? DepthTest::Visible : DepthTest::Always});
    for (const auto& [batch, firstIndex, indexCount] : list.Batches()) {
        const bool isMask = batch.stencil == StencilMode::Raise || batch.stencil == StencilMode::Lower;
        // Without a clip the rectangle is so large that the shader's test holds everywhere.
        const Rect clip = batch.clip.value_or(Rect{-1e9f, -1e9f, 2e9f, 2e9f});
        canvas.SetTexture(MainTextureProperty, batch.texture);
        canvas.SetVector(ClipRectProperty, {clip.Min(), clip.Max()});
        // Any cut-off brings the shader's own clipping with it, which stands in for the scissors in the world.
        canvas.SetFloat(CutoffProperty, isMask ? 0.5f : inWorld && batch.clip ? 0.001f : 0);
        const bool ownSize = !inWorld && batch.texture && !batch.texture->File().empty() &&
                             ShowsWholeTexels(list, firstIndex, indexCount, batch.texture->Size());
        const GpuProgram* program = Use(*canvas.GetShader(), {canvas}, {}, ownSize ? levelZero : clamped);
        // Leaves the loop but not the method, so that the settings below are still restored.
        if (!program) break;

        SetMatrix(program->model, listToClip);
        SetScissors(inWorld ? std::nullopt : batch.clip);
        SetStencil(batch);
        // A mask marks the stencil and must not show in the picture.
        glColorMask(!isMask, !isMask, !isMask, !isMask);
        flat.Draw({firstIndex, indexCount});
        Count(indexCount);
    }
    // None of these three belong to RenderState, so SetState would not undo them. Left on, they
    // would restrict later clears and draws.
    SetScissors(std::nullopt);
    SetStencil({});
    glColorMask(true, true, true, true);
}

void GpuPainter::SetScissors(const std::optional<Rect>& pixels) {
    SetCapability(GL_SCISSOR_TEST, pixels.has_value());
    if (!pixels) return;
    const Vector2Int min = glm::round(glm::clamp(pixels->Min(), 0.f, 1e5f));
    // Both edges are rounded before subtracting, so rectangles that share an edge meet without a
    // gap: 10.4 to 20.6 becomes 10 to 21, a size of 11. A reversed rectangle gets size 0, as
    // glScissor rejects negative ones.
    const Vector2Int size = glm::max(Vector2Int(glm::round(glm::clamp(pixels->Max(), 0.f, 1e5f))) - min, 0);
    glScissor(min.x, min.y, size.x, size.y);
}

void GpuPainter::SetStencil(const DrawState& batch) {
    SetCapability(GL_STENCIL_TEST, batch.stencil != StencilMode::Off);
    glStencilFunc(batch.stencil == StencilMode::NotEqual ? GL_NOTEQUAL : GL_EQUAL, batch.stencilReference, 0xff);
    // Masks nest by counting. Raise with reference 1 turns 1 into 2, only inside the outer mask,
    // and Lower with reference 2 turns it back. Pixels that fail the stencil or depth test keep
    // their value.
    const GLenum change = batch.stencil == StencilMode::Raise   ? GL_INCR
                          : batch.stencil == StencilMode::Lower ? GL_DECR
                                                                : GL_KEEP;
    glStencilOp(GL_KEEP, GL_KEEP, change);
}

void GpuPainter::WarmUp(const Material& material, bool skinned) {
    if (!material.GetShader()) return;
    // One bone is enough here, since OptionsFor only asks whether there are some.
    ShaderOptions options = OptionsFor({.material = &material, .boneCount = skinned});
    SetState(material.state);
    GpuGeometry::SetLoneInstance({Matrix4(1), Colors::White});
    // Shadows off and on, each without and with lamps, make four variants. If the quality has
    // shadows off, the second round repeats the first.
    for (ShadowQuality shadows : {ShadowQuality::Off, quality.shadows}) {
        for (bool lamps : {false, true}) {
            options.shadows = uint8_t(shadows);
            options.pointLights = lamps;
            if (Use(*material.GetShader(), {material}, options, repeating)) cube.Draw({0, 3});
        }
    }
}

void GpuPainter::Count(uint32_t indexCount, size_t instanceCount) {
    ++statistics.drawCalls;
    // 36 indices drawn 5 times add 60 triangles but a single draw call.
    statistics.triangles += int(indexCount / 3 * instanceCount);
}

} // namespace Torvane
