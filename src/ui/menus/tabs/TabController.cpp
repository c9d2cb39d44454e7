/*
 * Shows one page of a set at a time by enabling and disabling canvases. TabController finds its
 * tabs by TabType, while SettingsPanel finds its pages by their place in the list. Both hide their
 * pages on start-up, show the default, and from then on hide the old page before showing the new
 * one.
 */
#include "ui/menus/tabs/TabController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "foundation/DebugUtils.h"

namespace Torvane {

REGISTER(Tab);
REGISTER(TabController);
REGISTER(SettingsPanelTab);
REGISTER(SettingsPanel);

void PageCanvas::SetActive(Component& page, bool state) {
    // The canvas found on the page's object is kept, so the search is not repeated once it
    // succeeds.
    if (!canvas) canvas = page.FindComponent<Canvas>();
    if (!canvas) return Log::Error("[UI] No Canvas assingned and no canvas on gameobject!");
    if (canvas->IsEnabled() != state) canvas->SetEnabled(state);
}

void Tab::Describe(Fields& f) {
    f("type", type);
    f("canvas", page.canvas);
}

void TabController::Describe(Fields& f) {
    f("tabs", tabs);
    f("defaultTabType", defaultTabType);
}

void TabController::DescribeOperations(Operations& op) { op("SwitchTab", &TabController::SwitchTab); }

void TabController::WhenCreated() {
    tabsDictionary.clear();
    for (const Ref<Tab>& tab : tabs) {
        // emplace leaves an existing entry alone, so the first tab of a type wins and a duplicate
        // is only logged.
        if (!tabsDictionary.emplace(tab->Type(), tab).second) {
            Log::Error("Tab type {0} is already exist in current tab controller!", EnumName(tab->Type()));
            continue;
        }
        tab->SetActive(false);
    }
    if (!tabsDictionary.contains(defaultTabType))
        return Log::Error("Tab controller don't has default tab of type {0}!", EnumName(defaultTabType));
    activeTab = tabsDictionary.at(defaultTabType);
    // Goes through SwitchTab so that TabSwitched is raised for the default tab too.
    SwitchTab(defaultTabType);
}

void TabController::SwitchTab(TabType type) {
    const auto found = tabsDictionary.find(type);
    // The lookup comes before anything is hidden, so an unknown type leaves the current tab on
    // screen.
    if (found == tabsDictionary.end()) return Log::Error("Tab controller don't has tab of type {0}!", EnumName(type));
    if (activeTab) activeTab->SetActive(false);
    activeTab = found->second;
    activeTab->SetActive(true);
    TabSwitched(activeTab);
}

void TabController::Update() {
    if (Input::KeyDown(KeyCode::F1)) SwitchTab(TabType::MainMenu);
    if (Input::KeyDown(KeyCode::F2)) SwitchTab(TabType::Settings);
    if (Input::KeyDown(KeyCode::F3)) SwitchTab(TabType::Customization);
    if (Input::KeyDown(KeyCode::F4)) SwitchTab(defaultTabType);
}

void SettingsPanelTab::Describe(Fields& f) { f("canvas", page.canvas); }

void SettingsPanel::Describe(Fields& f) {
    f("panelsObjects", panelsObjects);
    f("defaultPanel", defaultPanel);
}

void SettingsPanel::DescribeOperations(Operations& op) { op("SwitchTo", &SettingsPanel::SwitchTo); }

void SettingsPanel::WhenStarted() {
    // A default outside the list leaves id at 0: with 3 pages, 5 is refused and page 0 opens. The
    // empty check below has to come before indexing, since even 0 is invalid then.
    if (IsPage(defaultPanel)) id = defaultPanel;
    if (panelsObjects.empty()) return Log::Warning("There is no panel to switch!");
    for (const Ref<SettingsPanelTab>& page : panelsObjects) page->SetActive(false);
    panelsObjects[size_t(id)]->SetActive(true);
}

void SettingsPanel::SwitchTo(int newId) {
    if (!IsPage(newId)) {
        return Log::Info("Incorrect value on Button event [ {0}{1}",
                         DebugUtils::AddColorTag(std::to_string(newId), Colors::Red),
                         DebugUtils::AddColorTag(" ]", Colors::Yellow));
    }
    // Hiding first matters when newId equals id: the page ends up shown.
    panelsObjects[size_t(id)]->SetActive(false);
    panelsObjects[size_t(newId)]->SetActive(true);
    id = newId;
}

} // namespace Torvane
