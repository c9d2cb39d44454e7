#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Torvane::Utf8 {

constexpr char32_t Replacement = 0xFFFD;

// Removes the first character of a text that is not empty and returns it. A malformed byte reads as `Replacement`.
char32_t Take(std::string_view& text);

std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

} // namespace Torvane::Utf8
