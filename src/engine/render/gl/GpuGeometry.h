#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/maths/Color.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/gl/Gl.h"

#include <span>

namespace Torvane {

// The attributes of include/mesh.glsl that each instance of a draw has for its own.
struct InstanceData {
    Matrix4 model;
    Color tint;
};

// A run of InstanceData in a buffer.
struct Instances {
    GLuint buffer = 0;
    size_t first = 0, count = 1;
};

// Vertices and indices on the graphics card, laid out for the attribute locations of include/mesh.glsl.
class GpuGeometry {
public:
    // What the instance attributes read in a draw without instances of its own.
    static void SetLoneInstance(const InstanceData& instance);

    void Upload(const Mesh& mesh);
    void Upload(const DrawList& list);
    // Indexed as quads, four corners each.
    void Upload(std::span<const WorldVertex> corners);

    void Draw(Submesh indices) const;
    void Draw(Submesh indices, Instances instances) const;
    // Each two vertices are a line.
    void DrawLines(size_t vertexCount) const;

private:
    template <class Vertex> void SetVertices(std::span<const Vertex> vertices, GLenum usage);
    void SetIndices(std::span<const uint32_t> indices, GLenum usage);
    void SetInstanceArrays(bool on) const;

    GlVertexArray layout;
    GlBuffer vertexBuffer, indexBuffer;
    size_t indexedQuads = 0;
    mutable bool readsInstances = false; // whether the instance attributes come from a buffer
};

} // namespace Torvane
