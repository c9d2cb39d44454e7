#include "engine/core/Format.h"

#include "engine/core/Strings.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Torvane {
namespace {

struct NumberPattern {
    std::size_t minWhole = 1, minDecimals = 0, maxDecimals = 0;
};

NumberPattern ReadNumberPattern(std::string_view pattern) {
    const auto count = [&](int otherwise) {
        return std::size_t(std::clamp(ParseInt(pattern.substr(1)).value_or(otherwise), 0, 99));
    };
    if (pattern[0] == 'F' || pattern[0] == 'f') return {1, count(2), count(2)};
    if (pattern[0] == 'D' || pattern[0] == 'd') return {std::max<std::size_t>(count(1), 1)};

    const auto zeros = [](std::string_view digits) { return std::size_t(std::ranges::count(digits, '0')); };
    const auto point = pattern.find('.');
    const std::string_view decimals = point == pattern.npos ? "" : pattern.substr(point + 1);
    return {zeros(pattern.substr(0, point)), zeros(decimals), decimals.size()};
}

void IncrementDigits(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (++*digit <= '9') return;
        *digit = '0';
    }
    digits.insert(0, "1");
}

// Works on the decimal text, so that 2.675 rounds as it reads and not as it is stored.
std::string ApplyNumberPattern(std::string_view plain, const NumberPattern& pattern) {
    const bool negative = plain.starts_with('-');
    plain.remove_prefix(negative);
    const std::size_t point = std::min(plain.find('.'), plain.size());
    std::string digits = Strings::Replace(plain, ".", "");
    digits.resize(point + pattern.maxDecimals + 1, '0');
    const bool roundsUp = digits.back() >= '5';
    digits.pop_back();
    if (roundsUp) IncrementDigits(digits);

    std::string whole = digits.substr(0, digits.size() - pattern.maxDecimals), decimals = digits.substr(whole.size());
    whole.erase(0, whole.find_first_not_of('0'));
    if (whole.size() < pattern.minWhole) whole.insert(0, pattern.minWhole - whole.size(), '0');
    while (decimals.size() > pattern.minDecimals && decimals.back() == '0') decimals.pop_back();
    const bool isZero = digits.find_first_not_of('0') == digits.npos;
    return (negative && !isZero ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

template <class T> std::string FormatFloating(T value, std::string_view pattern) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[400];
    const std::string plain(buffer,
                            std::to_chars(buffer, std::end(buffer), value + T(0), std::chars_format::fixed).ptr);
    return pattern.empty() ? plain : ApplyNumberPattern(plain, ReadNumberPattern(pattern));
}

template <class T> std::optional<T> ParseWholeText(std::string_view text) {
    text = Strings::Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::string> FillPlaceholder(std::string_view inside, std::initializer_list<FormatArgument> arguments) {
    const auto colon = inside.find(':');
    const std::optional<int> index = ParseInt(inside.substr(0, colon));
    if (!index || std::size_t(*index) >= arguments.size()) return std::nullopt;
    const auto format = [&]<class T>(T value) {
        if constexpr (std::same_as<T, std::string_view>)
            return std::string(value);
        else if constexpr (std::same_as<T, bool>)
            return FormatBool(value);
        else
            return FormatNumber(value, colon == inside.npos ? "" : inside.substr(colon + 1));
    };
    return std::visit(format, arguments.begin()[*index]);
}

} // namespace

std::string FormatNumber(float value, std::string_view pattern) { return FormatFloating(value, pattern); }
std::string FormatNumber(double value, std::string_view pattern) { return FormatFloating(value, pattern); }

std::string FormatNumber(std::int64_t value, std::string_view pattern) {
    const std::string plain = std::to_string(value);
    return pattern.empty() ? plain : ApplyNumberPattern(plain, ReadNumberPattern(pattern));
}

std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string result;
    while (!format.empty()) {
        const bool escaped = format.starts_with("{{") || format.starts_with("}}");
        const auto close = format.starts_with('{') && !escaped ? format.find('}') : format.npos;
        const auto filled =
            close == format.npos ? std::nullopt : FillPlaceholder(format.substr(1, close - 1), arguments);
        result += filled ? std::string_view(*filled) : format.substr(0, 1);
        format.remove_prefix(filled ? close + 1 : escaped ? 2 : 1);
    }
    return result;
}

std::optional<int> ParseInt(std::string_view text) { return ParseWholeText<int>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseWholeText<float>(text); }

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Strings::ToLower(Strings::Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

} // namespace Torvane
