#pragma once

#include "foundation/JsonSerializer.h"

#include <cstdint>
#include <span>
#include <vector>

// Stores what `JsonSerializer` stores, as CBOR.
namespace Torvane::BynarySerializer {

std::vector<std::uint8_t> FromJson(std::string_view json);
std::string ToJson(std::span<const std::uint8_t> bytes);

template <class T> std::vector<std::uint8_t> Serialize(T& object) {
    return FromJson(JsonSerializer::Serialize(object));
}

// Nothing for no bytes. Throws `DataError`.
template <class T> std::optional<T> Deserialize(std::span<const std::uint8_t> bytes) {
    return JsonSerializer::Deserialize<T>(ToJson(bytes));
}

} // namespace Torvane::BynarySerializer
