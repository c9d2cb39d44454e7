/*
 * Spawns small tab hierarchies from JSON and checks which page is visible after the start, a
 * switch in code or a function key. A tab counts as shown when its Canvas is enabled. The last
 * test puts the same questions to the settings panel, which picks its pages by index and not by
 * type.
 */
#include "engine/ui/Canvas.h"
#include "support/LogGuard.h"
#include "support/TestWorld.h"
#include "support/UiDriver.h"
#include "ui/menus/tabs/TabController.h"

#include <gmock/gmock.h>

namespace Torvane {
namespace {

struct Tabs : testing::Test {
    // The tabs text goes into the JSON as it stands, so it must be a comma-separated list of
    // quoted child names. The child Again repeats the Settings type and is active only when the
    // list names it; otherwise it would be a stray second Settings tab.
    Ref<TabController> Spawn(const std::string& tabs, const std::string& defaultTab = "MainMenu") {
        const std::string json = R"({"components": {"UiRect": {}, "Canvas": {},
            "TabController": {"tabs": [)" +
                                 tabs + R"(], "defaultTabType": ")" + defaultTab + R"("}},
            "children": {
              "Main": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "MainMenu"}}},
              "Settings": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "Settings"}}},
              "Again": {"active": )" +
                                 std::string(tabs.find("Again") == tabs.npos ? "false" : "true") + R"(,
                        "components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "Settings"}}},
              "Rooms": {"components": {"UiRect": {}, "Canvas": {}, "Tab": {"type": "SessionSearch"}}}}})";
        controller = world.Spawn(json)->FindComponent<TabController>();
        return controller;
    }

    // Returns every tab whose Canvas is on, so a controller that leaves two pages visible fails
    // the comparison.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const Ref<Tab>& tab : controller->FindAllInChildren<Tab>())
            if (tab != nullptr && tab->FindComponent<Canvas>()->IsEnabled()) shown.push_back(tab->Name());
        return shown;
    }

    TestWorld world;
    UiDriver ui;
    Ref<TabController> controller;
};

TEST_F(Tabs, StartOnTheDefaultAndShowOneAtATime) {
    Object listener;
    Spawn(R"("Main", "Settings", "Rooms")");
    EXPECT_THAT(Shown(), testing::ElementsAre("Main"));
    int switched = 0;
    controller->TabSwitched.Add(&listener, [&](Ref<Tab>) { ++switched; });
    controller->SwitchTab(TabType::SessionSearch);
    EXPECT_THAT(Shown(), testing::ElementsAre("Rooms"));
    controller->SwitchTab(TabType::SessionSearch);
    // Subscribed after the start, the listener misses the first switch to the default. Choosing
    // Rooms twice gives 2, so the event fires even when the tab is already active.
    EXPECT_EQ(switched, 2);

    ExpectError("Tab controller don't has tab of type Customization!");
    // A type without a tab is reported, and the page on show stays.
    controller->SwitchTab(TabType::Customization);
    EXPECT_THAT(Shown(), testing::ElementsAre("Rooms"));
}

TEST_F(Tabs, TheFunctionKeysSwitchAndF4GoesToTheDefault) {
    // The default here is SessionSearch, so F4 must lead to Rooms; with the usual default it could
    // not be told apart from F1.
    Spawn(R"("Main", "Settings", "Rooms")", "SessionSearch");
    ui.Press(KeyCode::F2);
    EXPECT_THAT(Shown(), testing::ElementsAre("Settings"));
    ui.Press(KeyCode::F4);
    EXPECT_THAT(Shown(), testing::ElementsAre("Rooms"));
    ui.Press(KeyCode::F1);
    EXPECT_THAT(Shown(), testing::ElementsAre("Main"));
}

TEST_F(Tabs, ARepeatedTypeOrAMissingDefaultIsReported) {
    ExpectError("Tab type Settings is already exist in current tab controller!");
    Spawn(R"("Main", "Settings", "Again")");
    controller->SwitchTab(TabType::Settings);
    // Of two tabs with the same type the first in the list wins, so switching by type reaches
    // Settings and not Again.
    EXPECT_EQ(controller->ActiveTab()->Name(), "Settings");

    ExpectError("Tab controller don't has default tab of type SessionSearch!");
    // The Rooms child exists in the hierarchy but is not listed, and only listed tabs count. The
    // default is not found and no tab becomes active.
    Spawn(R"("Main")", "SessionSearch");
    EXPECT_FALSE(controller->ActiveTab());
}

TEST_F(Tabs, TheSettingsPanelShowsOnePageAndRefusesAPageItLacks) {
    const Ref<SceneObject> panel = world.Spawn(R"({"components": {"UiRect": {}, "Canvas": {},
        "SettingsPanel": {"panelsObjects": ["A", "B", "C"], "defaultPanel": 1}},
        "children": {"A": {"components": {"UiRect": {}, "Canvas": {}, "SettingsPanelTab": {}}},
                     "B": {"components": {"UiRect": {}, "Canvas": {}, "SettingsPanelTab": {}}},
                     "C": {"components": {"UiRect": {}, "Canvas": {}, "SettingsPanelTab": {}}}}})");
    world.Step(0.02f);
    const auto shown = [&](const char* page) { return panel->Child(page)->FindComponent<Canvas>()->IsEnabled(); };
    // Page indexes start at zero, so a default of 1 means B.
    EXPECT_TRUE(!shown("A") && shown("B") && !shown("C"));
    const Ref<SettingsPanel> switcher = panel->FindComponent<SettingsPanel>();
    // Three pages have the indexes 0 to 2, so 3 is just past the end. It is logged and B stays on.
    switcher->SwitchTo(3);
    EXPECT_EQ(CountLogged("Incorrect value on Button event"), 1);
    EXPECT_TRUE(shown("B"));
    switcher->SwitchTo(2);
    EXPECT_TRUE(!shown("B") && shown("C"));
}

} // namespace
} // namespace Torvane
