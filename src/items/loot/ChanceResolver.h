#pragma once

#include <string>
#include <vector>

namespace Torvane {

// Relative weights of a few outcomes, '/'-separated: "33/33/33".
using ChanceWeightsPattern = std::string;

// Draws the index of one outcome from relative weights written as "33/33/33". A token that is no number is
// reported once and left out, so the tokens after it move up one index.
class ChanceResolver {
public:
    // Running sums of the accepted weights, in text order.
    std::vector<float> chances;
    ChanceWeightsPattern pattern;
    float chancesSum = 0;

    explicit ChanceResolver(ChanceWeightsPattern pattern) { Init(std::move(pattern)); }

    void Init(ChanceWeightsPattern text);
    // An index above 3 is reported and given all the same; the caller decides what it means.
    int GetChanceIndex() const;
};

// Rolls a row of percentage thresholds such as "100/30/20": item k comes when a roll of 0 to 99 is at most token k,
// and the row stops at the first roll that fails. A token that is no whole number is reported and skipped.
int RollItemCount(const std::string& itemCountChancePattern);

} // namespace Torvane
