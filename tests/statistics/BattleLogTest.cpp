/*
 * Checks which health events the battle log passes on, and during which part of the match. The
 * fixture subscribes to five events of the log and writes each as a short string into one shared
 * list, so a comparison covers the order across events as well as their content. The test raises
 * the same fight before the start, during the match, on a latecomer and after the end.
 */
#include "statistics/StatisticsFixture.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {

// What the battle log tells, one line an event: its name and the value it carries.
struct BattleLogFixture : StatisticsFixture, testing::Test {
    BattleLogFixture() {
        for (int i = 0; i < 2; ++i) AddPlayer();
        listening = {log->Killed.Add([this](Ref<Health>, ImpactSourceRef) { told.push_back("killed"); }),
                     log->Knocked.Add([this](Ref<Health>, ImpactSourceRef) { told.push_back("knocked"); }),
                     log->Resurrected.Add([this](Ref<Health>, ImpactSourceRef) { told.push_back("resurrected"); })};
        impacts = {
            log->Damaged.Add([this](Ref<Health>, const Impact&, float v) { told.push_back("damaged " + Amount(v)); }),
            log->Healed.Add([this](Ref<Health>, const Impact&, float v) { told.push_back("healed " + Amount(v)); })};
    }

    // The handlers capture `this` and write to `told`, so they must come off before the members
    // are destroyed. The indexes follow the order in which the constructor filled the two lists.
    ~BattleLogFixture() override {
        log->Killed.Remove(listening[0]);
        log->Knocked.Remove(listening[1]);
        log->Resurrected.Remove(listening[2]);
        log->Damaged.Remove(impacts[0]);
        log->Healed.Remove(impacts[1]);
    }

    // The cast cuts off the fraction, so -30.0f reads "-30" and the expected strings need no
    // decimals.
    static std::string Amount(float value) { return std::to_string(int(value)); }

    // A damage, a heal and a hit that modifiers took whole, then the target downed, killed and brought back.
    void Fight(const Ref<PlayerController>& target) const {
        const Ref<Health> health = target->health;
        const ImpactSourceRef source = SourceOf(players[0]);
        health->ImpactReceived(health, Impact(source, -30), -30);
        health->ImpactReceived(health, Impact(source, 12), 12);
        health->ImpactReceived(health, Impact(source, 0), 0);
        // PreDied is what the log tells as "knocked".
        health->PreDied(health, source);
        health->Died(health, source);
        health->Resurrected(health, source);
    }

    Ref<BattleLog> log = BattleManager::instance->battleLog;
    std::vector<Subscription> listening, impacts;
    std::vector<std::string> told;
};

// In the order Fight raises them. The hit of 0 is told too: an impact that took nothing is still
// an event.
const std::vector<std::string> WholeFight = {"damaged -30", "healed 12", "damaged 0",
                                             "knocked",     "killed",    "resurrected"};

TEST_F(BattleLogFixture, TellsTheFightsOfThosePresentAtTheStartWhileTheMatchRuns) {
    Fight(players[1]);
    EXPECT_TRUE(told.empty()) << "before the start";
    StartMatch();
    Fight(players[1]);
    EXPECT_EQ(told, WholeFight);
    told.clear();
    Fight(AddPlayer());
    EXPECT_TRUE(told.empty()) << "one who came after the start";
    mode->onGameEnded.InvokeEvent();
    Fight(players[1]);
    EXPECT_TRUE(told.empty()) << "after the end";
}

} // namespace
} // namespace Torvane
