/*
 * Turns JSON text into CBOR and back, with an empty text and an empty byte list standing for each
 * other. The ordered JSON type keeps object keys in their written order.
 */
#include "foundation/helpers/BynarySerializer.h"

#include <nlohmann/json.hpp>

namespace Torvane::BynarySerializer {

std::vector<std::uint8_t> FromJson(std::string_view json) {
    if (json.empty()) return {};
    return nlohmann::ordered_json::to_cbor(nlohmann::ordered_json::parse(json));
}

std::string ToJson(std::span<const std::uint8_t> bytes) {
    try {
        return bytes.empty() ? "" : nlohmann::ordered_json::from_cbor(bytes.begin(), bytes.end()).dump();
    } catch (const nlohmann::json::exception& error) {
        throw DataError(error.what());
    }
}

} // namespace Torvane::BynarySerializer
