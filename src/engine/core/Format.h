#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// Numbers as text and back, the same in every locale.
namespace Torvane {

// Without a pattern, the shortest text that reads back as the same number. Patterns round halves away from zero:
//   "0", "00", "0.0", "#0.##"   a 0 is a digit that is always shown, a # one that is shown when it matters
//   "F2"                        that many decimals
//   "d2"                        a whole number of at least that many digits
std::string FormatNumber(float value, std::string_view pattern = {});
std::string FormatNumber(double value, std::string_view pattern = {});
std::string FormatNumber(std::int64_t value, std::string_view pattern = {});
template <std::integral T> std::string FormatNumber(T value, std::string_view pattern = {}) {
    return FormatNumber(std::int64_t(value), pattern);
}

inline std::string FormatBool(bool value) { return value ? "True" : "False"; }

using FormatArgument = std::variant<std::string_view, bool, std::int64_t, float, double>;
std::string FormatArguments(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Fills "{0}" and "{1:0.0}", with the patterns above, in a text that may come from content. "{{" and "}}" are
// braces; a placeholder without an argument stays as it is.
template <class... Args> std::string FormatText(std::string_view format, const Args&... args) {
    [[maybe_unused]] const auto argument = []<class T>(const T& value) -> FormatArgument {
        if constexpr (std::integral<T> && !std::same_as<T, bool>)
            return std::int64_t(value);
        else
            return value;
    };
    return FormatArguments(format, {argument(args)...});
}

// These accept blanks around the text and a sign, and nothing else: no result for "7.0" as an integer, for a number
// out of range or for one that is not finite.
std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);

} // namespace Torvane
