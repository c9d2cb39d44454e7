/*
 * Builds the end-of-match record of one player. The constructor reads a PlayerStatistic, turns its
 * per-stage maps into lists and sorts the used spells into consumables and other spells. ToData
 * then works from the outside in: the outermost record asks the player's container for its data,
 * which in turn converts its lists entry by entry. The numbers are fixed at construction, so the
 * statistic has to be complete by then.
 */
#include "statistics/EndGameStatistic.h"

#include <cmath>
#include <numeric>

namespace Torvane {

namespace {

// An empty vector gives an empty list, so the key that holds it is still written.
template <class T> Data ListOf(const std::vector<T>& items) {
    Data::List list;
    for (const T& item : items) list.push_back(item.ToData());
    return Data(std::move(list));
}

// One entry per stage, with fractions kept: 40.5 in stage 1 and 10 in stage 2 become two entries,
// not a sum.
std::vector<ImpactDataContainer> StagesOf(const OrderedMap<uint8_t, float>& stages) {
    std::vector<ImpactDataContainer> found;
    for (const auto& [stage, amount] : stages) found.push_back({amount, stage});
    return found;
}

} // namespace

Data ImpactDataContainer::ToData() const { return Data::Record{{"amount", amount}, {"game_stage", game_stage}}; }

Data ConsumableUseDataContainer::ToData() const {
    return Data::Record{{"use_amount", use_amount}, {"game_stage", game_stage}};
}

Data ConsumableDataContainer::ToData() const { return Data::Record{{"id", id}, {"data", ListOf(data)}}; }

Data SpellUseDataContainer::ToData() const {
    return Data::Record{{"use_amount", use_amount}, {"damage", damage}, {"heal", heal}, {"game_stage", game_stage}};
}

Data SpellDataContainer::ToData() const { return Data::Record{{"id", id}, {"data", ListOf(data)}}; }

PlayerStatisticDataContainer::PlayerStatisticDataContainer(const PlayerStatistic& statistic)
    : distance(int(std::trunc(statistic.runDistance))), place(statistic.place), efficiency(statistic.efficiency),
      kills(statistic.kills), assists(statistic.assists), deaths(statistic.death), character_id(statistic.characterId),
      character_level(statistic.characterLevel), damage_dealt(GetDealtDamageData(statistic.damage)),
      damage_received(GetReceivedDamageData(statistic.receiveDamage)),
      heal_received(GetReceivedHealData(statistic.receiveHeal)) {
    // The test avoids a division by zero; without lifetimes avg_lifetime keeps its initial value.
    // The sum starts from 0.0 because std::accumulate adds in the type of its start value, and an
    // int would cut the fraction at each step. Lifetimes of 30, 45 and 50.5 give 41.83, stored as
    // 41.
    if (!statistic.lifeTimes.empty())
        avg_lifetime = int(std::trunc(std::accumulate(statistic.lifeTimes.begin(), statistic.lifeTimes.end(), 0.0) /
                                      double(statistic.lifeTimes.size())));
    GetUseData(statistic.spellsUsed);
}

std::vector<ImpactDataContainer> PlayerStatisticDataContainer::GetDealtDamageData(const OrderedMap<uint8_t, float>& s) {
    return StagesOf(s);
}

std::vector<ImpactDataContainer>
PlayerStatisticDataContainer::GetReceivedDamageData(const OrderedMap<uint8_t, float>& s) {
    return StagesOf(s);
}

std::vector<ImpactDataContainer>
PlayerStatisticDataContainer::GetReceivedHealData(const OrderedMap<uint8_t, float>& s) {
    return StagesOf(s);
}

// The slot type alone decides, so a logged id lands in exactly one of the two lists.
void PlayerStatisticDataContainer::GetUseData(const OrderedMap<ImpactDataId, SpellLog>& logs) {
    for (const auto& [id, log] : logs)
        if (log.spellSlotType == SpellSlotType::Utility)
            consumables.push_back(GetUsedConsumablesData(id, log));
        else
            spells.push_back(GetUsedSpellsData(id, log));
}

// Carries the use count per stage; damage and heal in the log are left out for consumables.
ConsumableDataContainer PlayerStatisticDataContainer::GetUsedConsumablesData(ImpactDataId id, const SpellLog& log) {
    ConsumableDataContainer container{int(id), {}};
    for (const auto& [stage, use] : log.useData) container.data.push_back({use.useAmount, stage});
    return container;
}

SpellDataContainer PlayerStatisticDataContainer::GetUsedSpellsData(ImpactDataId id, const SpellLog& log) {
    SpellDataContainer container{int(id), {}};
    // Damage and heal are cut to whole numbers per stage, so 10.7 in each of two stages is
    // reported as 10 and 10, which adds up to 20 and not 21.
    for (const auto& [stage, use] : log.useData)
        container.data.push_back({use.useAmount, int(std::trunc(use.damage)), int(std::trunc(use.heal)), stage});
    return container;
}

Data PlayerStatisticDataContainer::ToData() const {
    return Data::Record{{"distance", distance},
                        {"avg_lifetime", avg_lifetime},
                        {"place", place},
                        {"efficiency", efficiency},
                        {"kills", kills},
                        {"assists", assists},
                        {"deaths", deaths},
                        {"character_id", character_id},
                        {"character_level", character_level},
                        {"damage_dealt", ListOf(damage_dealt)},
                        {"damage_received", ListOf(damage_received)},
                        {"heal_received", ListOf(heal_received)},
                        {"consumables", ListOf(consumables)},
                        {"spells", ListOf(spells)}};
}

Data GameEndStatisticDataContainer::ToData() const {
    return Data::Record{{"room_uid", room_uid}, {"stat", stat.ToData()}};
}

} // namespace Torvane
