/*
 * Gathers triangles into shared vertex and index arrays, with batches that mark runs of indices
 * drawn in one state. Quads and rectangles go through AddTriangles.
 */
#include "engine/render/DrawList.h"

namespace Torvane {

void DrawList::AddTriangles(const DrawState& state, std::span<const DrawVertex> newVertices,
                            std::span<const uint32_t> newIndices) {
    if (newIndices.empty()) return;
    // Only the last batch can grow, which keeps the drawing order: states A, B, A give three
    // batches.
    if (batches.empty() || batches.back().state != state) batches.push_back({state, uint32_t(indices.size())});
    batches.back().indexCount += uint32_t(newIndices.size());
    // Done before the new vertices are appended, while the size is still their offset: with 4
    // vertices present, index 2 becomes 6.
    for (uint32_t index : newIndices) indices.push_back(uint32_t(vertices.size()) + index);
    vertices.insert(vertices.end(), newVertices.begin(), newVertices.end());
}

void DrawList::AddQuad(const DrawState& state, const std::array<DrawVertex, 4>& corners) {
    constexpr uint32_t Triangles[] = {0, 1, 2, 0, 2, 3};
    AddTriangles(state, corners, Triangles);
}

void DrawList::AddRect(const DrawState& state, const Rect& rect, Color color) {
    const Vector2 min = rect.Min(), max = rect.Max();
    const auto bytes = ToBytes(color);
    AddQuad(state, {{{min, {0, 1}, bytes},
                     {{min.x, max.y}, {0, 0}, bytes},
                     {max, {1, 0}, bytes},
                     {{max.x, min.y}, {1, 1}, bytes}}});
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

} // namespace Torvane
