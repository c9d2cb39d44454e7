#pragma once

#include "engine/content/assets/Mesh.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/gl/Gl.h"

#include <span>

namespace Torvane {

// Vertices and indices on the graphics card, laid out for the attribute locations of include/mesh.glsl.
class GpuGeometry {
public:
    void Upload(const Mesh& mesh);
    void Upload(const DrawList& list);
    // Indexed as quads, four corners each.
    void Upload(std::span<const WorldVertex> corners);

    void Draw(Submesh indices) const;
    // Each two vertices are a line.
    void DrawLines(size_t vertexCount) const;

private:
    template <class Vertex> void SetVertices(std::span<const Vertex> vertices, GLenum usage);
    void SetIndices(std::span<const uint32_t> indices, GLenum usage);

    GlVertexArray layout;
    GlBuffer vertexBuffer, indexBuffer;
    size_t indexedQuads = 0;
};

} // namespace Torvane
