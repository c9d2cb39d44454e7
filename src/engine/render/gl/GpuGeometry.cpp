/*
 * Copies meshes, draw lists and loose quads into GL buffers and draws them. An Upload binds the
 * vertex array, fills the vertex buffer and describes its attributes, then fills the index buffer
 * where needed. Model matrix and tint come from elsewhere: from an instance buffer in an instanced
 * draw, or else from the constant values that SetLoneInstance left in the context.
 */
#include "engine/render/gl/GpuGeometry.h"

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Torvane {

namespace {

// The values are attribute locations and must match those in the shaders. The model matrix takes 7
// to 10, which puts the tint at 11.
enum Attribute {
    PositionInput,
    NormalInput,
    ColorInput,
    UvInput,
    JointsInput,
    WeightsInput,
    MasksInput,
    ModelInput, // a column in each of four
    TintInput = ModelInput + 4,
};

using FourBytes = std::array<uint8_t, 4>;

// The defaults stand in for what a mesh lacks: white, no masks, and the whole weight on joint 0.
struct MeshVertex {
    Vector3 position, normal;
    Vector2 uv;
    FourBytes color{255, 255, 255, 255}, joints{}, masks{};
    Vector4 weights{1, 0, 0, 0};
};

template <class Vertex> void SetAttribute(Attribute attribute, int count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(attribute);
    // Bytes of colours and masks become 0 to 1, so 255 reads as 1. Joints are numbers of bones and
    // keep their value: 7 reads as 7.
    const bool normalized = type != GL_FLOAT && attribute != JointsInput;
    glVertexAttribPointer(attribute, count, type, normalized, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

// Heaviest first, so that a shader that reads fewer than four keeps those that matter.
void SetSkin(MeshVertex& vertex, const SkinWeights& skin) {
    std::array<int, 4> order{0, 1, 2, 3};
    // Sorts the slots by negated weight: weights 0.1, 0.6, 0.3, 0 give the order 1, 2, 0, 3.
    // Joints and weights are then both read through it, which keeps the pairs together.
    std::ranges::sort(order, {}, [&](int slot) { return -skin.weights[slot]; });
    for (int i = 0; i < 4; ++i) {
        vertex.joints[i] = skin.bones[order[i]];
        vertex.weights[i] = skin.weights[order[i]];
    }
}

// Only positions must be there for each vertex; the other arrays may be shorter or empty.
MeshVertex VertexOf(const Mesh& mesh, size_t i) {
    MeshVertex vertex{mesh.positions[i], i < mesh.normals.size() ? mesh.normals[i] : Directions::Up};
    if (i < mesh.uvs.size()) vertex.uv = mesh.uvs[i];
    if (i < mesh.colors.size()) vertex.color = ToBytes(mesh.colors[i]);
    if (i < mesh.masks.size())
        vertex.masks = ToBytes({mesh.masks[i].x, mesh.masks[i].y, mesh.masks[i].z, mesh.masks[i].w});
    if (i < mesh.skinWeights.size()) SetSkin(vertex, mesh.skinWeights[i]);
    return vertex;
}

} // namespace

template <class Vertex> void GpuGeometry::SetVertices(std::span<const Vertex> vertices, GLenum usage) {
    glBindVertexArray(layout);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), usage);
    // The number of components comes from the vertex type's own position. The pointer call records
    // the vertex buffer bound above, so later binds of other buffers leave it alone.
    SetAttribute<Vertex>(PositionInput, decltype(Vertex::position)::length(), GL_FLOAT, offsetof(Vertex, position));
    SetAttribute<Vertex>(ColorInput, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    SetAttribute<Vertex>(UvInput, 2, GL_FLOAT, offsetof(Vertex, uv));
}

void GpuGeometry::SetIndices(std::span<const uint32_t> indices, GLenum usage) {
    // This binding becomes part of the bound vertex array, so SetVertices must have bound the
    // layout first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
}

void GpuGeometry::Upload(const Mesh& mesh) {
    std::vector<MeshVertex> vertices;
    vertices.reserve(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) vertices.push_back(VertexOf(mesh, i));
    SetVertices<MeshVertex>(vertices, GL_STATIC_DRAW);
    SetAttribute<MeshVertex>(NormalInput, 3, GL_FLOAT, offsetof(MeshVertex, normal));
    SetAttribute<MeshVertex>(JointsInput, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, joints));
    SetAttribute<MeshVertex>(WeightsInput, 4, GL_FLOAT, offsetof(MeshVertex, weights));
    SetAttribute<MeshVertex>(MasksInput, 4, GL_UNSIGNED_BYTE, offsetof(MeshVertex, masks));
    SetIndices(mesh.indices, GL_STATIC_DRAW);
}

void GpuGeometry::Upload(const DrawList& list) {
    SetVertices<DrawVertex>(list.Vertices(), GL_STREAM_DRAW);
    SetIndices(list.Indices(), GL_STREAM_DRAW);
}

void GpuGeometry::Upload(std::span<const WorldVertex> corners) {
    SetVertices(corners, GL_STREAM_DRAW);
    // These corners carry no normals or masks, so the shader reads constants instead: straight up,
    // and zero.
    glVertexAttrib3f(NormalInput, 0, 1, 0);
    glVertexAttrib4f(MasksInput, 0, 0, 0, 0);
    // Quad indices do not depend on the corners, so they are reused while they reach far enough.
    // This holds only as long as no other Upload overwrites the index buffer.
    if (corners.size() / 4 <= indexedQuads) return;

    // Makes room for twice the quads needed: 40 corners are 10 quads, and indices for 20 are
    // written, enough for 80 corners.
    indexedQuads = corners.size() / 2;
    std::vector<uint32_t> indices;
    for (uint32_t first = 0; first < indexedQuads * 4; first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    SetIndices(indices, GL_STATIC_DRAW);
}

void GpuGeometry::SetLoneInstance(const InstanceData& instance) {
    for (int column = 0; column < 4; ++column) glVertexAttrib4fv(ModelInput + column, &instance.model[column].x);
    glVertexAttrib4fv(TintInput, &instance.tint.r);
}

// Which arrays are enabled is state of the vertex array, so the layout must be bound before the
// call, and readsInstances remembers it for each geometry. The divisor of 1 moves these inputs on
// once per instance instead of per vertex.
void GpuGeometry::SetInstanceArrays(bool on) const {
    if (on == readsInstances) return;
    readsInstances = on;
    for (int input = ModelInput; input <= TintInput; ++input) {
        on ? glEnableVertexAttribArray(input) : glDisableVertexAttribArray(input);
        glVertexAttribDivisor(input, 1);
    }
}

void GpuGeometry::Draw(Submesh indices, Instances instances) const {
    glBindVertexArray(layout);
    SetInstanceArrays(true);
    glBindBuffer(GL_ARRAY_BUFFER, instances.buffer);
    // The draw call has no argument for a first instance, so the pointers are set anew in each
    // draw to start there. Column 2 of the matrix lies two Vector4 further on.
    const size_t first = instances.first * sizeof(InstanceData);
    for (int column = 0; column < 4; ++column)
        glVertexAttribPointer(
            ModelInput + column, 4, GL_FLOAT, false, sizeof(InstanceData),
            reinterpret_cast<void*>(first + offsetof(InstanceData, model) + column * sizeof(Vector4)));
    glVertexAttribPointer(TintInput, 4, GL_FLOAT, false, sizeof(InstanceData),
                          reinterpret_cast<void*>(first + offsetof(InstanceData, tint)));
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indices.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(indices.firstIndex * sizeof(uint32_t)), GLsizei(instances.count));
}

void GpuGeometry::Draw(Submesh indices) const {
    glBindVertexArray(layout);
    SetInstanceArrays(false);
    // The offset is in bytes: a first index of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(indices.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(indices.firstIndex * sizeof(uint32_t)));
}

void GpuGeometry::DrawLines(size_t vertexCount) const {
    glBindVertexArray(layout);
    SetInstanceArrays(false);
    glDrawArrays(GL_LINES, 0, GLsizei(vertexCount));
}

} // namespace Torvane
