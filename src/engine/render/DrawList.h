#pragma once

#include "engine/core/Ref.h"
#include "engine/maths/Color.h"
#include "engine/maths/Rect.h"
#include "engine/maths/Vector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Torvane {

class Texture;

struct DrawVertex {
    Vector2 position;
    Vector2 uv; // (0, 0) is the texture's top left corner
    std::array<uint8_t, 4> color{255, 255, 255, 255};
};

// Masks keep a number under each pixel, which starts at 0. A list must leave it at 0 again.
enum class StencilMode {
    Off,
    Equal,    // draws where the number is the reference
    NotEqual, // draws where it is not
    Raise,    // draws nothing; adds 1 where the number is the reference and the triangles are not transparent
    Lower,    // the same, but subtracts 1
};

struct DrawState {
    Ref<Texture> texture;     // white if there is none
    std::optional<Rect> clip; // in the list's own coordinates
    StencilMode stencil = StencilMode::Off;
    uint8_t stencilReference = 0;

    bool operator==(const DrawState&) const = default;
};

// Flat, alpha-blended triangles, drawn in order and from both sides.
class DrawList {
public:
    struct Batch {
        DrawState state;
        uint32_t firstIndex = 0, indexCount = 0;
    };

    // The indices count from the first of these vertices.
    void AddTriangles(const DrawState& state, std::span<const DrawVertex> newVertices,
                      std::span<const uint32_t> newIndices);
    // The corners go round the quad.
    void AddQuad(const DrawState& state, const std::array<DrawVertex, 4>& corners);
    // Shows the whole texture upright, with y pointing up.
    void AddRect(const DrawState& state, const Rect& rect, Color color);
    void Clear();

    const std::vector<DrawVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
};

} // namespace Torvane
