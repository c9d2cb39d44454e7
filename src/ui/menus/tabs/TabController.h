#pragma once

#include "engine/core/Enum.h"
#include "engine/scene/Component.h"

#include <map>
#include <vector>

namespace Torvane {

class Canvas;

NAMED_ENUM(TabType, int, MainMenu, Settings, Customization, SessionSearch);

// A page that is shown exactly when its canvas is enabled. Without a canvas of its own the page takes the one on its
// object.
class PageCanvas {
public:
    void SetActive(Component& page, bool state);
    Ref<Canvas> canvas;
};

// One full-screen tab of the main menu.
class Tab : public Component {
public:
    void Describe(Fields& f) override;
    TabType Type() const { return type; }
    void SetActive(bool state) { page.SetActive(*this, state); }

private:
    TabType type = TabType::MainMenu;
    PageCanvas page;
};

// Shows one tab at a time. F1 to F3 open the first three, F4 the default.
class TabController : public Component {
public:
    Event<Ref<Tab>> TabSwitched;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SwitchTab(TabType type);
    Ref<Tab> ActiveTab() const { return activeTab; }

private:
    void WhenCreated() override;
    void Update() override;

    std::vector<Ref<Tab>> tabs;
    TabType defaultTabType = TabType::MainMenu;
    std::map<TabType, Ref<Tab>> tabsDictionary;
    Ref<Tab> activeTab;
};

// One page of the settings tab.
class SettingsPanelTab : public Component {
public:
    void Describe(Fields& f) override;
    void SetActive(bool state) { page.SetActive(*this, state); }

private:
    PageCanvas page;
};

// Shows one page of the settings tab at a time.
class SettingsPanel : public Component {
public:
    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SwitchTo(int newId);
    int Id() const { return id; }

private:
    void WhenStarted() override;
    bool IsPage(int index) const { return index >= 0 && index < int(panelsObjects.size()); }

    std::vector<Ref<SettingsPanelTab>> panelsObjects;
    int defaultPanel = 0;
    int id = 0;
};

} // namespace Torvane
