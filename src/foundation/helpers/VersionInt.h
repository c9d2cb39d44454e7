#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Torvane {

// A version such as "1.2.3". Comparisons go over the shorter of the two, so 1.2 equals 1.2.5.
class VersionInt {
public:
    // A text that is no version logs an error and gives the empty one.
    explicit VersionInt(std::string_view text);

    bool IsGreaterOrEqual(const VersionInt& other) const { return Compare(other) >= 0; }
    bool IsEqual(const VersionInt& other) const { return Compare(other) == 0; }
    // Each number is followed by a point.
    std::string ToString() const;

private:
    int Compare(const VersionInt& other) const;

    std::vector<int> numbers;
};

namespace VersionReader {

bool IsVersionGreatOrEqual(std::string_view firstVersion, std::string_view secondVersion);
bool IsVersionEqual(std::string_view firstVersion, std::string_view secondVersion);

} // namespace VersionReader

} // namespace Torvane
