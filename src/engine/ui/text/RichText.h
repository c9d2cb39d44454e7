#pragma once

#include "engine/maths/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

// A character of a label, with the colour of the innermost tag around it.
struct StyledCharacter {
    char32_t code = 0;
    std::optional<Color> color;

    bool operator==(const StyledCharacter&) const = default;
};

// The markup of labels: `<color=#RRGGBB>` or `<color=#RRGGBBAA>` up to `</color>`, nested at will. Whatever is not a
// well-formed tag is shown as it stands.
namespace RichText {

std::vector<StyledCharacter> Parse(std::string_view markup);

// The characters of a text that has no markup.
std::vector<StyledCharacter> Plain(std::string_view text);

// Markup that shows `text` as it stands: for what players wrote, inside a line that has tags of its own.
std::string Escape(std::string_view text);

} // namespace RichText
} // namespace Torvane
