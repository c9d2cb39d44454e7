#pragma once

#include "engine/maths/Vector.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Torvane {

// One preset of the ring zone: its size, its hit and where it may stand.
struct StaticDamageZoneData {
    uint8_t playerCount = 0;
    float diameter = 0;
    float damage = 0; // negative takes health
    float tossForce = 0;
    std::vector<Vector2> positions; // ground x and z of the candidate centres
};

using StaticZonePresets = std::map<uint8_t, StaticDamageZoneData>;

// One stage of the shrinking zone's schedule, in the order of its text.
struct DynamicZoneStageParameters {
    float stageDiameter = 0;
    // From the stage's start until the damage circle begins to shrink toward this stage's circle.
    float reductionDelay = 0;
    float reductionTime = 0;
    float damagePerTick = 0; // negative takes health
    float tickInterval = 0;
    uint8_t airdropSpawnChance = 0; // percent, per draw
    uint8_t airdropCount = 0;       // draws

    bool operator==(const DynamicZoneStageParameters&) const = default;
};

using DynamicZoneStagesPresets = std::map<uint8_t, std::vector<DynamicZoneStageParameters>>;

// Reads the zones' tunable texts into preset tables. It never throws: each piece that cannot be read is logged and
// skipped, and a failure is a false flag.
//
// The shrinking zone's text is "presets|positions": presets split by '&', a preset "count%stage@stage...", a stage
// seven numbers split by '/', and the positions "x/y@x/y..." the candidate centres of the last stage. The ring zone's
// text is presets split by '&'; a preset is "count%diameter/damage/toss%x/y@x/y...". Every split drops empty pieces
// and trims nothing.
class PatternParser {
public:
    // The two forms, as hosts are told them.
    static constexpr const char* DynamicZoneParametersPattern =
        "players%diameter/delay/duration/damage/tick/airdrop chance/airdrop draws@...&...|x/y@x/y...";
    static constexpr const char* StaticZoneParametersPattern = "players%diameter/damage/toss%x/y@x/y...&...";

    static constexpr char verticalBarSeparator = '|';
    static constexpr char ampersandSeparator = '&';
    static constexpr char percentSeparator = '%';
    static constexpr char atSingSeparator = '@';
    static constexpr char slashSeparator = '/';

    static std::tuple<bool, DynamicZoneStagesPresets, std::vector<Vector2>>
    ParseDynamicZoneParameters(std::string_view pattern);
    // Checks the whole text's form but reads its presets alone.
    static std::pair<bool, DynamicZoneStagesPresets> ParseOnlyStageFromDynamicZoneParameters(std::string_view pattern);
    // Always succeeds; the table is empty when every preset was dropped.
    static std::pair<bool, DynamicZoneStagesPresets> ParseDynamicZoneStageParameters(std::string_view pattern);
    static std::tuple<bool, uint8_t, std::vector<DynamicZoneStageParameters>>
    ParseDynamicZoneStagesPreset(std::string_view pattern);
    static std::pair<bool, std::vector<DynamicZoneStageParameters>> ParseDynamicZoneStages(std::string_view pattern);
    static std::pair<bool, DynamicZoneStageParameters> ParseDynamicZoneStage(std::string_view pattern);

    // Always succeeds; the table is empty when every preset was dropped.
    static std::pair<bool, StaticZonePresets> ParseStaticZonePresetsParameters(std::string_view pattern);
    static std::pair<bool, StaticDamageZoneData> ParseStaticZonePresetParameters(std::string_view pattern);
    // The three numbers alone: player count 0 and no positions.
    static std::pair<bool, StaticDamageZoneData> ParseStaticZonePreset(std::string_view pattern);
    static std::pair<bool, std::vector<Vector2>> ParseZonePositions(std::string_view pattern);
    static std::pair<bool, Vector2> ParseVector2(std::string_view vector2Pattern);

    static std::vector<std::string> SplitPieces(std::string_view text, char separator);
};

// The preset for a player count: the one of the largest count not above it, else the smallest; none in an empty table.
template <class Table>
std::optional<typename Table::mapped_type> GetPresetParameters(const Table& presets, uint8_t playersCount) {
    if (presets.empty()) return std::nullopt;
    auto chosen = presets.upper_bound(playersCount);
    return chosen == presets.begin() ? chosen->second : std::prev(chosen)->second;
}

} // namespace Torvane
