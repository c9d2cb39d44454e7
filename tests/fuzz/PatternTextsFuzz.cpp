// Reads any text as each of the tuning patterns: loot weights and item counts, a shop's offer and both damage-zone
// schedules. A pattern that reads must give what its readers may use: an index among its weights, a count no longer
// than its thresholds, and zones whose numbers are finite.
#include "engine/core/Log.h"
#include "engine/maths/Random.h"
#include "fuzz/FuzzInput.h"
#include "items/loot/ChanceResolver.h"
#include "items/shop/GameShop.h"
#include "match/zone/PatternParser.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace Torvane;

namespace {

void ExpectFinite(Vector2 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::SilenceLogs();
    Log::SetConsoleLevel(LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Random::Seed(size);

    const ChanceResolver weights(text);
    const int index = weights.GetChanceIndex();
    if (index < 0 || (!weights.chances.empty() && size_t(index) >= weights.chances.size())) abort();
    const int count = RollItemCount(text);
    if (count < 0 || size_t(count) > text.size() / 2 + 1) abort();

    for (const std::string& entry : PatternParser::SplitPieces(text, '|')) {
        GameShopItemInfo offer;
        offer.LoadPattern(entry);
        if (!offer.IsBuyable() && !offer.additionalInfo.empty()) abort();
    }

    const auto [dynamicRead, stagePresets, endPositions] = PatternParser::ParseDynamicZoneParameters(text);
    if (dynamicRead) {
        for (const Vector2& position : endPositions) ExpectFinite(position);
        for (const auto& [players, stages] : stagePresets)
            for (const DynamicZoneStageParameters& stage : stages)
                if (!std::isfinite(stage.stageDiameter) || !std::isfinite(stage.damagePerTick)) abort();
    }
    const auto [staticRead, zonePresets] = PatternParser::ParseStaticZonePresetsParameters(text);
    if (staticRead)
        for (const auto& [players, zone] : zonePresets) {
            for (const Vector2& position : zone.positions) ExpectFinite(position);
            if (!std::isfinite(zone.diameter) || !std::isfinite(zone.damage)) abort();
        }
    return 0;
}
