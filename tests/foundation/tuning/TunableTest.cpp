/*
 * Follows tunable values from a settings document to the fields that use them. Deliver hands JSON
 * to the linker, which updates the tunables that exist and serves later ones as they are created;
 * a good document is also cached for when a fetch fails. Values are found by group and field name,
 * and a tunable inside a spawned component can take its group from its surroundings. The last test
 * checks the conversion rules on a descriptor alone.
 */
#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"
#include "foundation/PreferenceKeys.h"
#include "foundation/tuning/Leveling.h"
#include "foundation/tuning/RemoteSettingsCollector.h"
#include "foundation/tuning/RemoteSettingsDescriptor.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

// Shows the ways a field finds its group: wicks names "lantern" itself, burnTime gets the same
// group once the component is spawned, and cooldown reads from a group of its own,
// "lantern_cooldown".
struct Lantern : Component {
    RemoteSettableFloat burnTime{"burn_time", 5};
    RemoteSettableInt wicks{"lantern", "wicks", 1};
    RemoteSettableModifiableFloat glow{"glow", 1};
    LevelingFloat cooldown;
    float burnTimeWhenCreated = -1;

    void Describe(Fields& f) override {
        f("burnTime", burnTime);
        f("wicks", wicks);
        f("glow", glow);
        f("cooldown", cooldown);
    }
    // Keeps what burnTime held at this moment, to show that a remote value is in place before the
    // component's own creation code runs.
    void WhenCreated() override { burnTimeWhenCreated = burnTime; }
};
REGISTER(Lantern);

// Loads a settings document, as a successful fetch does.
void Deliver(const std::string& json) { RemoteSettingsLinker::OnRemoteSettingsLoaded(json); }

struct Tunables : testing::Test {
    TestWorld world;

    Ref<Lantern> SpawnLantern() {
        // The content is added once per world, as a test may spawn several lanterns.
        if (!world.GetContent().Has("tuned/lantern"))
            world.GetContent().AddText("tuned/lantern", R"({"components": {"Lantern": {"cooldown": [4, 1]}}})");
        return Instantiate(Load<Lantern>("tuned/lantern"));
    }
};

} // namespace

TEST_F(Tunables, TakeTheRemoteValueAtCreationAndAtEachReloadAndKeepAnOverrideWhenTheKeyIsMissing) {
    const Ref<Lantern> early = SpawnLantern();
    EXPECT_EQ(early->burnTime, 5);
    // The value at a level is the base plus the level times the step: 4 + 2 * 1 = 6. After the
    // delivery it is 1.5 + 3 * 0.5 = 3.
    EXPECT_EQ(early->cooldown.GetLeveledValue(2), 6);

    Deliver(R"([{"name": "lantern", "data": [{"name": "burn_time", "value": 2}, {"name": "wicks", "value": 3}]},
                {"name": "lantern_cooldown", "data": [{"name": "value", "value": 1.5}, {"name": "level_value", "value": 0.5}]}])");
    EXPECT_EQ(early->burnTime, 2);
    EXPECT_EQ(early->wicks, 3);
    EXPECT_EQ(early->cooldown.GetLeveledValue(3), 3);

    const Ref<Lantern> late = SpawnLantern();
    EXPECT_EQ(late->burnTimeWhenCreated, 2);

    early->burnTime.OverrideValue(9);
    // The group is present but the key is not, so both lanterns keep what they had: the override 9
    // and the earlier remote 2.
    Deliver(R"([{"name": "lantern", "data": []}])");
    EXPECT_EQ(early->burnTime, 9);
    EXPECT_EQ(late->burnTime, 2);

    // The next delivery must cope with a lantern that has been destroyed, and it also reads a
    // decimal comma.
    late->Host()->Destroy();
    world.Step(0.02f);
    Deliver(R"([{"name": "lantern", "data": [{"name": "burn_time", "value": "3,5"}]}])");
    EXPECT_EQ(early->burnTime, 3.5f);

    ExpectError("Error parse in field burn_time; dsc lantern; msg:");
    Deliver(R"([{"name": "lantern", "data": [{"name": "burn_time", "value": true}]}])");
    // A value that cannot be converted gives 0, not the default 5 or the previous 3.5.
    EXPECT_EQ(early->burnTime, 0);
}

TEST_F(Tunables, WithoutAGroupKeepTheirDefaultAndStayOutOfTheCollector) {
    // Without a group and outside a component there is nothing to look up, so this one ignores the
    // delivery.
    RemoteSettableFloat loose{"burn_time", 5};
    RemoteSettableFloat grouped{"lantern", "burn_time", 5};
    Deliver(R"([{"name": "lantern", "data": [{"name": "burn_time", "value": 2}]}])");
    EXPECT_EQ(loose, 5);
    EXPECT_EQ(grouped, 2);

    RemoteSettingsCollector collector;
    collector.LoadToList();
    // The collector writes the value now in force, 2, rather than the default 5.
    EXPECT_EQ(collector.GetJson(), R"([{"name":"lantern","data":[{"name":"burn_time","value":2.0}]}])");
}

TEST_F(Tunables, AModifiableFloatReadsItsCurrentPart) {
    RemoteSettableModifiableFloat speed{"mover", "speed", 1};
    speed.OverrideValue(5);
    EXPECT_EQ(float(speed), 5);
    // Only the current part grows here. A delivery then sets the value anew, so the added 1 is
    // lost and 2 remains, which is also what a plain float cloned from it gets.
    speed.modifiableValue.AddToCurrent(1);
    EXPECT_EQ(float(speed), 6);
    Deliver(R"([{"name": "mover", "data": [{"name": "speed", "value": 2}]}])");
    EXPECT_EQ(float(speed), 2);
    EXPECT_EQ(float(RemoteSettableFloat::Clone(speed)), 2);
}

TEST_F(Tunables, AFailedFetchFallsBackToTheCacheAndAnnouncesAllTheSame) {
    RemoteSettableInt slots{"player", "inventory_slots", 3};
    int announced = 0;
    Object listener;
    RemoteSettingsLinker::onRemoteSettingsLoaded.WaitEvent(&listener, [&] { ++announced; });

    RemoteSettingsLinker::OnRemoteSettingsLoadFailed({true, "Connection refused", 0});
    EXPECT_EQ(CountLogged("Remote settings local cache not found!"), 1);
    // Nothing to play on but the defaults, and the log says where it asked.
    EXPECT_EQ(CountLogged("No settings came from http://127.0.0.1:29980/settings_mobile.php (Connection refused)"), 1);
    // Listeners are told even though nothing was loaded, so code that waits for the settings can
    // go on with the defaults.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(slots, 3);

    // Of two groups with the same name the first wins, so the slots become 4. This document is
    // also the one that gets cached.
    Deliver(R"([{"name": "player", "data": [{"name": "inventory_slots", "value": 4}]},
                {"name": "player", "data": [{"name": "inventory_slots", "value": 5}]}])");
    EXPECT_EQ(CountLogged("Duplicate descriptor name (player) founded!"), 1);
    EXPECT_EQ(slots, 4);
    EXPECT_TRUE(Preferences::Has(PreferenceKeys::RemoteSettings));

    // The override makes the fallback visible: the unreadable text leads to the cached document
    // being applied again, which puts 4 back.
    slots.OverrideValue(1);
    Deliver("not a settings document");
    EXPECT_EQ(announced, 3);
    EXPECT_EQ(slots, 4);
    // The count is still the one from the first failure, because the cache answered this time.
    EXPECT_EQ(CountLogged("No settings came from"), 1) << "the cached document stood in";
}

TEST(RemoteSettingsDescriptor, ConvertsWhatTheDocumentHolds) {
    // The odd capitals in "Name" and "DATA" are deliberate input: keys are matched whatever their
    // case.
    auto descriptor = RemoteSettingsDescriptor::FromData(Data::Parse(R"({"Name": "g", "DATA": [
        {"name": "comma", "value": "1,5"}, {"name": "point", "value": "1.5"}, {"name": "number", "value": 1.5},
        {"name": "letters", "value": "abc"}, {"name": "flag", "value": true}, {"name": "half", "value": 2.5},
        {"name": "halfUp", "value": 3.5}, {"name": "seven", "value": "7"}, {"name": "sevenPoint", "value": "7.0"},
        {"name": "loud", "value": "  TRUE "}, {"name": "yes", "value": "yes"}, {"name": "zero", "value": 0},
        {"name": "nothing", "value": null}, {"name": "list", "value": [1, 2]}, {"name": "huge", "value": 1e10},
        {"name": "comma", "value": "first wins"}]})"));
    // Builds the lookup by field name; the second "comma" is reported here and the first is kept.
    descriptor.CacheFields();
    EXPECT_EQ(CountLogged("Duplicate field name founded! descriptor: (g), field: (comma)"), 1);

    // The last column says whether a parse error is logged. Halves round to the even neighbour, so
    // 2.5 gives 2 and 3.5 gives 4. "7.0" is no int, and 1e10 is beyond its range, so both log and
    // give 0. Letters read as a float give 0 silently. A null string is empty, while a missing one
    // gives the fallback.
    const struct {
        std::string field, as, expected;
        bool logs;
    } cases[] = {
        {"comma", "float", "1.5", false},   {"point", "float", "1.5", false},
        {"number", "float", "1.5", false},  {"letters", "float", "0", false},
        {"flag", "float", "0", true},       {"half", "int", "2", false},
        {"halfUp", "int", "4", false},      {"seven", "int", "7", false},
        {"sevenPoint", "int", "0", true},   {"huge", "int", "0", true},
        {"flag", "int", "1", false},        {"loud", "bool", "True", false},
        {"yes", "bool", "False", true},     {"zero", "bool", "False", false},
        {"nothing", "string", "", false},   {"missing", "string", "fallback", false},
        {"list", "string", "[1,2]", false}, {"flag", "string", "True", false},
        {"number", "string", "1.5", false}, {"missing", "int", "-1", false},
    };
    for (const auto& [field, as, expected, logs] : cases) {
        AllowError("Error parse in field " + field);
        // The log keeps growing and some fields are read more than once, so only the difference
        // across this read counts.
        const int before = CountLogged("Error parse in field " + field + "; dsc g; msg:");
        // The fallbacks -1, true and "fallback" differ from what a failed conversion gives, so a
        // result shows which path was taken.
        std::string got = as == "float"  ? FormatNumber(descriptor.GetFloat(field, -1))
                          : as == "int"  ? FormatNumber(descriptor.GetInt(field, -1))
                          : as == "bool" ? FormatBool(descriptor.GetBool(field, true))
                                         : descriptor.GetString(field, "fallback");
        EXPECT_EQ(got, expected) << field << " as " << as;
        EXPECT_EQ(CountLogged("Error parse in field " + field + "; dsc g; msg:") - before, logs) << field;
    }
    // The first 33 characters cover the heading and the first field, which is printed as the raw
    // "1,5" and not as a number.
    EXPECT_EQ(descriptor.ToString().substr(0, 33), "dsr name: g\r\n      | comma: 1,5\r\n");
}

} // namespace Torvane
