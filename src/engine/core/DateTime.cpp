#include "engine/core/DateTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr std::int64_t TicksPerDay = 86'400 * Clock::TicksPerSecond;
constexpr std::int64_t UnixEpochDays = Clock::UnixEpochTicks / TicksPerDay;
constexpr std::int64_t LastTick = 3'652'059 * TicksPerDay - 1; // The end of the year 9999.

// Year, month, day, hour, minute, second and fraction, in the order of their pattern letters.
constexpr std::string_view DateLetters = "yMdHmsf";
using DateFields = std::array<unsigned, DateLetters.size()>;

// Takes the next run of one letter, or one other character, off the pattern.
std::string_view NextDateToken(std::string_view& pattern) {
    const bool isField = DateLetters.find(pattern[0]) != DateLetters.npos;
    const std::string_view token = pattern.substr(0, isField ? pattern.find_first_not_of(pattern[0]) : 1);
    pattern.remove_prefix(token.size());
    return token;
}

// What the token's last digit is worth in its field.
unsigned DateTokenUnit(std::string_view token) {
    unsigned unit = 1;
    for (std::size_t digits = token.size(); token[0] == 'f' && digits < 7; ++digits) unit *= 10;
    return unit;
}

} // namespace

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size()) return std::nullopt;
    DateFields fields{1, 1, 1};
    while (!pattern.empty()) {
        const std::string_view token = NextDateToken(pattern);
        const char* const end = text.data() + token.size();
        if (const auto field = DateLetters.find(token[0]); field != DateLetters.npos) {
            if (std::from_chars(text.data(), end, fields[field]).ptr != end) return std::nullopt;
            fields[field] *= DateTokenUnit(token);
        } else if (text[0] != token[0]) {
            return std::nullopt;
        }
        text.remove_prefix(token.size());
    }

    const auto [year, month, day, hour, minute, second, fraction] = fields;
    const auto date = std::chrono::year(int(year)) / int(month) / int(day);
    if (!date.ok() || year == 0 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count() + UnixEpochDays;
    return DateTime{days * TicksPerDay + (hour * 3600 + minute * 60 + second) * Clock::TicksPerSecond + fraction};
}

std::string DateTime::ToString(std::string_view pattern) const {
    const std::int64_t moment = std::clamp<std::int64_t>(ticks, 0, LastTick);
    const std::chrono::year_month_day date{
        std::chrono::sys_days(std::chrono::days(moment / TicksPerDay - UnixEpochDays))};
    const auto seconds = unsigned(moment % TicksPerDay / Clock::TicksPerSecond);
    const DateFields fields{unsigned(int(date.year())),
                            unsigned(date.month()),
                            unsigned(date.day()),
                            seconds / 3600,
                            seconds / 60 % 60,
                            seconds % 60,
                            unsigned(moment % Clock::TicksPerSecond)};
    std::string text;
    while (!pattern.empty()) {
        const std::string_view token = NextDateToken(pattern);
        if (const auto field = DateLetters.find(token[0]); field != DateLetters.npos)
            text += fmt::format("{:0{}}", fields[field] / DateTokenUnit(token), token.size());
        else
            text += token;
    }
    return text;
}

DateTime DateTime::AddSeconds(double seconds) const {
    const double added = std::clamp(seconds * Clock::TicksPerSecond, -double(LastTick), double(LastTick));
    return {std::clamp<std::int64_t>(ticks, 0, LastTick) + std::llround(added)};
}

} // namespace Torvane
