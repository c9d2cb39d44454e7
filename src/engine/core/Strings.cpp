/*
 * Works on bytes and treats only ASCII letters and blanks specially, so the bytes of longer UTF-8
 * characters pass through the case changes untouched. The searching functions shorten their own
 * view of the text from the front as they go, and the caller's text stays as it was.
 */
#include "engine/core/Strings.h"

#include <charconv>

namespace Torvane::Strings {
namespace {

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

} // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(Blanks);
    // With nothing but blanks there is no first character to cut from, so the result is empty. For
    // " ab " the first is 1 and the last 2, which gives a length of 2.
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (IsUpperLetter(c)) c += 'a' - 'A';
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::string ToSnakeCase(std::string_view name) {
    std::string result;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool endsAcronym = i + 1 < name.size() && IsLowerLetter(name[i + 1]);
        if (i > 0 && IsUpperLetter(name[i]) && name[i - 1] != '_' && (!IsUpperLetter(name[i - 1]) || endsAcronym))
            result += '_';
        result += name[i];
    }
    return ToLower(result);
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 for ever, so it replaces nothing. Inserted text is not
    // searched again: "aaa" with "aa" turned into "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < pieces.size(); ++i) result.append(i > 0 ? separator : "").append(pieces[i]);
    return result;
}

std::string ToHex(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view Digits = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) text.append({Digits[byte >> 4], Digits[byte & 15]});
    return text;
}

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* const pair = text.data() + 2 * i;
        // Both characters must be digits: "4g" stops after the 4 and "0x" after the 0, so either
        // fails the whole text.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2) return std::nullopt;
    }
    return bytes;
}

} // namespace Torvane::Strings
