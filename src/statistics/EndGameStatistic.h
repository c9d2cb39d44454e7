#pragma once

#include "engine/core/Data.h"
#include "engine/core/OrderedMap.h"
#include "statistics/PlayerStatistic.h"

#include <string>
#include <vector>

namespace Torvane {

// One per-stage amount of a record: negative for damage, positive for heal.
struct ImpactDataContainer {
    float amount = 0;
    uint8_t game_stage = 1;
    Data ToData() const;
};

struct ConsumableUseDataContainer {
    int use_amount = 0;
    uint8_t game_stage = 1;
    Data ToData() const;
};

struct ConsumableDataContainer {
    int id = 0;
    std::vector<ConsumableUseDataContainer> data;
    Data ToData() const;
};

struct SpellUseDataContainer {
    int use_amount = 0;
    int damage = 0;
    int heal = 0;
    uint8_t game_stage = 1;
    Data ToData() const;
};

struct SpellDataContainer {
    int id = 0;
    std::vector<SpellUseDataContainer> data;
    Data ToData() const;
};

// What the master server keeps of one player's match.
struct PlayerStatisticDataContainer {
    int distance = 0;
    int avg_lifetime = 0;
    uint8_t place = 0;
    int efficiency = 0;
    int kills = 0;
    int assists = 0;
    int deaths = 0;
    uint8_t character_id = 0;
    uint8_t character_level = 0;
    std::vector<ImpactDataContainer> damage_dealt, damage_received, heal_received;
    std::vector<ConsumableDataContainer> consumables;
    std::vector<SpellDataContainer> spells;

    explicit PlayerStatisticDataContainer(const PlayerStatistic& statistic);
    Data ToData() const;

    static std::vector<ImpactDataContainer> GetDealtDamageData(const OrderedMap<uint8_t, float>& stages);
    static std::vector<ImpactDataContainer> GetReceivedDamageData(const OrderedMap<uint8_t, float>& stages);
    static std::vector<ImpactDataContainer> GetReceivedHealData(const OrderedMap<uint8_t, float>& stages);
    void GetUseData(const OrderedMap<ImpactDataId, SpellLog>& logs);
    static ConsumableDataContainer GetUsedConsumablesData(ImpactDataId id, const SpellLog& log);
    static SpellDataContainer GetUsedSpellsData(ImpactDataId id, const SpellLog& log);
};

// One player's end-of-game record as the master server takes it: compact JSON, its keys in their fixed order.
using EndGameStatisticJson = std::string;

// The record of one player at the end of a match, as the master server takes it.
struct GameEndStatisticDataContainer {
    int room_uid = 0;
    PlayerStatisticDataContainer stat;

    Data ToData() const;
    EndGameStatisticJson Json() const { return ToData().ToJson(); }
};

} // namespace Torvane
