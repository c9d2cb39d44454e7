#pragma once

#include <cstdint>

namespace Torvane {

class FieldSource;

// A set of the 32 layers. Content writes a list of layer names, "all", or {"except": [...]}.
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : bits(bits) {}
    constexpr operator uint32_t() const { return bits; }

    static constexpr LayerMask All() { return ~0u; }
    // Takes numbers or an enumeration's values.
    static constexpr LayerMask Of(auto... layers) { return (0u | ... | (1u << (int(layers) & 31))); }
    constexpr bool Contains(auto layer) const { return bits & Of(layer).bits; }

    void ReadField(const FieldSource& source);
};

// Reads a layer given by its number, or by its name in content/layers.json.
int ReadLayer(const FieldSource& source);

} // namespace Torvane
