/*
 * Turns label markup into characters that each carry their colour. Parse eats the text from the
 * front and keeps a stack of the open colours. Escape is its counterpart: it writes each `<` as a
 * tag that Parse turns back into that one character.
 */
#include "engine/ui/text/RichText.h"

#include "engine/core/Utf8.h"

namespace Torvane::RichText {
namespace {

constexpr std::string_view OpenColor = "<color=";
constexpr std::string_view CloseColor = "</color>";
constexpr std::string_view LessThan = "<lt>";
// The length of #RRGGBBAA.
constexpr std::size_t LongestColor = 9;

bool Skip(std::string_view& markup, std::string_view tag) {
    if (!markup.starts_with(tag)) return false;
    markup.remove_prefix(tag.size());
    return true;
}

// Works on a copy of the view, so a tag that fails leaves the markup untouched and its `<` is then
// read as a character.
std::optional<Color> ReadColorTag(std::string_view& markup) {
    std::string_view rest = markup;
    if (!Skip(rest, OpenColor)) return {};
    // Looks no further than the longest colour and its `>`, so an unclosed tag does not search the
    // rest of the text.
    const std::size_t length = rest.substr(0, LongestColor + 1).find('>');
    if (length == rest.npos) return {};
    const std::optional<Color> color = ParseColor(rest.substr(0, length));
    if (color) markup = rest.substr(length + 1);
    return color;
}

} // namespace

std::vector<StyledCharacter> Parse(std::string_view markup) {
    std::vector<StyledCharacter> characters;
    // The bottom entry stands for no colour and is never popped, so back() is valid throughout. A
    // closing tag with nothing open is shown as text.
    std::vector<std::optional<Color>> colors{std::nullopt};
    while (!markup.empty()) {
        if (const auto color = ReadColorTag(markup))
            colors.push_back(color);
        else if (colors.size() > 1 && Skip(markup, CloseColor))
            colors.pop_back();
        else
            characters.push_back({Skip(markup, LessThan) ? U'<' : Utf8::Take(markup), colors.back()});
    }
    return characters;
}

std::vector<StyledCharacter> Plain(std::string_view text) {
    std::vector<StyledCharacter> characters;
    while (!text.empty()) characters.push_back({Utf8::Take(text), {}});
    return characters;
}

std::string Escape(std::string_view text) {
    std::string markup;
    // Going by bytes is enough, as UTF-8 never uses the byte of `<` inside a longer character. The
    // loop takes a reference so that the view points into `text`.
    for (const char& c : text) markup += c == '<' ? LessThan : std::string_view(&c, 1);
    return markup;
}

} // namespace Torvane::RichText
