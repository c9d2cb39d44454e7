/*
 * Turns '/'-separated number patterns into random results. ChanceResolver keeps running sums and
 * finds the interval that holds one draw, while RollItemCount makes a separate roll for each
 * threshold until one fails.
 */
#include "items/loot/ChanceResolver.h"

#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "foundation/helpers/Dice.h"

#include <charconv>

namespace Torvane {

namespace {

// Two slashes in a row give an empty token, which Read refuses.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens{{}};
    for (char letter : text) {
        if (letter == '/')
            tokens.emplace_back();
        else
            tokens.back() += letter;
    }
    return tokens;
}

// The number must fill the whole token, so "33x" and " 33" are refused.
template <class T> bool Read(const std::string& token, T& value) {
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, value);
    return !token.empty() && error == std::errc() && stop == end;
}

} // namespace

void ChanceResolver::Init(ChanceWeightsPattern text) {
    pattern = std::move(text);
    chances.clear();
    chancesSum = 0;
    for (const std::string& token : Tokens(pattern)) {
        float weight = 0;
        if (!Read(token, weight)) {
            Log::Error("Error with pattern {0}", pattern);
            continue;
        }
        // "50/30/20" is stored as 50, 80, 100.
        chances.push_back(chancesSum + weight);
        chancesSum += weight;
    }
}

int ChanceResolver::GetChanceIndex() const {
    const float drawn = Dice::RandomFloat(0, chancesSum);
    if (chances.empty()) {
        Log::Warning("Error with pattern {0}", pattern);
        return 0;
    }
    // With "33/33/33" a draw of 33 gives index 1, and 66 also gives 1, because the earlier
    // interval wins.
    if (drawn < chances[0]) return 0;
    for (size_t i = 1; i < chances.size(); ++i) {
        if (chances[i - 1] <= drawn && drawn <= chances[i]) {
            if (i > 3) Log::Error("Error with pattern {0}", pattern);
            return int(i);
        }
    }
    return 0;
}

int RollItemCount(const std::string& itemCountChancePattern) {
    int count = 0;
    for (const std::string& token : Tokens(itemCountChancePattern)) {
        int threshold = 0;
        if (!Read(token, threshold)) {
            Log::Error("Error with count pattern {0}", itemCountChancePattern);
            continue;
        }
        // With "100/30/20", rolls of 80 and 45 give 1: 45 exceeds 30, and the third token is not
        // rolled.
        if (Random::Range(0, 100) > threshold) break;
        ++count;
    }
    return count;
}

} // namespace Torvane
