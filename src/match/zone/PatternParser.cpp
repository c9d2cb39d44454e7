/*
 * Reads the zones' texts by splitting at one separator per level and handing each piece down to a
 * narrower method, which returns a flag with its value. The level above decides what a false flag
 * costs: lists of presets, stages or points drop the piece and read on, while a record of fixed
 * form, such as one stage, fails whole. The methods share no state, and results own their data, so
 * nothing returned points into the text passed in. A failure is logged where it is found and often
 * again by the callers, with the wider text around it.
 */
#include "match/zone/PatternParser.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Torvane {

namespace {

// Writes failure only when the text is refused, so callers can convert several pieces with one
// string and take its being empty as success.
std::optional<float> ToFloat(std::string_view text, std::string& failure) {
    const std::optional<float> value = ParseFloat(text);
    if (!value) failure = "[" + std::string(text) + "] is not a finite number";
    return value;
}

// The range is checked on the int, before narrowing: 256 cast straight to a byte would become 0
// and pass for a real count.
std::optional<uint8_t> ToByte(std::string_view text, std::string& failure) {
    const std::optional<int> value = ParseInt(text);
    if (!value || *value < 0 || *value > 255) {
        failure = "[" + std::string(text) + "] is not a whole number from 0 to 255";
        return std::nullopt;
    }
    return uint8_t(*value);
}

} // namespace

// An empty piece does not hold its place. "7//9" split at '/' gives "7" at 0 to 1, skips the empty
// span at 2 and gives "9" at 3 to 4, so two pieces come back and callers that check a count see
// two, not three.
std::vector<std::string> PatternParser::SplitPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (end > start) pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::tuple<bool, DynamicZoneStagesPresets, std::vector<Vector2>>
PatternParser::ParseDynamicZoneParameters(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, verticalBarSeparator);
    if (pieces.size() != 2) {
        Log::Error("[PatternParser] wrong DynamicZone parameters pattern [" + std::string(pattern) + "]!");
        return {false, {}, {}};
    }
    // The table's flag is not consulted because that call returns true on every path. Success here
    // therefore promises at least one position, but the table may be empty.
    auto [presetsOk, table] = ParseDynamicZoneStageParameters(pieces[0]);
    auto [positionsOk, positions] = ParseZonePositions(pieces[1]);
    if (!positionsOk) {
        Log::Error("[PatternParser] wrong DynamicZone position parameters pattern [" + pieces[1] + "]!");
        return {false, {}, {}};
    }
    return {true, std::move(table), std::move(positions)};
}

// The second part must be present and not empty, yet its content is not looked at, so unreadable
// positions do not fail this call as they do in ParseDynamicZoneParameters.
std::pair<bool, DynamicZoneStagesPresets>
PatternParser::ParseOnlyStageFromDynamicZoneParameters(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, verticalBarSeparator);
    if (pieces.size() != 2) {
        Log::Error("[PatternParser] wrong DynamicZone parameters pattern [" + std::string(pattern) + "]!");
        return {false, {}};
    }
    return ParseDynamicZoneStageParameters(pieces[0]);
}

std::pair<bool, DynamicZoneStagesPresets> PatternParser::ParseDynamicZoneStageParameters(std::string_view pattern) {
    DynamicZoneStagesPresets table;
    const std::vector<std::string> pieces = SplitPieces(pattern, ampersandSeparator);
    if (pieces.empty())
        Log::Warning("[PatternParser] empty DynamicZone stage parameters pattern [" + std::string(pattern) + "]!");
    for (const std::string& piece : pieces) {
        auto [ok, count, stages] = ParseDynamicZoneStagesPreset(piece);
        if (!ok) {
            Log::Error("[PatternParser] wrong DynamicZone stages pattern [" + piece + "]! Skipping this pattern!");
            continue;
        }
        // The first preset for a player count wins; a later one is dropped whole, and its stages
        // are not merged in.
        if (table.contains(count)) {
            Log::Error(FormatText("[PatternParser] stage parameters pattern [{0}] for [{1}] players count is already "
                                  "added! Skipping this pattern!",
                                  piece, int(count)));
            continue;
        }
        table.emplace(count, std::move(stages));
    }
    return {true, std::move(table)};
}

// Both halves must be readable: with "4%" the empty second half is dropped by the split, one piece
// is left and the preset fails.
std::tuple<bool, uint8_t, std::vector<DynamicZoneStageParameters>>
PatternParser::ParseDynamicZoneStagesPreset(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, percentSeparator);
    if (pieces.size() != 2) {
        Log::Error("[PatternParser] wrong DynamicZone stages pattern [" + std::string(pattern) + "]!");
        return {false, 0, {}};
    }
    std::string failure;
    const std::optional<uint8_t> count = ToByte(pieces[0], failure);
    if (!count) {
        Log::Error("[PatternParser] wrong format of player count value DynamicZone in stage [" + std::string(pattern) +
                   "]. Error: " + failure + "!");
        return {false, 0, {}};
    }
    auto [ok, stages] = ParseDynamicZoneStages(pieces[1]);
    if (!ok) {
        Log::Error("[PatternParser] wrong DynamicZone stages pattern [" + std::string(pattern) + "].");
        return {false, 0, {}};
    }
    return {true, *count, std::move(stages)};
}

// Stages keep the order of the text. One bad stage is left out and the later ones move up, so an
// index counts readable stages, not written ones.
std::pair<bool, std::vector<DynamicZoneStageParameters>>
PatternParser::ParseDynamicZoneStages(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, atSingSeparator);
    if (pieces.empty()) {
        Log::Warning("[PatternParser] empty DynamicZone stages pattern [" + std::string(pattern) + "]!");
        return {false, {}};
    }
    std::vector<DynamicZoneStageParameters> stages;
    for (const std::string& piece : pieces) {
        if (auto [ok, stage] = ParseDynamicZoneStage(piece); ok)
            stages.push_back(stage);
        else
            Log::Error("[PatternParser] wrong DynamicZone stage pattern [" + piece + "]! Skipping this pattern!");
    }
    // Still a success, unlike the case of no pieces above. "4%@" fails, but "4%1/2" holds one
    // stage with too few numbers and yields a preset for 4 players with no stages, so users of the
    // table must expect an empty list.
    if (stages.empty()) Log::Warning("[PatternParser] DynamicZone stages is 0!");
    return {true, std::move(stages)};
}

// For example "50/10/20/-5/1/30/2" is diameter 50, delay 10, reduction time 20, damage -5 per
// tick, a tick interval of 1 and 2 draws at 30 percent. Signs are not checked here, since damage
// is negative when it takes health.
std::pair<bool, DynamicZoneStageParameters> PatternParser::ParseDynamicZoneStage(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, slashSeparator);
    if (pieces.size() != 7) {
        Log::Error("[PatternParser] wrong DynamicZone stage pattern parameters count [" + std::string(pattern) + "]!");
        return {false, {}};
    }
    std::string failure;
    float numbers[5] = {};
    // Conversion stops at the first bad piece, which keeps its message from being overwritten by a
    // later one.
    for (size_t i = 0; i < 5 && failure.empty(); ++i)
        if (const std::optional<float> number = ToFloat(pieces[i], failure)) numbers[i] = *number;
    std::optional<uint8_t> chance, count;
    if (failure.empty()) chance = ToByte(pieces[5], failure);
    if (failure.empty()) count = ToByte(pieces[6], failure);
    if (!failure.empty()) {
        Log::Error("[PatternParser] wrong format of DynamicZone stage pattern [" + std::string(pattern) +
                   "]. Error: " + failure + "!");
        return {false, {}};
    }
    // An empty failure means both bytes were converted, so the two optionals hold values. The
    // order must match the fields of DynamicZoneStageParameters.
    return {true, {numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], *chance, *count}};
}

std::pair<bool, StaticZonePresets> PatternParser::ParseStaticZonePresetsParameters(std::string_view pattern) {
    StaticZonePresets table;
    const std::vector<std::string> pieces = SplitPieces(pattern, ampersandSeparator);
    if (pieces.empty())
        Log::Warning("[PatternParser] empty StaticZone presets parameters pattern [" + std::string(pattern) + "]!");
    for (const std::string& piece : pieces) {
        auto [ok, preset] = ParseStaticZonePresetParameters(piece);
        if (!ok) {
            Log::Error("[PatternParser] wrong StaticZone preset pattern [" + piece + "]! Skipping this pattern!");
            continue;
        }
        if (table.contains(preset.playerCount)) {
            Log::Error(FormatText("[PatternParser] StaticZone preset pattern [{0}] for [{1}] players count is already "
                                  "added! Skipping this pattern!",
                                  piece, int(preset.playerCount)));
            continue;
        }
        // The key may be read beside the move: std::move is only a cast, and moving the struct
        // leaves its plain byte count unchanged.
        table.emplace(preset.playerCount, std::move(preset));
    }
    return {true, std::move(table)};
}

// For example "8%40/-5/12%0/0@30/-10" is for 8 players, with diameter 40, damage -5, toss 12 and
// two candidate centres. A preset that succeeds has at least one centre, which the spawner relies
// on when it draws one.
std::pair<bool, StaticDamageZoneData> PatternParser::ParseStaticZonePresetParameters(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, percentSeparator);
    if (pieces.size() != 3) {
        Log::Error("[PatternParser] wrong StaticZone preset pattern [" + std::string(pattern) + "]!");
        return {false, {}};
    }
    std::string failure;
    const std::optional<uint8_t> count = ToByte(pieces[0], failure);
    if (!count) {
        Log::Error("[PatternParser] wrong StaticZone preset player count pattern [" + pieces[0] +
                   "]. Error: " + failure + "!");
        return {false, {}};
    }
    auto [numbersOk, preset] = ParseStaticZonePreset(pieces[1]);
    if (!numbersOk) {
        Log::Error("[PatternParser] wrong StaticZone preset parameters pattern [" + pieces[1] + "].");
        return {false, {}};
    }
    auto [positionsOk, positions] = ParseZonePositions(pieces[2]);
    if (!positionsOk) {
        Log::Error("[PatternParser] wrong StaticZone preset positions pattern [" + pieces[2] + "].");
        return {false, {}};
    }
    // The numbers were parsed with a count of 0 and no positions; the preset is complete only
    // after these two lines.
    preset.playerCount = *count;
    preset.positions = std::move(positions);
    return {true, std::move(preset)};
}

std::pair<bool, StaticDamageZoneData> PatternParser::ParseStaticZonePreset(std::string_view pattern) {
    const std::vector<std::string> pieces = SplitPieces(pattern, slashSeparator);
    if (pieces.size() != 3) {
        Log::Error("[PatternParser] wrong StaticZone preset pattern parameters count [" + std::string(pattern) + "]!");
        return {false, {}};
    }
    std::string failure;
    std::optional<float> numbers[3];
    for (size_t i = 0; i < 3 && failure.empty(); ++i) numbers[i] = ToFloat(pieces[i], failure);
    if (!failure.empty()) {
        Log::Error("[PatternParser] wrong StaticZone preset parameters pattern [" + std::string(pattern) +
                   "]. Error: " + failure + "!");
        return {false, {}};
    }
    // Reached only with all three optionals filled, as the loop leaves a failure message
    // otherwise.
    return {true, StaticDamageZoneData{0, *numbers[0], *numbers[1], *numbers[2], {}}};
}

// Unreadable points are dropped here without a further message, ParseVector2 having logged them.
// One good point is enough for success.
std::pair<bool, std::vector<Vector2>> PatternParser::ParseZonePositions(std::string_view pattern) {
    std::vector<Vector2> points;
    for (const std::string& piece : SplitPieces(pattern, atSingSeparator))
        if (auto [ok, point] = ParseVector2(piece); ok) points.push_back(point);
    if (points.empty()) {
        Log::Warning("[PatternParser] parsed position count is 0!");
        return {false, {}};
    }
    return {true, std::move(points)};
}

// Takes the first two numbers and ignores the rest after a warning: "10/20/30" gives x 10 and y
// 20.
std::pair<bool, Vector2> PatternParser::ParseVector2(std::string_view vector2Pattern) {
    const std::string text(vector2Pattern);
    const std::vector<std::string> pieces = SplitPieces(text, slashSeparator);
    if (pieces.empty()) {
        Log::Error("[PatternParser] wrong vector2 pattern data [" + text + "]!");
        return {false, {}};
    }
    if (pieces.size() > 2) Log::Warning("[PatternParser] too many splitters in vector2 pattern data [" + text + "]!");
    // Setting the failure in advance skips both conversions, so pieces[1] is not touched when
    // there is only one piece.
    std::string failure = pieces.size() < 2 ? "it has no second number" : "";
    std::optional<float> x, y;
    if (failure.empty()) x = ToFloat(pieces[0], failure);
    if (failure.empty()) y = ToFloat(pieces[1], failure);
    if (!failure.empty()) {
        Log::Error("[PatternParser] position vector2 parse error: can't convert [" + text +
                   "] to Vector2. Error: " + failure);
        return {false, {}};
    }
    return {true, {*x, *y}};
}

} // namespace Torvane
