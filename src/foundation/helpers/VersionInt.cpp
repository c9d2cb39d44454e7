/*
 * Parses dotted versions into lists of numbers and compares them number by number. The text
 * comparisons at the end build two temporary versions per call, so a bad text logs its error on
 * each call.
 */
#include "foundation/helpers/VersionInt.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

#include <algorithm>

namespace Torvane {

VersionInt::VersionInt(std::string_view text) {
    for (const std::string& piece : Strings::Split(text, '.')) {
        if (const std::optional<int> number = ParseInt(piece)) {
            numbers.push_back(*number);
        } else if (!piece.empty()) {
            // One bad piece discards the numbers already read. Empty pieces are passed over, so
            // the trailing point that ToString writes does no harm.
            numbers.clear();
            break;
        }
    }
    if (numbers.empty()) Log::Error("Version string \"{0}\" is invalid!", text);
}

int VersionInt::Compare(const VersionInt& other) const {
    // Stops at the first difference or at the end of the shorter list: 1.10 beats 1.9, as 10 > 9,
    // and an empty version equals any other.
    const auto [mine, theirs] = std::ranges::mismatch(numbers, other.numbers);
    return mine == numbers.end() || theirs == other.numbers.end() ? 0 : *mine > *theirs ? 1 : -1;
}

std::string VersionInt::ToString() const {
    std::string text;
    for (const int number : numbers) text += FormatNumber(number) + ".";
    return text;
}

bool VersionReader::IsVersionGreatOrEqual(std::string_view firstVersion, std::string_view secondVersion) {
    return VersionInt(firstVersion).IsGreaterOrEqual(VersionInt(secondVersion));
}

bool VersionReader::IsVersionEqual(std::string_view firstVersion, std::string_view secondVersion) {
    return VersionInt(firstVersion).IsEqual(VersionInt(secondVersion));
}

} // namespace Torvane
