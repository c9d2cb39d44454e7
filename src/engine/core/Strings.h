#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8. Letter case and white space mean those of ASCII.
namespace Torvane::Strings {

std::string_view Trim(std::string_view text);
inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// "MeteorProjectile" gives "meteor_projectile", and "AIPlayer" gives "ai_player".
std::string ToSnakeCase(std::string_view name);

std::string Replace(std::string_view text, std::string_view from, std::string_view to);
// Keeps empty pieces, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

std::string ToHex(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text);

} // namespace Torvane::Strings
