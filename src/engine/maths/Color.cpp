/*
 * Converts colours to and from bytes and hex text. A name is first swapped for its hex form, so
 * one parser serves both.
 */
#include "engine/maths/Color.h"

#include <charconv>
#include <utility>

namespace Torvane {

std::array<std::uint8_t, 4> ToBytes(Color color) {
    // Channels above 1 are cut to 255, and 0.5 gives 127.5, which rounds to the even 128.
    const auto byte = [](float channel) { return std::uint8_t(RoundToInt(Clamp01(channel) * 255)); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

std::optional<Color> ParseColor(std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Names[] = {
        {"black", "#000000"}, {"blue", "#0000FF"},    {"brown", "#A52A2A"},  {"cyan", "#00FFFF"},
        {"gray", "#808080"},  {"green", "#008000"},   {"grey", "#808080"},   {"lightblue", "#ADD8E6"},
        {"lime", "#00FF00"},  {"magenta", "#FF00FF"}, {"orange", "#FFA500"}, {"purple", "#800080"},
        {"red", "#FF0000"},   {"teal", "#008080"},    {"white", "#FFFFFF"},  {"yellow", "#FFFF00"}};
    for (const auto& [name, hex] : Names)
        if (text == name) text = hex;
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;

    std::uint32_t bits = 0;
    const char* const end = text.data() + text.size();
    // Stopping short of the end means a character that is no hex digit, as the G in "#12G456".
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return std::nullopt;
    // Adds an opaque alpha: FFA500 becomes FFA500FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return ColorFromBytes(bits >> 24, bits >> 16, bits >> 8, bits);
}

std::string ToHex(Color color) {
    const auto [r, g, b, a] = ToBytes(color);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", r, g, b, a);
}

} // namespace Torvane
