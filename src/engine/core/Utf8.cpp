/*
 * Converts between UTF-8 and code points. Decoding takes one character at a time from the front of
 * a view and puts `Replacement` where the bytes are malformed, while encoding writes the code
 * points it is given without checking them.
 */
#include "engine/core/Utf8.h"

#include <bit>

namespace Torvane::Utf8 {

char32_t Take(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The leading ones give the length: 0xE2 has three, so two bytes follow. A stray 0x80 has one,
    // which leaves none and is rejected.
    const std::size_t following = std::countl_one(lead) - 1;
    if (following < 1 || following > 3 || following > text.size()) return Replacement;
    char32_t code = lead & (0x3F >> following);
    for (const char byte : text.substr(0, following)) {
        // Only the lead byte is gone by now, so the next call resumes right after it.
        if ((byte & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (byte & 0x3F);
    }
    text.remove_prefix(following);
    // Rejects overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must reach.
    constexpr char32_t Lowest[] = {0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code < Lowest[following - 1] || code > 0x10FFFF || surrogate ? Replacement : code;
}

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += Take(text);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    constexpr unsigned char Leads[] = {0, 0xC0, 0xE0, 0xF0};
    std::string text;
    for (const char32_t code : characters) {
        int following = (code >= 0x80) + (code >= 0x800) + (code >= 0x10000);
        text += char(Leads[following] | code >> 6 * following);
        while (following-- > 0) text += char(0x80 | (code >> 6 * following & 0x3F));
    }
    return text;
}

} // namespace Torvane::Utf8
